/*
 * Draws line segments on small canvases and compares the result with pictures written out by hand,
 * with a pixel count, or with a blank canvas. Each segment starts at the DC's current position, so
 * a MoveToEx has to come before the first LineTo.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Canvas.h"

namespace gdi_test {
namespace {

Picture DrawLine(int width, int height, int x0, int y0, int x1, int y1) {
    Canvas c(width, height);
    MoveToEx(c.Dc(), x0, y0, nullptr);
    EXPECT_TRUE(LineTo(c.Dc(), x1, y1));
    return c.Picture();
}

TEST(Line, StopsBeforeTheEndPointAndMovesThere) {
    Canvas c(7, 3);
    MoveToEx(c.Dc(), 1, 1, nullptr);
    LineTo(c.Dc(), 5, 1);
    EXPECT_EQ(c.Picture(), (Picture{".......", ".PPPP..", "......."}));
    POINT now{};
    // MoveToEx hands back the position it replaces, so one more move reveals where LineTo left it.
    MoveToEx(c.Dc(), 0, 0, &now);
    EXPECT_EQ(now.x, 5);
    EXPECT_EQ(now.y, 1);
}

TEST(Line, ShallowAndSteepSlopesInEveryDirection) {
    struct Case {
        int x0, y0, x1, y1;
        Picture expected;
    };
    // The longer axis advances one pixel per step and the other is rounded. From 0,0 to 6,2, y is
    // i * 2 / 6 for i = 0 to 5, which rounds to 0, 0, 1, 1, 1, 2.
    const Case cases[] = {
        {0, 0, 6, 2, {"PP.....", "..PPP..", ".....P."}},
        // The same segment backwards: halves round away from the start.
        {6, 2, 0, 0, {".P.....", "..PPP..", ".....PP"}},
        // Exact halves (i * 2 / 4 = 0.5, 1.5) round away from the start, in both directions.
        {0, 0, 4, 2, {"P....", ".PP..", "...P."}},
        {4, 2, 0, 0, {".P...", "..PP.", "....P"}},
        {2, 6, 0, 0, {"...", "P..", ".P.", ".P.", ".P.", "..P", "..P"}},
        {0, 3, 3, 0, {"...", "..P", ".P.", "P.."}},
        {3, 1, 0, 1, {"....", ".PPP", "....", "...."}},
        {1, 0, 1, 3, {".P..", ".P..", ".P..", "...."}},
    };
    for (const Case& k : cases) {
        const int width = static_cast<int>(k.expected[0].size());
        const int height = static_cast<int>(k.expected.size());
        EXPECT_EQ(DrawLine(width, height, k.x0, k.y0, k.x1, k.y1), k.expected)
            << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1;
    }
}

TEST(Line, HasOnePixelPerStepAndNeverTheEndPoint) {
    for (int dx = -9; dx <= 9; ++dx) {
        for (int dy = -9; dy <= 9; ++dy) {
            Canvas c(21, 21);
            MoveToEx(c.Dc(), 10, 10, nullptr);
            LineTo(c.Dc(), 10 + dx, 10 + dy);
            int pixels = 0;
            for (bool set : c.Mask())
                pixels += set;
            // A step of 3,-7 gives 7 pixels. 0,0 gives none, so the start pixel is checked only
            // for the other steps.
            EXPECT_EQ(pixels, std::max(std::abs(dx), std::abs(dy))) << dx << "," << dy;
            EXPECT_EQ(GetPixel(c.Dc(), 10 + dx, 10 + dy), kBackground) << dx << "," << dy;
            if (dx != 0 || dy != 0) {
                EXPECT_EQ(GetPixel(c.Dc(), 10, 10), kPenColor) << dx << "," << dy;
            }
        }
    }
}

TEST(Line, RepaintedInTheBackgroundLeavesNothing) {
    Canvas c(30, 30);
    const POINT path[] = {{3, 2}, {27, 9}, {14, 28}, {1, 17}, {29, 29}, {0, 0}};
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(c.Dc(), path[0].x, path[0].y, nullptr);
        // The first target is the starting point itself, a segment of no length. Both passes keep
        // the same direction, because a reversed segment can round its halves to other pixels.
        for (const POINT& p : path)
            LineTo(c.Dc(), p.x, p.y);
        c.UseBackground();
    }
    EXPECT_TRUE(c.IsBlank());
}

TEST(Line, NullPenOnlyMoves) {
    Canvas c(5, 5);
    c.UseNullPen();
    MoveToEx(c.Dc(), 0, 0, nullptr);
    // Drawing nothing still counts as success, and the position moves on.
    EXPECT_TRUE(LineTo(c.Dc(), 4, 4));
    EXPECT_TRUE(c.IsBlank());
    POINT now{};
    MoveToEx(c.Dc(), 0, 0, &now);
    EXPECT_EQ(now.x, 4);
    EXPECT_EQ(now.y, 4);
}

}  // namespace
}  // namespace gdi_test
