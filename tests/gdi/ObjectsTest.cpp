// Pens, brushes and DCs: selection, deletion, stale handles and the live counts.
#include <gtest/gtest.h>

#include <vector>

#include "Canvas.h"
#include "ContractBreaks.h"

namespace gdi_test {
namespace {

TEST(Objects, FreshDcDrawsWithBlackPenAndWhiteBrush) {
    gdi::Surface s(4, 4, gdi::ToArgb(kBackground));
    const HDC dc = gdi::CreateSurfaceDC(&s);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(gdi::DeleteSurfaceDC(dc));

    const HDC fresh = gdi::CreateSurfaceDC(&s);
    Ellipse(fresh, 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(fresh, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(fresh, 1, 1), RGB(255, 255, 255));
    POINT position{-1, -1};
    MoveToEx(fresh, 2, 2, &position);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_TRUE(gdi::DeleteSurfaceDC(fresh));
}

TEST(Objects, SelectObjectSwapsOnlyTheObjectOfItsKind) {
    Canvas c(2, 2);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    const HBRUSH brush = CreateSolidBrush(RGB(8, 8, 8));
    const HGDIOBJ canvasPen = SelectObject(c.Dc(), pen);
    EXPECT_NE(canvasPen, nullptr);
    EXPECT_EQ(SelectObject(c.Dc(), pen), pen);  // the pen again: the brush is untouched
    const HGDIOBJ canvasBrush = SelectObject(c.Dc(), brush);
    EXPECT_NE(canvasBrush, nullptr);
    EXPECT_NE(canvasBrush, canvasPen);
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
    EXPECT_EQ(SelectObject(c.Dc(), reinterpret_cast<HGDIOBJ>(std::uintptr_t(0x7FFFF))), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));

    // A new object may take the freed slot; the old handle still does not reach it.
    const HPEN next = CreatePen(PS_SOLID, 1, RGB(7, 7, 7));
    EXPECT_NE(next, pen);
    EXPECT_EQ(SelectObject(c.Dc(), pen), nullptr);
    EXPECT_TRUE(DeleteObject(next));

    // The canvas pen is still the selected one.
    MoveToEx(c.Dc(), 0, 0, nullptr);
    LineTo(c.Dc(), 3, 0);
    EXPECT_EQ(GetPixel(c.Dc(), 0, 0), kPenColor);

    EXPECT_EQ(CreatePen(1 /* dashed */, 1, 0), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(NULL_PEN + 1), nullptr);
}

// DCs and pens or brushes have handle tables of their own; a value of one kind must never
// be taken for the other. Many DCs, each slot through all its generations, so that any
// overlap of the two value ranges would show.
TEST(Objects, ADcHandleIsNeverAPenOrABrushNorTheOtherWayRound) {
    gdi::Surface s(2, 2, gdi::ToArgb(kBackground));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    std::vector<HGDIOBJ> objects{pen};
    for (int which = WHITE_BRUSH; which <= NULL_PEN; ++which)
        objects.push_back(GetStockObject(which));
    int dcsTakenForObjects = 0, objectsTakenForDcs = 0;
    for (int round = 0; round < 4097; ++round) {
        std::vector<HDC> dcs;
        for (int i = 0; i < 32; ++i)
            dcs.push_back(gdi::CreateSurfaceDC(&s));
        const RECT r{0, 0, 1, 1};
        for (HDC dc : dcs) {
            dcsTakenForObjects += SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)) != nullptr;
            dcsTakenForObjects += FillRect(dc, &r, reinterpret_cast<HBRUSH>(dc)) != 0;
        }
        for (HGDIOBJ o : objects)
            objectsTakenForDcs += MoveToEx(reinterpret_cast<HDC>(o), 0, 0, nullptr) != FALSE;
        for (HDC dc : dcs)
            EXPECT_TRUE(gdi::DeleteSurfaceDC(dc));
    }
    EXPECT_EQ(dcsTakenForObjects, 0);
    EXPECT_EQ(objectsTakenForDcs, 0);
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Objects, StaleDcIsRejected) {
    gdi::Surface s(4, 4, gdi::ToArgb(kBackground));
    const HDC dc = gdi::CreateSurfaceDC(&s);
    ASSERT_TRUE(gdi::DeleteSurfaceDC(dc));
    EXPECT_FALSE(gdi::DeleteSurfaceDC(dc));
    EXPECT_EQ(gdi::SurfaceOf(dc), nullptr);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(Ellipse(dc, 0, 0, 4, 4));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_FALSE(MoveToEx(dc, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(dc, 4, 4));
    const RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    EXPECT_FALSE(s.HasDirty());
    EXPECT_EQ(s.At(1, 1), gdi::ToArgb(kBackground));
    EXPECT_EQ(gdi::CreateSurfaceDC(nullptr), nullptr);
}

TEST(Objects, StockObjectsAreSharedAndNeverFreed) {
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN}) {
        const HGDIOBJ stock = GetStockObject(which);
        ASSERT_NE(stock, nullptr) << which;
        EXPECT_EQ(GetStockObject(which), stock) << which;
        EXPECT_FALSE(DeleteObject(stock)) << which;
        EXPECT_EQ(GetStockObject(which), stock) << which;
    }
    Canvas c(3, 1);
    SelectObject(c.Dc(), GetStockObject(LTGRAY_BRUSH));
    const RECT r{0, 0, 3, 1};
    FillRect(c.Dc(), &r, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    EXPECT_EQ(GetPixel(c.Dc(), 0, 0), RGB(64, 64, 64));
}

TEST(Objects, DeletingASelectedObjectFailsAndIsReported) {
    Canvas c(3, 3);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const HGDIOBJ previous = SelectObject(c.Dc(), brush);
    {
        ContractBreakExpected expected;
        EXPECT_FALSE(DeleteObject(brush));
        EXPECT_EQ(expected.Reports().size(), 1u);
    }
    // Still alive and still drawing.
    c.UseNullPen();
    Ellipse(c.Dc(), 0, 0, 3, 3);
    EXPECT_EQ(GetPixel(c.Dc(), 1, 1), RGB(1, 1, 1));
    SelectObject(c.Dc(), previous);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, ReleasingADcWithACreatedObjectSelectedIsReported) {
    gdi::Surface s(2, 2, 0);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(3, 3, 3));
    const HDC dc = gdi::CreateSurfaceDC(&s);
    SelectObject(dc, pen);
    {
        ContractBreakExpected expected;
        EXPECT_TRUE(gdi::DeleteSurfaceDC(dc));
        EXPECT_EQ(expected.Reports().size(), 1u);
    }
    // The DC is gone, so the pen is selected nowhere and may be deleted.
    EXPECT_TRUE(DeleteObject(pen));

    // Stock objects left selected are fine.
    const HDC other = gdi::CreateSurfaceDC(&s);
    SelectObject(other, GetStockObject(NULL_PEN));
    SelectObject(other, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(gdi::DeleteSurfaceDC(other));
}

TEST(Objects, LiveCountsReturnToTheStart) {
    const gdi::LiveCounts start = gdi::CountLive();
    {
        Canvas c(4, 4);  // a DC, two pens, two brushes
        const gdi::LiveCounts during = gdi::CountLive();
        EXPECT_EQ(during.dcs, start.dcs + 1);
        EXPECT_EQ(during.pens, start.pens + 2);
        EXPECT_EQ(during.brushes, start.brushes + 2);
        GetStockObject(GRAY_BRUSH);
        GetStockObject(WHITE_PEN);
        EXPECT_EQ(gdi::CountLive().pens, during.pens);
        EXPECT_EQ(gdi::CountLive().brushes, during.brushes);
    }
    const gdi::LiveCounts end = gdi::CountLive();
    EXPECT_EQ(end.dcs, start.dcs);
    EXPECT_EQ(end.pens, start.pens);
    EXPECT_EQ(end.brushes, start.brushes);
}

}  // namespace
}  // namespace gdi_test
