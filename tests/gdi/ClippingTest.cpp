// Figures reaching far outside the surface, up to the ends of the int range: only the
// visible part is drawn, exactly as the unclipped figure would have it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Canvas.h"
#include "platform/gdi/Surface.h"

namespace gdi_test {
namespace {

__extension__ typedef __int128 Exact;

// Reference: the pixel of the unclipped line at step i, stepped through in full when the
// line is short enough, else tested column by column (see OnLine).
struct Segment {
    std::int64_t x0, y0, x1, y1;
};

// Whether pixel (x, y) is on the line, by the step rule: pixel i is i steps along the
// major axis and floor((2*i*minor + n) / (2*n)) along the minor one, 0 <= i < n.
bool OnLine(const Segment& s, std::int64_t x, std::int64_t y) {
    const std::int64_t dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (n == 0)
        return false;
    const std::int64_t along = xMajor ? x - s.x0 : y - s.y0;
    const std::int64_t across = xMajor ? y - s.y0 : x - s.x0;
    const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t i = along * sa;
    if (i < 0 || i >= n)
        return false;
    const Exact m = (Exact(2) * i * minor + n) / (Exact(2) * n);
    return Exact(across) == m * sb;
}

Picture ReferenceLine(const Segment& s, int width, int height) {
    Picture rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += OnLine(s, x, y) ? 'P' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Clipping, LinesFromFarOutsideKeepTheirSlope) {
    const Segment segments[] = {
        {-1000, -337, 1500, 900},
        {1500, 900, -1000, -337},
        {-3, 40, 17, -60},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 7, INT_MAX, 9},
        {5, INT_MIN, 11, INT_MAX},
        {INT_MIN, INT_MIN, 12, 9},
        {INT_MAX, 3, INT_MIN, 2000000},
        {-2000000000, -1999999990, 2000000000, 2000000011},
    };
    for (const Segment& s : segments) {
        Canvas c(24, 20);
        MoveToEx(c.Dc(), static_cast<int>(s.x0), static_cast<int>(s.y0), nullptr);
        EXPECT_TRUE(LineTo(c.Dc(), static_cast<int>(s.x1), static_cast<int>(s.y1)));
        EXPECT_EQ(c.Picture(), ReferenceLine(s, 24, 20)) << s.x0 << "," << s.y0 << " to " << s.x1 << "," << s.y1;
    }
}

TEST(Clipping, TheMainDiagonalOfTheIntRangeCrossesTheOrigin) {
    Canvas c(6, 4);
    MoveToEx(c.Dc(), INT_MIN, INT_MIN, nullptr);
    LineTo(c.Dc(), INT_MAX, INT_MAX);
    EXPECT_EQ(c.Picture(), (Picture{"P.....", ".P....", "..P...", "...P.."}));
}

TEST(Clipping, FiguresEntirelyOutsideDrawNothing) {
    Canvas c(8, 8);
    const int far[][4] = {{INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10},
                          {INT_MAX - 10, 0, INT_MAX, 8},
                          {-20, -20, 0, 0},
                          {8, 8, 30, 30},
                          {INT_MIN, 8, INT_MAX, INT_MAX}};
    for (const auto& f : far) {
        EXPECT_TRUE(Ellipse(c.Dc(), f[0], f[1], f[2], f[3]));
        EXPECT_TRUE(Rectangle(c.Dc(), f[0], f[1], f[2], f[3]));
        MoveToEx(c.Dc(), f[0], f[1], nullptr);
        EXPECT_TRUE(LineTo(c.Dc(), f[2], f[1]));
    }
    EXPECT_TRUE(c.IsBlank());
    EXPECT_FALSE(c.Surface().HasDirty());
}

TEST(Clipping, BoxesOfTheWholeIntRangeFillTheSurface) {
    Canvas c(5, 4);
    Ellipse(c.Dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(c.Picture(), (Picture{"BBBBB", "BBBBB", "BBBBB", "BBBBB"}));
    Canvas r(5, 4);
    Rectangle(r.Dc(), INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    EXPECT_EQ(r.Picture(), (Picture{"BBBBB", "BBBBB", "BBBBB", "BBBBB"}));
    const RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    Canvas f(5, 4);
    FillRect(f.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(f.Dc(), 4, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(f.Dc(), 0, 0), RGB(0, 0, 0));
}

TEST(Clipping, DirtyRegionStaysOnTheSurface) {
    Canvas c(10, 10);
    Ellipse(c.Dc(), -100, -100, 105, 104);
    const RECT d = c.Surface().Dirty();
    EXPECT_EQ(d.left, 0);
    EXPECT_EQ(d.top, 0);
    EXPECT_EQ(d.right, 10);
    EXPECT_EQ(d.bottom, 10);
}

}  // namespace
}  // namespace gdi_test
