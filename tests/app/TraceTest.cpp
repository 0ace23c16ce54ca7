// The trace's text: floats that read back to the same bits, colours, and which gust
// direction each body met.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/Trace.h"
#include "experiment/SetUp.h"
#include "physics/Body.h"

namespace {

std::string Float(float v) {
    std::string s;
    AppendFloat(s, v);
    return s;
}

std::string Printf9g(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

TEST(Trace, FloatsAreNineSignificantDigitsAndReadBackToTheSameBits) {
    std::uint32_t bits = 0x12345678u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;  // spread over every exponent
        const float v = std::bit_cast<float>(bits);
        if (std::isnan(v))
            continue;
        const std::string text = Float(v);
        ASSERT_EQ(text, Printf9g(v)) << std::hex << bits;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), bits) << text;
    }
    for (float v : {0.0f, -0.0f, 1.0f, 2.45f, 3.45f, 1e-45f, 3.4028235e38f, 100000000.0f, 123456789.0f})
        EXPECT_EQ(Float(v), Printf9g(v)) << v;
}

TEST(Trace, NanAndInfinitiesArePrintedAsSuch) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Float(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Float(-std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Float(inf), "inf");
    EXPECT_EQ(Float(-inf), "-inf");
}

TEST(Trace, ARowHoldsTheBodysStateInHeaderOrder) {
    CBody body;
    body.m_vPosition = CVector2(12.5f, -3.0f);
    body.m_vVelocity = CVector2(2.45f, 3.45f);
    body.m_vForce = CVector2(-0.25f, std::numeric_limits<float>::infinity());
    body.m_fRadius = 17.0f;
    body.m_fMass = 361.0f;
    body.m_crColor = RGB(0x12, 0xAB, 0xF0);
    std::string row;
    AppendTraceRow(row, 7, 700, 3, body, CVector2(-4.5f, 3.67f));
    EXPECT_EQ(row, "7,700,3,12.5,-3,2.45000005,3.45000005,-0.25,inf,17,361,#12ABF0,-4.5,3.67000008\n");
    EXPECT_EQ(std::string(kTraceHeader), "tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour,gust_dx,gust_dy\n");
}

TEST(Trace, BodiesAfterTheFifteenthCallMetTheNewDirection) {
    const CVector2 before(1.0f, 1.0f), after(-4.5f, 7.67f);
    GustDirections gust;
    // 12 calls so far: the calls of bodies 0, 1, 2 are the 13th to 15th; the 15th changed it.
    gust.Before(12, before);
    gust.After(after);
    for (int i = 0; i < 10; ++i) {
        const CVector2 met = gust.At(i);
        EXPECT_EQ(met.x, i <= 2 ? before.x : after.x) << i;
        EXPECT_EQ(met.y, i <= 2 ? before.y : after.y) << i;
    }
    // 20 calls so far: the tick's calls are the 21st to 30th; the last one changed it.
    gust.Before(20, before);
    gust.After(after);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gust.At(i).x, before.x) << i;
}

TEST(Trace, ASetUpsRowsNameItAndEndInItsTwoMeasures) {
    const ::SetUp& friction = FrictionSetUp();  // qualified: a test has a SetUp of its own
    EXPECT_EQ(SetUpTraceHeader(friction),
              "experiment,tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour,speed,friction\n");
    CBody body;
    body.m_vPosition = {80, 80};
    body.m_vVelocity = {3, 4};
    body.m_vForce = {-0.06f, -0.08f};
    body.m_fRadius = 12;
    body.m_fMass = 200;
    body.m_crColor = 0x3030D0;
    std::string row;
    AppendSetUpTraceRow(row, friction, 7, 700, 2, body);
    // Speed |(3, 4)| = 5, friction |(-0.06, -0.08)| = 0.1 as rounded in float.
    EXPECT_EQ(row, "friction,7,700,2,80,80,3,4,-0.0599999987,-0.0799999982,12,200,#D03030,5,0.100000001\n");
}

}  // namespace
