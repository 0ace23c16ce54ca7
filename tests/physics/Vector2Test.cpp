/*
 * Checks CVector2's length, normalising, cosine and operators against results worked out
 * beforehand, nearly all by bit pattern, so that a -0 in place of +0 fails too.
 */
#include "physics/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FloatBits.h"

TEST(Vector2, DefaultIsZero) {
    CVector2 v;
    EXPECT_EQ(Bits(v.x), 0u);
    EXPECT_EQ(Bits(v.y), 0u);
    EXPECT_EQ(Bits(v.Length()), 0u);
}

TEST(Vector2, LengthAndNormalizeAreExact) {
    CVector2 v(3.0f, 4.0f);
    EXPECT_EQ(Bits(v.Length()), Bits(5.0f));
    v.Normalize();
    // The nearest floats to 3/5 and 4/5.
    EXPECT_EQ(Bits(v.x), 0x3F19999Au);
    EXPECT_EQ(Bits(v.y), 0x3F4CCCCDu);
}

TEST(Vector2, LengthRoundsTheSumOfSquaresToFloatFirst) {
    // 5462^2 + 3^2 is odd and above 2^24, so it is not a float: rounding it before the root
    // gives 0x45AAB001, keeping it in double would give 0x45AAB002.
    EXPECT_EQ(Bits(CVector2(5462.0f, 3.0f).Length()), 0x45AAB001u);
}

// The squares of 1e-30 vanish and those of 3e38 overflow once the sum is a float, so the length
// comes out as 0 or infinity. Only finite components are asked for, not a unit vector.
TEST(Vector2, NormalizeOfZeroStaysFinite) {
    for (CVector2 v : {CVector2(0.0f, 0.0f), CVector2(1e-30f, -1e-30f), CVector2(3e38f, 3e38f)}) {
        v.Normalize();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    }
}

struct CosCase {
    CVector2 a, b;
    float expected;
};

// Parallel (1, 1) and (2, 2) must give exactly 1: 4 / (sqrt 2 * sqrt 8). A zero vector would make
// that 0 / 0, so it must give +0, as must a NaN on either side.
TEST(Vector2, CosAngle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CosCase cases[] = {
        {{1, 0}, {0, 1}, 0.0f},
        {{1, 0}, {-2, 0}, -1.0f},
        {{1, 1}, {2, 2}, 1.0f},
        {{3, 4}, {0, 0}, 0.0f},
        {{0, 0}, {3, 4}, 0.0f},
        {{nan, 1}, {3, 4}, 0.0f},
        {{3, 4}, {1, nan}, 0.0f},
    };
    for (const CosCase& c : cases)
        EXPECT_EQ(Bits(c.a.CosAngle(c.b)), Bits(c.expected)) << c.a.x << "," << c.a.y << " . " << c.b.x << "," << c.b.y;
}

// These values and results are all exact in binary, so no rounding enters the comparison.
TEST(Vector2, ArithmeticChangesOnlyTheLeftOfInPlaceForms) {
    CVector2 v(3.0f, -5.0f), w(0.25f, 2.0f);
    const CVector2 sum = v + w;
    EXPECT_EQ(Bits(sum.x), Bits(3.25f));
    EXPECT_EQ(Bits(sum.y), Bits(-3.0f));
    const CVector2 half = v * 0.5f;
    EXPECT_EQ(Bits(half.x), Bits(1.5f));
    EXPECT_EQ(Bits(half.y), Bits(-2.5f));
    EXPECT_EQ(Bits(v.x), Bits(3.0f));
    EXPECT_EQ(Bits(w.x), Bits(0.25f));

    v += w;
    EXPECT_EQ(Bits(v.x), Bits(3.25f));
    EXPECT_EQ(Bits(w.x), Bits(0.25f));
    // w is still (0.25, 2) here, as += left it alone, hence (1, 8).
    w *= 4.0f;
    EXPECT_EQ(Bits(w.x), Bits(1.0f));
    EXPECT_EQ(Bits(w.y), Bits(8.0f));
}
