#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Canvas.h"

namespace gdi_test {
namespace {

TEST(Ellipse, EvenBoxIsOutlinedWithThePenAndFilledWithTheBrush) {
    Canvas c(10, 8);
    EXPECT_TRUE(Ellipse(c.Dc(), 1, 1, 9, 7));
    EXPECT_EQ(c.Picture(), (Picture{
                               "..........",
                               "...PPPP...",
                               "..PBBBBP..",
                               ".PBBBBBBP.",
                               ".PBBBBBBP.",
                               "..PBBBBP..",
                               "...PPPP...",
                               "..........",
                           }));
}

TEST(Ellipse, OddBoxWithEachOfPenAndBrushNull) {
    struct Case {
        bool nullPen;
        bool nullBrush;
        Picture expected;
    };
    const Case cases[] = {
        {false, false, {".PPP.", "PBBBP", "PBBBP", "PBBBP", ".PPP."}},
        {true, false, {".BBB.", "BBBBB", "BBBBB", "BBBBB", ".BBB."}},
        {false, true, {".PPP.", "P...P", "P...P", "P...P", ".PPP."}},
        {true, true, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& k : cases) {
        Canvas c(5, 5);
        if (k.nullPen)
            c.UseNullPen();
        if (k.nullBrush)
            c.UseNullBrush();
        EXPECT_TRUE(Ellipse(c.Dc(), 0, 0, 5, 5));
        EXPECT_EQ(c.Picture(), k.expected) << "null pen " << k.nullPen << ", null brush " << k.nullBrush;
    }
}

TEST(Ellipse, ThinAndEmptyBoxes) {
    struct Case {
        int l, t, r, b;
        Picture expected;
    };
    const Case cases[] = {
        {1, 0, 2, 3, {".P..", ".P..", ".P.."}},  // one column wide: all outline
        {0, 1, 4, 2, {"....", "PPPP", "...."}},  // one row high
        {1, 0, 1, 3, {"....", "....", "...."}},  // no width
        {0, 2, 4, 2, {"....", "....", "...."}},  // no height
    };
    for (const Case& k : cases) {
        Canvas c(4, 3);
        Ellipse(c.Dc(), k.l, k.t, k.r, k.b);
        EXPECT_EQ(c.Picture(), k.expected) << k.l << "," << k.t << "," << k.r << "," << k.b;
    }
}

struct Box {
    int l, t, r, b;
};
// Odd and even sizes, thin ones, the tip disc of an arrow, a body's disc, and boxes that
// run off every side of a 40 x 30 surface.
const Box kBoxes[] = {{0, 0, 1, 1},    {3, 3, 4, 9},     {2, 5, 15, 6},   {1, 1, 13, 13},  {5, 4, 17, 16},
                      {2, 3, 9, 8},    {0, 0, 40, 30},   {4, 2, 35, 27},  {10, 5, 31, 26}, {-7, -5, 12, 9},
                      {30, 20, 49, 47}, {-20, 10, 60, 14}, {15, -30, 22, 70}, {1, 1, 38, 2}};

TEST(Ellipse, CornerOrderDoesNotMatter) {
    for (const Box& k : kBoxes) {
        Canvas reference(40, 30);
        Ellipse(reference.Dc(), k.l, k.t, k.r, k.b);
        for (const Box& order : {Box{k.r, k.t, k.l, k.b}, Box{k.l, k.b, k.r, k.t}, Box{k.r, k.b, k.l, k.t}}) {
            Canvas c(40, 30);
            Ellipse(c.Dc(), order.l, order.t, order.r, order.b);
            EXPECT_EQ(c.Picture(), reference.Picture())
                << order.l << "," << order.t << "," << order.r << "," << order.b;
        }
    }
}

TEST(Ellipse, CoversTheSamePixelsWhateverTheColours) {
    for (const Box& k : kBoxes) {
        for (bool nullPen : {false, true}) {
            Canvas colours(40, 30);
            Canvas other(40, 30);
            if (nullPen) {
                colours.UseNullPen();
                other.UseNullPen();
            }
            const HBRUSH grey = CreateSolidBrush(RGB(1, 2, 3));
            SelectObject(other.Dc(), grey);
            Ellipse(colours.Dc(), k.l, k.t, k.r, k.b);
            Ellipse(other.Dc(), k.l, k.t, k.r, k.b);
            EXPECT_EQ(colours.Mask(), other.Mask()) << k.l << "," << k.t << "," << k.r << "," << k.b;
            other.UseBrush();
            DeleteObject(grey);

            // Painting it again in the background colour removes every pixel.
            colours.UseBackground();
            if (nullPen)
                colours.UseNullPen();
            Ellipse(colours.Dc(), k.l, k.t, k.r, k.b);
            EXPECT_TRUE(colours.IsBlank()) << k.l << "," << k.t << "," << k.r << "," << k.b << " null pen "
                                           << nullPen;
        }
    }
}

// A figure without an outline (every body's disc) is filled by a way of its own; a pen of
// the brush's colour draws the same pixels through the outlined way. Both must leave the
// same picture and mark the same area, on a fresh surface and on one whose rows were held
// and then filled over (their memory still holds the old figure).
TEST(Ellipse, WithoutAnOutlineItDrawsAndMarksWhatAPenOfTheBrushColourDoes) {
    const Box huge[] = {{-16380, -32760, 16388, 8}, {-50000, -70001, 50003, 70017}, {INT_MIN, 3, INT_MAX, 2000000000}};
    std::vector<Box> boxes(std::begin(kBoxes), std::end(kBoxes));
    boxes.insert(boxes.end(), std::begin(huge), std::end(huge));
    for (const Box& k : boxes) {
        for (bool filledOver : {false, true}) {
            Canvas nullPen(40, 30);
            Canvas brushPen(40, 30);
            const HPEN same = CreatePen(PS_SOLID, 1, kBrushColor);
            for (Canvas* c : {&nullPen, &brushPen}) {
                if (filledOver) {
                    Ellipse(c->Dc(), 2, 2, 38, 28);
                    c->Surface().Fill(platform::gdi::ToArgb(kBackground));
                }
                c->Surface().TakeDirty();
            }
            nullPen.UseNullPen();
            SelectObject(brushPen.Dc(), same);
            Ellipse(nullPen.Dc(), k.l, k.t, k.r, k.b);
            Ellipse(brushPen.Dc(), k.l, k.t, k.r, k.b);
            const std::string what = std::to_string(k.l) + "," + std::to_string(k.t) + "," + std::to_string(k.r) + "," +
                                     std::to_string(k.b) + (filledOver ? ", filled over" : "");
            EXPECT_EQ(nullPen.Picture(), brushPen.Picture()) << what;
            const RECT a = nullPen.Surface().Dirty();
            const RECT b = brushPen.Surface().Dirty();
            EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
                << what << ": " << a.left << "," << a.top << "," << a.right << "," << a.bottom << " against " << b.left
                << "," << b.top << "," << b.right << "," << b.bottom;
            brushPen.UsePen();
            DeleteObject(same);
        }
    }
}

// Reference: a pixel belongs to the figure when its centre is inside or on the ellipse
// inscribed in the box, tested pixel by pixel in exact arithmetic.
__extension__ typedef __int128 Exact;

bool Inside(const Box& k, std::int64_t x, std::int64_t y) {
    const Exact w = Exact(k.r) - k.l, h = Exact(k.b) - k.t;
    if (w <= 0 || h <= 0)
        return false;
    const Exact X = 2 * Exact(x) + 1 - (Exact(k.l) + k.r);
    const Exact Y = 2 * Exact(y) + 1 - (Exact(k.t) + k.b);
    // X^2 h^2 + Y^2 w^2 <= w^2 h^2, divided through by h^2 w^2 without overflow:
    // compare X^2/w^2 + Y^2/h^2 <= 1 as (w^2 - X^2) h^2 >= Y^2 w^2.
    if (X * X > w * w || Y * Y > h * h)
        return false;
    const Exact restX = w * w - X * X;  // < 2^64
    const Exact yy = Y * Y;             // < 2^64
    // restX * h^2 >= yy * w^2, in unsigned 128 bits with products < 2^128.
    using U = unsigned __int128;
    return U(restX) * U(h * h) >= U(yy) * U(w * w);
}

Picture ReferencePicture(const Box& k, int width, int height) {
    Picture rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (!Inside(k, x, y)) {
                row += '.';
                continue;
            }
            const bool outline = !Inside(k, x - 1, y) || !Inside(k, x + 1, y) || !Inside(k, x, y - 1) ||
                                 !Inside(k, x, y + 1);
            row += outline ? 'P' : 'B';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Ellipse, MatchesThePixelCentreRuleForSmallAndHugeBoxes) {
    const Box boxes[] = {
        {1, 1, 13, 13},
        {2, 3, 9, 8},
        {-7, -5, 12, 9},
        {0, 0, 24, 7},
        {-1000, -3, 1024, 20},                  // flat: long outline runs on top and bottom rows
        {-16380, -32760, 16388, 8},             // 2^15 x 2^15, the largest box of the fast road
        {-16381, -32760, 16388, 8},             // one wider
        {-50000, -70001, 50003, 70017},         // larger than 2^15 each way
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},   // the whole surface deep inside
        {INT_MIN, 3, INT_MAX, 2000000000},      // top edge crosses the surface, nearly flat
        {INT_MIN, INT_MIN, 10, 12},             // bottom right end of the quarter near the origin
        {-2000000000, -5, 24, 2147483647},      // right edge crosses, nearly vertical
    };
    for (const Box& k : boxes) {
        Canvas c(24, 20);
        Ellipse(c.Dc(), k.l, k.t, k.r, k.b);
        EXPECT_EQ(c.Picture(), ReferencePicture(k, 24, 20)) << k.l << "," << k.t << "," << k.r << "," << k.b;
    }
}

}  // namespace
}  // namespace gdi_test
