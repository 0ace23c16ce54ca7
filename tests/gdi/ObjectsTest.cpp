// Pens, brushes and DCs: selection, deletion, stale handles and the live counts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Canvas.h"
#include "ContractBreaks.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/LiveCounts.h"

namespace gdi_test {
namespace {

using nimbrel_test::ContractBreakExpected;

// SelectObject returns the object it replaces, so the first selection of each kind reveals what a
// new DC started with.
TEST(Objects, FreshDcDrawsWithBlackPenAndWhiteBrush) {
    platform::gdi::Surface s(4, 4, platform::gdi::ToArgb(kBackground));
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));

    // The first DC was released with the null objects selected. The second one must start from the
    // defaults again, and with the outline black and the inside white the drawing proves it.
    const HDC fresh = platform::gdi::CreateSurfaceDC(&s);
    Ellipse(fresh, 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(fresh, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(fresh, 1, 1), RGB(255, 255, 255));
    // Starting from -1,-1 shows that the zeros were written by the call.
    POINT position{-1, -1};
    MoveToEx(fresh, 2, 2, &position);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(fresh));
}

TEST(Objects, SelectObjectSwapsOnlyTheObjectOfItsKind) {
    Canvas c(2, 2);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    const HBRUSH brush = CreateSolidBrush(RGB(8, 8, 8));
    const HGDIOBJ canvasPen = SelectObject(c.Dc(), pen);
    EXPECT_NE(canvasPen, nullptr);
    // Selecting the pen a second time returns the pen itself, since it is now the object being
    // replaced.
    EXPECT_EQ(SelectObject(c.Dc(), pen), pen);  // the pen again: the brush is untouched
    const HGDIOBJ canvasBrush = SelectObject(c.Dc(), brush);
    EXPECT_NE(canvasBrush, nullptr);
    EXPECT_NE(canvasBrush, canvasPen);
    // The canvas's own pen and brush go back in before the deletions, because DeleteObject fails
    // on an object that is still selected.
    EXPECT_EQ(SelectObject(c.Dc(), canvasPen), pen);
    EXPECT_EQ(SelectObject(c.Dc(), canvasBrush), brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, BadHandlesAreRejected) {
    Canvas c(3, 3);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(c.Dc(), pen), nullptr);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(c.Dc(), nullptr), nullptr);
    // A value that no create call here returned is refused in the same way as null.
    EXPECT_EQ(SelectObject(c.Dc(), reinterpret_cast<HGDIOBJ>(std::uintptr_t(0x7FFFF))), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));

    // A new object may take the freed slot; the old handle still does not reach it.
    const HPEN next = CreatePen(PS_SOLID, 1, RGB(7, 7, 7));
    EXPECT_NE(next, pen);
    EXPECT_EQ(SelectObject(c.Dc(), pen), nullptr);
    EXPECT_TRUE(DeleteObject(next));

    // The canvas pen is still the selected one.
    MoveToEx(c.Dc(), 0, 0, nullptr);
    // The line covers x = 0 to 2. Its colour shows that none of the failed selections above
    // disturbed the DC.
    LineTo(c.Dc(), 3, 0);
    EXPECT_EQ(GetPixel(c.Dc(), 0, 0), kPenColor);

    EXPECT_EQ(CreatePen(1 /* dashed */, 1, 0), nullptr);
    // The indices just below the first stock object and just above NULL_PEN are both refused with
    // null.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(NULL_PEN + 1), nullptr);
}

// DCs and pens or brushes have handle tables of their own; a value of one kind must never
// be taken for the other. Many DCs, each slot through all its generations, so that any
// overlap of the two value ranges would show.
TEST(Objects, ADcHandleIsNeverAPenOrABrushNorTheOtherWayRound) {
    platform::gdi::Surface s(2, 2, platform::gdi::ToArgb(kBackground));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    std::vector<HGDIOBJ> objects{pen};
    // The stock indices run from WHITE_BRUSH to NULL_PEN, so the list holds stock objects of both
    // kinds beside the created pen.
    for (int which = WHITE_BRUSH; which <= NULL_PEN; ++which)
        objects.push_back(GetStockObject(which));
    int dcsTakenForObjects = 0, objectsTakenForDcs = 0;
    // 32 DCs live at once for 4,097 rounds make 131,104 creations. Deleting them at the end of
    // each round lets the next round reuse their slots.
    for (int round = 0; round < 4097; ++round) {
        std::vector<HDC> dcs;
        for (int i = 0; i < 32; ++i)
            dcs.push_back(platform::gdi::CreateSurfaceDC(&s));
        const RECT r{0, 0, 1, 1};
        for (HDC dc : dcs) {
            // Each DC is offered its own handle as a pen or brush, and a non-null result means it
            // was accepted. The hits are summed and checked once after the loops, so an overlap
            // gives one failure and not thousands.
            dcsTakenForObjects += SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)) != nullptr;
            dcsTakenForObjects += FillRect(dc, &r, reinterpret_cast<HBRUSH>(dc)) != 0;
        }
        // The reverse direction: MoveToEx succeeds only if the pen or brush handle is taken for a
        // DC.
        for (HGDIOBJ o : objects)
            objectsTakenForDcs += MoveToEx(reinterpret_cast<HDC>(o), 0, 0, nullptr) != FALSE;
        for (HDC dc : dcs)
            EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
    }
    EXPECT_EQ(dcsTakenForObjects, 0);
    EXPECT_EQ(objectsTakenForDcs, 0);
    EXPECT_TRUE(DeleteObject(pen));
}

// The surface outlives its DC here, so the test can check both that each call returns its own
// failure value (FALSE, 0, null or CLR_INVALID) and that no pixel was touched.
TEST(Objects, StaleDcIsRejected) {
    platform::gdi::Surface s(4, 4, platform::gdi::ToArgb(kBackground));
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    ASSERT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
    EXPECT_FALSE(platform::gdi::DeleteSurfaceDC(dc));
    EXPECT_EQ(platform::gdi::SurfaceOf(dc), nullptr);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(Ellipse(dc, 0, 0, 4, 4));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_FALSE(MoveToEx(dc, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(dc, 4, 4));
    const RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    // A call could report failure and still draw, so the dirty state and a pixel are checked on
    // the surface itself.
    EXPECT_FALSE(s.HasDirty());
    EXPECT_EQ(s.At(1, 1), platform::gdi::ToArgb(kBackground));
    EXPECT_EQ(platform::gdi::CreateSurfaceDC(nullptr), nullptr);
}

TEST(Objects, StockObjectsAreSharedAndNeverFreed) {
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN}) {
        const HGDIOBJ stock = GetStockObject(which);
        ASSERT_NE(stock, nullptr) << which;
        EXPECT_EQ(GetStockObject(which), stock) << which;
        // Deleting a stock object returns FALSE, and the next lookup must still give the same
        // handle.
        EXPECT_FALSE(DeleteObject(stock)) << which;
        EXPECT_EQ(GetStockObject(which), stock) << which;
    }
    Canvas c(3, 1);
    SelectObject(c.Dc(), GetStockObject(LTGRAY_BRUSH));
    const RECT r{0, 0, 3, 1};
    // FillRect uses the brush it is given, not the selected one: the pixel is the dark grey
    // 64,64,64 although the light grey brush is selected.
    FillRect(c.Dc(), &r, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    EXPECT_EQ(GetPixel(c.Dc(), 0, 0), RGB(64, 64, 64));
}

TEST(Objects, DeletingASelectedObjectFailsAndIsReported) {
    Canvas c(3, 3);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const HGDIOBJ previous = SelectObject(c.Dc(), brush);
    {
        // The inner scope limits the expectation to the one call that breaks the contract. The
        // failed deletion must give exactly one report.
        ContractBreakExpected expected;
        EXPECT_FALSE(DeleteObject(brush));
        EXPECT_EQ(expected.Reports().size(), 1u);
    }
    // Still alive and still drawing.
    c.UseNullPen();
    // With the null pen there is no outline, so the centre of the 3 x 3 ellipse shows the brush
    // alone.
    Ellipse(c.Dc(), 0, 0, 3, 3);
    EXPECT_EQ(GetPixel(c.Dc(), 1, 1), RGB(1, 1, 1));
    // Once the earlier brush is selected again, the same DeleteObject call succeeds.
    SelectObject(c.Dc(), previous);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, ReleasingADcWithACreatedObjectSelectedIsReported) {
    platform::gdi::Surface s(2, 2, 0);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(3, 3, 3));
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    SelectObject(dc, pen);
    {
        ContractBreakExpected expected;
        // Unlike deleting a selected object, this succeeds and is reported as well: the DC is
        // released even though the pen was still selected in it.
        EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
        EXPECT_EQ(expected.Reports().size(), 1u);
    }
    // The DC is gone, so the pen is selected nowhere and may be deleted.
    EXPECT_TRUE(DeleteObject(pen));

    // Stock objects left selected are fine.
    const HDC other = platform::gdi::CreateSurfaceDC(&s);
    // No expectation is set up here, since stock objects need not be deselected before the DC
    // goes.
    SelectObject(other, GetStockObject(NULL_PEN));
    SelectObject(other, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(other));
}

TEST(Objects, LiveCountsReturnToTheStart) {
    // The counts are compared with those at the start and not with zero, so objects that are
    // already alive do not matter.
    const platform::gdi::LiveCounts start = platform::gdi::CountLive();
    {
        Canvas c(4, 4);  // a DC, two pens, two brushes
        const platform::gdi::LiveCounts during = platform::gdi::CountLive();
        EXPECT_EQ(during.dcs, start.dcs + 1);
        EXPECT_EQ(during.pens, start.pens + 2);
        EXPECT_EQ(during.brushes, start.brushes + 2);
        // Looking up stock objects must leave the counts alone, as they are not created by the
        // program.
        GetStockObject(GRAY_BRUSH);
        GetStockObject(WHITE_PEN);
        EXPECT_EQ(platform::gdi::CountLive().pens, during.pens);
        EXPECT_EQ(platform::gdi::CountLive().brushes, during.brushes);
    }
    // The canvas has been destroyed by now, so all that it created must have left the counts.
    const platform::gdi::LiveCounts end = platform::gdi::CountLive();
    EXPECT_EQ(end.dcs, start.dcs);
    EXPECT_EQ(end.pens, start.pens);
    EXPECT_EQ(end.brushes, start.brushes);
}

}  // namespace
}  // namespace gdi_test

namespace gdi_test {
namespace {

// The program creates and deletes about 400 pens and brushes a second, forever, and the
// freed slot is the next one handed out: a handle deleted once must never come back.
TEST(Objects, AStaleHandleStaysStaleHoweverOftenItsSlotIsReused) {
    // Wraps creation and deletion behind one handle type, so that the same loop can run over pens,
    // brushes and DCs.
    struct Kind {
        const char* name;
        std::function<HGDIOBJ()> create;
        std::function<BOOL(HGDIOBJ)> destroy;
    };
    platform::gdi::Surface s(2, 2, 0);
    const std::vector<Kind> kinds = {
        {"pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, 0)); }, [](HGDIOBJ h) { return DeleteObject(h); }},
        {"brush", [] { return HGDIOBJ(CreateSolidBrush(0)); }, [](HGDIOBJ h) { return DeleteObject(h); }},
        {"dc", [&s] { return HGDIOBJ(platform::gdi::CreateSurfaceDC(&s)); },
         [](HGDIOBJ h) { return platform::gdi::DeleteSurfaceDC(static_cast<HDC>(h)); }},
    };
    for (const Kind& kind : kinds) {
        const HGDIOBJ stale = kind.create();
        ASSERT_TRUE(kind.destroy(stale)) << kind.name;
        // Well past 4,096 and 65,536 reuses, where a short generation would come round.
        for (int cycle = 0; cycle < 70000; ++cycle) {
            const HGDIOBJ live = kind.create();
            ASSERT_NE(live, nullptr) << kind.name;
            ASSERT_NE(live, stale) << kind.name << " cycle " << cycle;
            // The live object may sit in the slot that the stale handle once named. If the stale
            // handle were accepted, this would delete the live object, and the next line would
            // fail.
            ASSERT_FALSE(kind.destroy(stale)) << kind.name << " cycle " << cycle;
            ASSERT_TRUE(kind.destroy(live)) << kind.name << " cycle " << cycle;
        }
    }
}

// A per-process quota of live GDI objects: beyond it creation fails with NULL and the
// live objects keep their handles; freeing one makes room again.
TEST(Objects, CreationBeyondTheQuotaFailsAndLiveHandlesStayValid) {
    const platform::gdi::LiveCounts start = platform::gdi::CountLive();
    // Pens, brushes and DCs share one quota, so the objects already alive of all three kinds are
    // subtracted.
    const std::size_t room = platform::gdi::detail::kGdiObjectQuota - start.pens - start.brushes - start.dcs;
    std::vector<HBRUSH> brushes;
    // Two places are left free, for the pen and the DC created below.
    for (std::size_t i = 0; i < room - 2; ++i) {
        // The red value is the low byte of the index, which lets a brush be recognised by its
        // colour: brushes[7] paints 7,0,0.
        brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
        ASSERT_NE(brushes.back(), nullptr) << i;
    }
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    platform::gdi::Surface s(2, 2, 0);
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(dc, nullptr);

    // The quota is now used up exactly, so each of the three kinds must fail, whichever kind
    // filled it.
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
    EXPECT_EQ(platform::gdi::CreateSurfaceDC(&s), nullptr);
    EXPECT_NE(GetStockObject(GRAY_BRUSH), nullptr);  // the system's, not the process's
    // Failed creations must not be counted: the number of brushes is still the room - 2 made
    // above.
    EXPECT_EQ(platform::gdi::CountLive().brushes, start.brushes + room - 2);

    // Every live handle still reaches its own object.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brushes.front());
    const RECT r{0, 0, 1, 1};
    // The filling brush differs from the selected one, so the colour shows that this handle
    // reached its own object.
    FillRect(dc, &r, brushes[7]);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(7, 0, 0));
    SelectObject(dc, pen);
    // A line from 1,1 to 2,1 leaves out its end point and so sets the single pixel 1,1.
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 2, 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
    // The created pen and brush must be out of the DC before the cleanup, or their deletion would
    // fail.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));

    ASSERT_TRUE(DeleteObject(brushes.back()));
    brushes.pop_back();
    // One deletion makes room for exactly one creation, so the second attempt fails again.
    const HBRUSH again = CreateSolidBrush(0);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    // The new brush joins the list so that the loop below deletes it with the others.
    brushes.push_back(again);

    for (HBRUSH b : brushes)
        ASSERT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
    EXPECT_EQ(platform::gdi::CountLive().brushes, start.brushes);
}

}  // namespace
}  // namespace gdi_test
