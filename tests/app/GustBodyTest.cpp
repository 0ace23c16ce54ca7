/*
 * Checks that CGustBody::Init draws its values from rand in a fixed order. The test seeds rand,
 * notes 70 values, seeds it again alike and sets up ten bodies, so body i must be built from
 * values 7i to 7i + 6. A manual clock makes the starting tick known. The next value drawn shows
 * that no more and no fewer were used.
 */
#include "experiment/GustBody.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "physics/GustForce.h"
#include "platform/core/TickCount.h"

TEST(GustBody, InitTakesSevenRandValuesInItsOrder) {
    platform::UseManualClock(4242);
    std::srand(99);
    int values[70];
    for (int& v : values)
        v = std::rand();

    std::srand(99);
    CGustBody bodies[10];
    for (CGustBody& body : bodies)
        body.Init();
    const int next = std::rand();
    platform::UseRealClock();

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int* r = values + 7 * i;  // radius, red, green, blue, mass, y, x
        const CGustBody& b = bodies[i];
        EXPECT_EQ(b.m_fRadius, static_cast<float>(r[0] % 10 + 10));
        EXPECT_EQ(b.m_crColor, static_cast<COLORREF>(r[1] % 256 + (r[2] % 256) * 256 + (r[3] % 256) * 65536));
        EXPECT_EQ(b.m_fMass, static_cast<float>(r[4] % 20 + 350));
        EXPECT_EQ(b.m_vPosition.y, static_cast<float>(r[5] % 200));
        EXPECT_EQ(b.m_vPosition.x, static_cast<float>(r[6] % 400));
        // Compared by bits: the floats nearest to 2.45 and 3.45, with no rounding allowed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(b.m_vVelocity.x), 0x401CCCCDu);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(b.m_vVelocity.y), 0x405CCCCDu);
        EXPECT_EQ(b.m_vOldPosition.x, 0.0f);
        EXPECT_EQ(b.m_vOldPosition.y, 0.0f);
        EXPECT_EQ(b.m_dwLastTick, 4242u);
        ASSERT_EQ(b.m_nForces, 1);
        EXPECT_EQ(b.m_ppForces[0], &g_gustForce);
    }
    // Exactly seventy values were used.
    std::srand(99);
    for (int i = 0; i < 70; ++i)
        std::rand();
    EXPECT_EQ(next, std::rand());
}
