/*
 * Draws rectangles, fills and single pixels on small canvases and compares what is left with a
 * picture. In a picture one character is one pixel, a string is a row and a dot is an unpainted
 * pixel. Each rectangle case gets a fresh canvas, while the fill test keeps one, so that its later
 * calls must leave the first fill standing.
 */
#include <gtest/gtest.h>

#include "Canvas.h"

namespace gdi_test {
namespace {

TEST(Rectangle, OutlineOnTheBoxEdgesInsideTheHalfOpenBox) {
    struct Case {
        bool nullPen;
        bool nullBrush;
        Picture expected;
    };
    const Case cases[] = {
        {false, false, {"......", ".PPPP.", ".PBBP.", ".PPPP.", "......"}},
        {true, false, {"......", ".BBBB.", ".BBBB.", ".BBBB.", "......"}},
        {false, true, {"......", ".PPPP.", ".P..P.", ".PPPP.", "......"}},
    };
    for (const Case& k : cases) {
        Canvas c(6, 5);
        if (k.nullPen)
            c.UseNullPen();
        if (k.nullBrush)
            c.UseNullBrush();
        // The corners come in backwards and are put in order: the box is columns 1 to 4, rows 1 to
        // 3. With a null pen the brush takes the edge pixels too, so the covered box stays the
        // same.
        EXPECT_TRUE(Rectangle(c.Dc(), 5, 4, 1, 1));
        EXPECT_EQ(c.Picture(), k.expected) << "null pen " << k.nullPen << ", null brush " << k.nullBrush;
    }
}

TEST(FillRect, FillsTheHalfOpenRectWithTheGivenBrushOnly) {
    Canvas c(5, 3);
    const HBRUSH brush = CreateSolidBrush(kPenColor);
    const RECT r{1, 0, 4, 2};
    EXPECT_NE(FillRect(c.Dc(), &r, brush), 0);
    EXPECT_EQ(c.Picture(), (Picture{".PPP.", ".PPP.", "....."}));

    // A reversed rect is empty; the null brush paints nothing; a pen is no brush.
    const RECT reversed{4, 2, 1, 0};
    EXPECT_NE(FillRect(c.Dc(), &reversed, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    const RECT all{0, 0, 5, 3};
    EXPECT_NE(FillRect(c.Dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(FillRect(c.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);
    EXPECT_EQ(c.Picture(), (Picture{".PPP.", ".PPP.", "....."}));

    EXPECT_TRUE(DeleteObject(brush));
    // The handle is stale after deletion, so the call must return 0 and paint nothing.
    EXPECT_EQ(FillRect(c.Dc(), &all, brush), 0);
    EXPECT_EQ(c.Picture(), (Picture{".PPP.", ".PPP.", "....."}));
}

TEST(Pixels, SetAndGetInsideTheSurfaceOnly) {
    Canvas c(3, 2);
    EXPECT_EQ(SetPixel(c.Dc(), 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.Dc(), 2, 1), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.Dc(), 0, 0), kBackground);
    // Each point lies one step outside, such as x = 3 on a width of 3.
    for (const POINT& p : {POINT{-1, 0}, POINT{3, 0}, POINT{0, 2}, POINT{0, -1}}) {
        EXPECT_EQ(SetPixel(c.Dc(), p.x, p.y, RGB(1, 2, 3)), CLR_INVALID);
        EXPECT_EQ(GetPixel(c.Dc(), p.x, p.y), CLR_INVALID);
    }
}

}  // namespace
}  // namespace gdi_test
