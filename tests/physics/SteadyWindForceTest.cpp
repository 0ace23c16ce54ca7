// The steady wind: the wind's formula at a fixed direction and strength, in each regime.
#include "physics/SteadyWindForce.h"

#include <gtest/gtest.h>

#include "physics/Body.h"

TEST(SteadyWindForce, EachRegimeOfTheFormula) {
    // D = (1, 0), S = 1, radius 10, mass 500: F = D * 10 * (|v| - c) / 500 = D * 0.02 * (|v| - c).
    struct Case {
        CVector2 velocity;
        float fx;
        const char* regime;
    };
    const Case cases[] = {
        {{0, 0}, 0.0f, "at rest: c = 0, |v| = 0"},
        {{0.5f, 0}, -0.01f, "along, slower than 1: 0.02 * (0.5 - 1), pushed back"},
        {{1, 0}, 0.0f, "along at exactly 1: 0.02 * (1 - 1)"},
        {{1.5f, 0}, 0.01f, "along, faster: 0.02 * (1.5 - 1), pushed on"},
        {{0, -1}, 0.02f, "at right angles: c = 0, 0.02 * 1, turned downwind"},
        {{-1, 0}, 0.04f, "against: c = -1, 0.02 * (1 + 1)"},
    };
    CSteadyWindForce wind({1, 0}, 1.0f);
    for (const Case& c : cases) {
        CBody body;
        body.m_fRadius = 10.0f;
        body.m_fMass = 500.0f;
        body.m_vVelocity = c.velocity;
        const CVector2 f = wind.ComputeForce(body);
        EXPECT_FLOAT_EQ(f.x, c.fx) << c.regime;
        EXPECT_EQ(f.y, 0.0f) << c.regime;
        // The same force as the wind's own formula, bit for bit; remembered for the arrow.
        EXPECT_EQ(f.x, wind.CWindForce::ComputeForce(body).x) << c.regime;
        EXPECT_EQ(wind.m_vGiven.x, f.x) << c.regime;
    }
    // Exactly zero, not just close, at speed 1 along the wind.
    CBody one;
    one.m_fRadius = 10.0f;
    one.m_fMass = 500.0f;
    one.m_vVelocity = {1, 0};
    EXPECT_EQ(wind.ComputeForce(one).x, 0.0f);
}
