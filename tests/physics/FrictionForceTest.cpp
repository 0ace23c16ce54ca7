// Coulomb friction: mu g against the velocity, none at rest, and a stop without turning
// round at the nominal step.
#include "physics/FrictionForce.h"

#include <gtest/gtest.h>

#include "physics/Body.h"

namespace {

// mu = 0.2 and g = 0.5: mu g = 0.1 pixels per time unit squared.
class FrictionBody final : public CBody {
public:
    FrictionBody(CFrictionForce* friction, CVector2 velocity) {
        m_nForces = 1;
        m_ppForces = new CForceGenerator*[1]{friction};
        m_vVelocity = velocity;
        m_dwLastTick = 0;
    }
};

}  // namespace

TEST(FrictionForce, MagnitudeAndDirection) {
    struct Case {
        CVector2 velocity;
        CVector2 force;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},               // at rest: none
        {{3, 4}, {-0.06f, -0.08f}},     // |v| = 5: -0.1 * (0.6, 0.8)
        {{-6, 0}, {0.1f, 0}},           // against the motion, whatever the direction
        {{0, 250}, {0, -0.1f}},         // the same size at any speed above mu g
        {{0.03f, 0.04f}, {-0.03f, -0.04f}},  // |v| = 0.05 < mu g: exactly -v
        {{0, 0.1f}, {0, -0.1f}},        // |v| = mu g: -v, the same as mu g
    };
    CFrictionForce friction(0.2f, 0.5f);
    for (const Case& c : cases) {
        for (float mass : {1.0f, 5000.0f}) {  // the mass cancels
            CBody body;
            body.m_fMass = mass;
            body.m_vVelocity = c.velocity;
            const CVector2 f = friction.ComputeForce(body);
            EXPECT_FLOAT_EQ(f.x, c.force.x) << "v = " << c.velocity.x << ", " << c.velocity.y;
            EXPECT_FLOAT_EQ(f.y, c.force.y) << "v = " << c.velocity.x << ", " << c.velocity.y;
        }
    }
}

TEST(FrictionForce, StopsExactlyAtTheNominalStepAndTurnsBoundedlyAtALateOne) {
    CFrictionForce friction(0.2f, 0.5f);
    struct Case {
        DWORD ms;          // the step: 100 ms is dt = 1
        CVector2 before;
        CVector2 after;    // v + F dt
    };
    const Case cases[] = {
        {100, {0.03f, 0.04f}, {0, 0}},              // slower than mu g: stops, exactly
        {150, {0.03f, 0.04f}, {-0.015f, -0.02f}},   // dt 1.5: turned by (1.5 - 1) * 0.05 = 0.025
        {100, {-0.015f, -0.02f}, {0, 0}},           // which the next nominal step takes away
        {150, {3, 4}, {2.91f, 3.88f}},              // faster: 5 - 0.15 along the motion, not turned
        {100, {0, 0}, {0, 0}},                      // at rest it stays
    };
    for (const Case& c : cases) {
        FrictionBody body(&friction, c.before);
        body.m_vPosition = {50, 50};
        body.Update(c.ms);
        EXPECT_FLOAT_EQ(body.m_vVelocity.x, c.after.x) << c.ms << " ms from " << c.before.x << ", " << c.before.y;
        EXPECT_FLOAT_EQ(body.m_vVelocity.y, c.after.y) << c.ms << " ms from " << c.before.x << ", " << c.before.y;
        if (c.after.x == 0 && c.after.y == 0) {
            EXPECT_EQ(body.m_vVelocity.x, 0.0f);  // exactly
            EXPECT_EQ(body.m_vVelocity.y, 0.0f);
            EXPECT_EQ(body.m_vPosition.x, 50.0f);
            body.Update(c.ms + 100);
            EXPECT_EQ(body.m_vVelocity.Length(), 0.0f) << "a stopped body stays stopped";
        }
        if (body.m_vVelocity.x * c.before.x + body.m_vVelocity.y * c.before.y < 0) {
            EXPECT_LE(body.m_vVelocity.Length(), (c.ms / 100.0f - 1.0f) * c.before.Length() * 1.0001f);
        }
    }
}
