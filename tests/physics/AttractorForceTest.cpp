// The point attractor: G M / d^2 towards the centre, the distance floored at the two radii.
#include "physics/AttractorForce.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Body.h"

TEST(AttractorForce, StrengthDirectionAndDistanceFloor) {
    // G = 1, M = 4000, attractor radius 20, centre (300, 200); the bodies' radius is 10,
    // so d is never taken below 30.
    struct Case {
        CVector2 offset;  // of the body from the centre
        CVector2 force;
    };
    const Case cases[] = {
        {{100, 0}, {-0.4f, 0}},            // 4000 / 100^2
        {{0, -200}, {0, 0.1f}},            // 4000 / 200^2, towards the centre below
        {{-30, 40}, {0.96f, -1.28f}},      // d = 50: 1.6 * (0.6, -0.8)
        {{0, 30}, {0, -4000.0f / 900}},    // at the floor
        {{0, 20}, {0, -4000.0f / 900}},    // inside it: as at 30, not 4000 / 400
        {{1, 0}, {-4000.0f / 900, 0}},     // nearly at the centre: still finite
        {{0, 0}, {0, 0}},                  // at the centre: no direction, no force
    };
    CAttractorForce attractor(1.0f, 4000.0f, 20.0f);
    attractor.m_vCentre = {300, 200};
    for (const Case& c : cases) {
        for (float mass : {1.0f, 5000.0f}) {  // the body's mass cancels
            CBody body;
            body.m_fRadius = 10.0f;
            body.m_fMass = mass;
            body.m_vPosition = {300 + c.offset.x, 200 + c.offset.y};
            const CVector2 f = attractor.ComputeForce(body);
            EXPECT_FLOAT_EQ(f.x, c.force.x) << "offset " << c.offset.x << ", " << c.offset.y;
            EXPECT_FLOAT_EQ(f.y, c.force.y) << "offset " << c.offset.x << ", " << c.offset.y;
            EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
        }
    }
}

TEST(AttractorForce, TheFloorGrowsWithTheBodysRadius) {
    CAttractorForce attractor(1.0f, 4000.0f, 20.0f);
    CBody body;
    body.m_vPosition = {25, 0};
    body.m_fRadius = 5.0f;
    EXPECT_FLOAT_EQ(attractor.ComputeForce(body).x, -4000.0f / 625);  // 25, the floor itself
    body.m_fRadius = 20.0f;
    EXPECT_FLOAT_EQ(attractor.ComputeForce(body).x, -4000.0f / 1600);  // floored at 40
}
