/*
 * Checks how a body starts out, steps through time, reports its box and treats the force
 * generators attached to it. Update gets the current tick, asks the generators for forces, changes
 * the velocity and then moves the body with it. Test generators return a fixed force and record
 * the velocity they were shown, which reveals when in the step they were asked. Tests that depend
 * on the constructor's tick reading switch to a manual clock and back.
 */
#include "physics/Body.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "FloatBits.h"
#include "physics/ForceGenerator.h"
#include "platform/core/TickCount.h"

namespace {

// A generator with a fixed force that notes what it saw of the body.
class ConstantForce final : public CForceGenerator {
public:
    explicit ConstantForce(CVector2 f) : force(f) {}
    CVector2 ComputeForce(const CBody& body) override {
        // Stored by value, since Update changes the body's velocity after asking.
        seenVelocity.push_back(body.m_vVelocity);
        return force;
    }
    void Draw(HWND, const CBody&) override { ++draws; }

    CVector2 force;
    std::vector<CVector2> seenVelocity;
    int draws = 0;
};

// A body kind that attaches the given generators, as a kind's Init does.
class BodyWithGenerators final : public CBody {
public:
    explicit BodyWithGenerators(std::vector<CForceGenerator*> generators) {
        m_nForces = static_cast<int>(generators.size());
        // The body gets its own array but shares the generators in it, so they must outlive its
        // last Update.
        m_ppForces = new CForceGenerator*[generators.size()];
        for (std::size_t i = 0; i < generators.size(); ++i)
            m_ppForces[i] = generators[i];
    }
};

// Comparing bits is stricter than comparing floats: -0 does not pass for 0, and rounding must
// match exactly.
void ExpectVector(const CVector2& v, float x, float y, const char* what) {
    EXPECT_EQ(Bits(v.x), Bits(x)) << what << ".x = " << v.x;
    EXPECT_EQ(Bits(v.y), Bits(y)) << what << ".y = " << v.y;
}

}  // namespace

TEST(Body, ConstructedValues) {
    // Set before construction, because the constructor takes its first tick from the clock.
    platform::UseManualClock(123456);
    CBody body;
    platform::UseRealClock();
    ExpectVector(body.m_vForce, 0, 0, "force");
    ExpectVector(body.m_vVelocity, 1, 1, "velocity");
    ExpectVector(body.m_vPosition, 0, 0, "position");
    ExpectVector(body.m_vOldPosition, 0, 0, "old position");
    EXPECT_EQ(Bits(body.m_fMass), Bits(5000.0f));
    EXPECT_EQ(Bits(body.m_fRadius), Bits(40.0f));
    EXPECT_EQ(body.m_dwLastTick, 123456u);
    // Red is the low byte of a COLORREF, so 255 is pure red.
    EXPECT_EQ(body.m_crColor, 255u);
    EXPECT_EQ(body.m_nForces, 0);
    EXPECT_EQ(body.m_ppForces, nullptr);
}

TEST(Body, UpdateStepsFromTheWrappedSignedTickDifference) {
    // Velocity (1, 2) at (10, 20) under a force of (0.5, -1): semi-implicit Euler,
    // the new velocity moves the body.
    struct Case {
        DWORD last, now;
        float vx, vy, px, py;
    };
    // Time is counted in units of 100 ms, and the mass does not enter. For dt 1 the velocity
    // becomes (1 + 0.5, 2 - 1) = (1.5, 1) and the position (11.5, 21). For dt -0.5 it is (0.75,
    // 2.5), and the position is 10 - 0.375 = 9.625 and 20 - 1.25 = 18.75.
    const Case cases[] = {
        {5000, 5000, 1.0f, 2.0f, 10.0f, 20.0f},         // same tick: dt 0, nothing moves
        {5000, 5100, 1.5f, 1.0f, 11.5f, 21.0f},         // 100 ms: dt 1
        {4294967196u, 0, 1.5f, 1.0f, 11.5f, 21.0f},     // the counter wrapped: still 100 ms
        {5000, 4950, 0.75f, 2.5f, 9.625f, 18.75f},      // 50 ms back: dt -0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.now);
        ConstantForce push({0.5f, -1.0f});
        BodyWithGenerators body({&push});
        body.m_vVelocity = {1.0f, 2.0f};
        body.m_vPosition = {10.0f, 20.0f};
        body.m_dwLastTick = c.last;
        body.Update(c.now);
        ASSERT_EQ(push.seenVelocity.size(), 1u);  // asked once, also for dt 0
        ExpectVector(push.seenVelocity[0], 1.0f, 2.0f, "velocity seen by the generator");
        ExpectVector(body.m_vForce, 0.5f, -1.0f, "force");
        ExpectVector(body.m_vVelocity, c.vx, c.vy, "velocity");
        ExpectVector(body.m_vPosition, c.px, c.py, "position");
        ExpectVector(body.m_vOldPosition, 10.0f, 20.0f, "old position");
        EXPECT_EQ(body.m_dwLastTick, c.now);
    }
}

TEST(Body, UpdateSumsTheGeneratorsInListOrder) {
    ConstantForce a({0.25f, 0.0f}), b({0.5f, 1.0f});
    // A generator listed twice is asked twice and counts twice: 0.25 + 0.5 + 0.25 = 1 in x.
    BodyWithGenerators body({&a, &b, &a});
    body.m_dwLastTick = 0;
    body.Update(100);
    ExpectVector(body.m_vForce, 1.0f, 1.0f, "force");
    EXPECT_EQ(a.seenVelocity.size(), 2u);
    EXPECT_EQ(b.seenVelocity.size(), 1u);
}

TEST(Body, UninitialisedBodyDriftsWithItsStartVelocity) {
    platform::UseManualClock(777);
    CBody body;
    platform::AdvanceManualClock(100);
    // With no generators the array pointer is null and the force stays zero, so 100 ms moves the
    // body by its start velocity (1, 1). The real clock may return only after this tick is read.
    body.Update(GetTickCount());
    platform::UseRealClock();
    ExpectVector(body.m_vPosition, 1.0f, 1.0f, "position");
    ExpectVector(body.m_vOldPosition, 0.0f, 0.0f, "old position");
}

TEST(Body, GetBoundsTruncatesTowardZeroWithTopBelow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float cx, cy, r;
        RECT expected;  // left, top, right, bottom
    };
    // Top is centre plus radius and so the larger number: 50.2 + 10 gives 60, and bottom gives 40.
    // NaN and values beyond the int range, even positive ones like 3e9, must give INT_MIN; a plain
    // C++ cast leaves them undefined.
    const Case cases[] = {
        {100.7f, 50.2f, 10.0f, {90, 60, 110, 40}},
        {5.5f, 5.5f, 10.0f, {-4, 15, 15, -4}},  // -4.5 truncates to -4, not -5
        {nan, 1.0f, 10.0f, {INT_MIN, 11, INT_MIN, -9}},
        {3e9f, -3e9f, 10.0f, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
    };
    for (const Case& c : cases) {
        CBody body;
        body.m_fRadius = c.r;
        RECT box;
        body.GetBounds({c.cx, c.cy}, box);
        EXPECT_EQ(box.left, c.expected.left) << c.cx << ", " << c.cy;
        EXPECT_EQ(box.top, c.expected.top) << c.cx << ", " << c.cy;
        EXPECT_EQ(box.right, c.expected.right) << c.cx << ", " << c.cy;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.cx << ", " << c.cy;
    }
}

TEST(Body, DestroyingBodiesLeavesSharedGeneratorsAlive) {
    ConstantForce shared({1.0f, 0.0f});
    auto* first = new BodyWithGenerators({&shared});
    BodyWithGenerators second({&shared});
    // The first body goes while the second still points to the same generator, which lives on the
    // stack and must not be deleted with it.
    delete first;
    second.Update(second.m_dwLastTick + 100);
    EXPECT_EQ(shared.seenVelocity.size(), 1u);
}
