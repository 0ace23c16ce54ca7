/*
 * Checks the pixel store behind a device context: which area it reports as changed, what a resize
 * keeps, when it allocates a buffer and how ARGB images are blended in. Drawing goes either
 * through a DC or straight to the surface, and the results are read back with At, Data and the
 * dirty calls. Dirty and TakeDirty give one bounding rect, TakeDirtyArea gives separate rects, and
 * both Take calls also clear what they return.
 */
#include <gtest/gtest.h>

#include "Canvas.h"
#include "platform/gdi/Surface.h"

namespace gdi_test {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The smallest rect holding every pixel that differs from the background.
RECT ChangedPixels(const platform::gdi::Surface& s) {
    // Starts inside out, so the first changed pixel sets all four sides. With no changed pixel it
    // comes back as {width, height, 0, 0}, not as a zero rect.
    RECT r{s.Width(), s.Height(), 0, 0};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (platform::gdi::FromArgb(s.At(x, y)) != kBackground) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // One past the pixel, because the rects are half-open.
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

TEST(Surface, DirtyIsTheUnionOfWhatWasDrawn) {
    struct Case {
        const char* what;
        void (*draw)(HDC);
    };
    // Pixels drawn in the background colour would not be found, so each shape's outermost rows and
    // columns need another colour. The last case unites a box from (2, 2) with a pixel at (17,
    // 15), giving {2, 2, 18, 16}.
    const Case cases[] = {
        {"ellipse", [](HDC dc) { Ellipse(dc, 3, 2, 11, 9); }},
        {"clipped ellipse", [](HDC dc) { Ellipse(dc, -5, 12, 7, 30); }},
        {"lines", [](HDC dc) {
             MoveToEx(dc, 15, 1, nullptr);
             LineTo(dc, 4, 6);
             LineTo(dc, 9, 13);
         }},
        {"rectangle and pixel", [](HDC dc) {
             Rectangle(dc, 2, 2, 5, 6);
             SetPixel(dc, 17, 15, RGB(0, 0, 0));
         }},
    };
    for (const Case& k : cases) {
        Canvas c(20, 16);
        EXPECT_FALSE(c.Surface().HasDirty());
        k.draw(c.Dc());
        // Dirty must come before TakeDirty: it leaves the area in place, and the next check relies
        // on that.
        EXPECT_TRUE(SameRect(c.Surface().Dirty(), ChangedPixels(c.Surface()))) << k.what;
        EXPECT_TRUE(SameRect(c.Surface().TakeDirty(), ChangedPixels(c.Surface()))) << k.what;
        EXPECT_FALSE(c.Surface().HasDirty()) << k.what;
    }
}

TEST(Surface, ResizeKeepsThePixelsThatStillFit) {
    platform::gdi::Surface s(3, 2, 0xFF000001u);
    s.Row(1)[2] = 0xFF0000AAu;
    s.Row(0)[0] = 0xFF0000BBu;
    // Writing through Row does not mark anything: pixel (0, 0) was written above, yet the dirty
    // rect expected below starts at x = 1.
    s.MarkDirty(RECT{1, 0, 3, 2});
    // From 3x2 to 2x3: column 2 is lost together with its 0xAA pixel, and row 2 is new and takes
    // the given colour. The dirty rect is cut from right = 3 to 2 and does not grow over the new
    // row.
    s.Resize(2, 3, 0xFF000002u);
    EXPECT_EQ(s.Width(), 2);
    EXPECT_EQ(s.Height(), 3);
    EXPECT_EQ(s.At(0, 0), 0xFF0000BBu);
    EXPECT_EQ(s.At(1, 1), 0xFF000001u);
    EXPECT_EQ(s.At(0, 2), 0xFF000002u);
    EXPECT_TRUE(SameRect(s.Dirty(), RECT{1, 0, 2, 2}));
    s.Resize(0, 0, 0);
    EXPECT_FALSE(s.HasDirty());
}

TEST(Surface, FarApartChangesArePresentedApart) {
    platform::gdi::Surface s(200, 100, 0xFF000000u);
    s.MarkDirty(RECT{0, 0, 10, 10});
    s.MarkDirty(RECT{190, 90, 260, 140});  // clipped to the surface
    // The bounding rect spans the whole surface although just two corners changed, which is why
    // TakeDirtyArea keeps them apart.
    EXPECT_TRUE(SameRect(s.Dirty(), RECT{0, 0, 200, 100}));
    const platform::DirtyRegion taken = s.TakeDirtyArea();
    ASSERT_EQ(taken.Count(), 2u);
    EXPECT_TRUE(SameRect(taken[0], RECT{0, 0, 10, 10}));
    EXPECT_TRUE(SameRect(taken[1], RECT{190, 90, 200, 100}));
    EXPECT_FALSE(s.HasDirty());
}

TEST(Surface, HoldsNoBufferUntilSomethingDrawsIntoIt) {
    platform::gdi::Surface s(300, 200, 0xFF101010u);
    EXPECT_TRUE(s.IsUniform());
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_EQ(s.At(299, 199), 0xFF101010u);
    // Filling with its own colour, or all of it with another, changes no pixel's storage.
    s.FillRect(RECT{10, 10, 50, 40}, 0xFF101010u);
    EXPECT_TRUE(SameRect(s.TakeDirty(), RECT{10, 10, 50, 40})) << "a fill is presented even when uniform";
    s.Fill(0xFF202020u);
    s.Resize(100, 50, 0xFF999999u);  // shrinking brings in no new area
    // This does add area, but in the colour already held, so one colour still describes the
    // surface.
    s.Resize(120, 60, 0xFF202020u);
    EXPECT_TRUE(s.IsUniform());
    EXPECT_EQ(s.At(119, 59), 0xFF202020u);

    // The first pixel drawn stores the rest as they were.
    struct Case {
        const char* what;
        void (*draw)(platform::gdi::Surface&);
        int x, y;
        std::uint32_t drawn;
    };
    const Case cases[] = {
        {"row write", [](platform::gdi::Surface& t) { t.Row(5)[7] = 0xFF0000FFu; }, 7, 5, 0xFF0000FFu},
        {"part fill", [](platform::gdi::Surface& t) { t.FillRect(RECT{7, 5, 9, 6}, 0xFF00FF00u); }, 8, 5,
         0xFF00FF00u},
        {"growing with another colour", [](platform::gdi::Surface& t) { t.Resize(130, 60, 0xFFABCDEFu); }, 125, 5,
         0xFFABCDEFu},
    };
    for (const Case& k : cases) {
        platform::gdi::Surface t(120, 60, 0xFF202020u);
        k.draw(t);
        EXPECT_FALSE(t.IsUniform()) << k.what;
        ASSERT_NE(t.Data(), nullptr) << k.what;
        EXPECT_EQ(t.At(k.x, k.y), k.drawn) << k.what;
        // The row stride is the width after drawing. In the growing case that is 130, so (125, 5)
        // is at 5 * 130 + 125 = 775.
        EXPECT_EQ(t.Data()[std::size_t(k.y) * std::size_t(t.Width()) + std::size_t(k.x)], k.drawn) << k.what;
        EXPECT_EQ(t.At(0, 0), 0xFF202020u) << k.what;
        EXPECT_EQ(t.At(119, 59), 0xFF202020u) << k.what;
        // A buffer once held stays, and a whole fill gives every pixel the new colour.
        t.Fill(0xFF303030u);
        EXPECT_FALSE(t.IsUniform()) << k.what;
        EXPECT_EQ(t.At(k.x, k.y), 0xFF303030u) << k.what;
    }
}

TEST(Surface, BlitSkipsTransparentPixelsAndClips) {
    platform::gdi::Surface s(4, 3, 0xFF101010u);
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    // Colours are premultiplied: the red 0x40 is added as it stands, and only the grey beneath is
    // scaled by 255 - 0x80 = 127. Placed at x = 2 on a width of 4, the icon's third column is cut
    // off.
    const std::uint32_t icon[] = {
        0xFFFF0000u, 0x00000000u, 0xFF00FF00u,  //
        0x80400000u, 0xFF0000FFu, 0x00FFFFFFu,  // half-covering red over grey
    };
    EXPECT_TRUE(platform::gdi::BlitArgb(dc, 2, 1, 3, 2, icon));
    EXPECT_EQ(s.At(2, 1), 0xFFFF0000u);
    EXPECT_EQ(s.At(3, 1), 0xFF101010u);  // transparent: untouched
    EXPECT_EQ(s.At(2, 2), 0xFF480808u);  // 0x40 + 0x10 * 127/255, 0x10 * 127/255
    EXPECT_EQ(s.At(3, 2), 0xFF0000FFu);
    EXPECT_EQ(s.At(1, 1), 0xFF101010u);
    // The dirty rect is the clipped box, including the transparent pixel that changed nothing.
    EXPECT_TRUE(SameRect(s.Dirty(), RECT{2, 1, 4, 3}));
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
}

TEST(Surface, TransparentPixelsReadAsInvalid) {
    platform::gdi::Surface overlay(2, 1, 0x00000000u);
    const HDC dc = platform::gdi::CreateSurfaceDC(&overlay);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    SetPixel(dc, 1, 0, RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(10, 20, 30));
    // A COLORREF has no alpha, so SetPixel stores the pixel as opaque. Red moves from the low byte
    // to bits 16 to 23: 10, 20, 30 becomes 0A141E.
    EXPECT_EQ(overlay.At(1, 0), 0xFF0A141Eu);
    EXPECT_EQ(platform::gdi::SurfaceOf(dc), &overlay);
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
}

}  // namespace
}  // namespace gdi_test
