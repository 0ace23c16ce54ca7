#include "physics/GustForce.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "FloatBits.h"
#include "physics/Body.h"

namespace {

// The wind force for a given direction, for comparison with what the gust returned.
class FixedWind final : public CWindForce {
public:
    explicit FixedWind(CVector2 direction) {
        m_vDirection = direction;
        m_fStrength = 2.25f;
    }
};

struct MovingBody : CBody {
    MovingBody() {
        m_fRadius = 12.0f;
        m_fMass = 360.0f;
        m_vVelocity = CVector2(2.45f, 3.45f);
    }
};

// The rand() value that follows the first `n` values after srand(seed).
int RandAfter(unsigned seed, int n) {
    std::srand(seed);
    for (int i = 0; i < n; ++i)
        std::rand();
    return std::rand();
}

}  // namespace

TEST(GustForce, ChangesDirectionOnEveryFifteenthCallWithFourRandValues) {
    // With these seeds the C library's first eight values make the directions below
    // (parity of the 1st and 3rd value picks the sign, the 2nd and 4th modulo 5 the step).
    struct Case {
        unsigned seed;
        CVector2 first, second;
    };
    const Case cases[] = {
        {1, {-5.5f, -3.67f}, {-4.5f, static_cast<float>(3.67 + 2)}},
        {2, {static_cast<float>(1.3 + 4), 3.67f}, {-7.5f, static_cast<float>(3.67 + 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        CGustForce gust;
        MovingBody body;
        std::srand(c.seed);
        for (int call = 1; call <= 30; ++call) {
            const CVector2 before = gust.m_vDirection;
            const CVector2 force = gust.ComputeForce(body);
            FixedWind old(before);
            const CVector2 expected = old.ComputeForce(body);
            ASSERT_EQ(Bits(force.x), Bits(expected.x)) << "call " << call << " must use the direction before it";
            ASSERT_EQ(Bits(force.y), Bits(expected.y)) << "call " << call;
            if (call % 15 != 0) {
                ASSERT_EQ(Bits(gust.m_vDirection.x), Bits(before.x)) << "call " << call;
                ASSERT_EQ(Bits(gust.m_vDirection.y), Bits(before.y)) << "call " << call;
            }
            if (call == 15 || call == 30) {
                const CVector2 want = call == 15 ? c.first : c.second;
                EXPECT_EQ(Bits(gust.m_vDirection.x), Bits(want.x)) << "call " << call;
                EXPECT_EQ(Bits(gust.m_vDirection.y), Bits(want.y)) << "call " << call;
            }
        }
        EXPECT_EQ(gust.m_nCalls, 30);
        // Exactly eight values used: the next one is the ninth of the sequence.
        const int next = std::rand();
        EXPECT_EQ(next, RandAfter(c.seed, 8));
    }
}

TEST(GustForce, CountPastIntMaxKeepsTheFifteenRule) {
    CGustForce gust;
    MovingBody body;
    gust.m_nCalls = INT_MAX - 1;
    // Counting on without a limit, the next multiple of 15 is INT_MAX + 8: the ninth call.
    for (int call = 1; call <= 9 + 15; ++call) {
        std::srand(5);
        const CVector2 before = gust.m_vDirection;
        gust.ComputeForce(body);
        const int next = std::rand();
        const bool changed = next != RandAfter(5, 0);  // a change used up the first four values
        ASSERT_EQ(changed, call == 9 || call == 24) << "call " << call;
        ASSERT_GE(gust.m_nCalls, 0);
        if (!changed) {
            ASSERT_EQ(Bits(gust.m_vDirection.x), Bits(before.x));
        }
    }
}
