#include "physics/WindForce.h"

#include <gtest/gtest.h>

#include "FloatBits.h"
#include "physics/Body.h"
#include "physics/GustForce.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Recorder.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A wind with a chosen direction: the gust's formula without its random jumps.
class TestWind final : public CWindForce {
public:
    TestWind(CVector2 direction, float strength) {
        m_vDirection = direction;
        m_fStrength = strength;
    }
};

struct WindCase {
    CVector2 direction;
    CVector2 velocity;
    std::uint32_t fx, fy;  // bit patterns of the force, worked out step by step in float
};

}  // namespace

TEST(WindForce, FormulaStepByStep) {
    // Radius 10, mass 350, strength 2.25. The values are those of F = D r S (|v| - c) / m
    // with every intermediate rounded to float as it is stored; about (0.25779, 0.25779) etc.
    const WindCase cases[] = {
        {{1, 1}, {0, 0}, 0x80000000u, 0x80000000u},          // at rest: no force (-0)
        {{1, 1}, {3, 4}, 0x3E83FCEAu, 0x3E83FCEAu},          // ~0.25779
        {{1, 1}, {-3, -4}, 0x3EC527A8u, 0x3EC527A8u},        // ~0.38507
        {{1, 1}, {1, -1}, 0x3DBA30FAu, 0x3DBA30FAu},         // ~0.090914, at right angles
        {{1, 1}, {0.3f, 0.4f}, 0xBD0102BEu, 0xBD0102BEu},    // ~-0.031497, against the wind
        {{2, 2}, {3, 4}, 0x3F03FCEAu, 0x3F03FCEAu},          // ~0.51558, twice the first
    };
    for (const WindCase& c : cases) {
        TestWind wind(c.direction, 2.25f);
        CBody body;
        body.m_fRadius = 10.0f;
        body.m_fMass = 350.0f;
        body.m_vVelocity = c.velocity;
        const CVector2 f = wind.ComputeForce(body);
        EXPECT_EQ(Bits(f.x), c.fx) << "v = " << c.velocity.x << ", " << c.velocity.y;
        EXPECT_EQ(Bits(f.y), c.fy) << "v = " << c.velocity.x << ", " << c.velocity.y;
    }
}

TEST(WindForce, OwnsOneBluePenAndBrushAndDeletesBrushThenPen) {
    platform::gdi::StartRecording();
    std::uintptr_t pen = 0, brush = 0;
    {
        TestWind wind({1, 1}, 1.0f);
        EXPECT_EQ(wind.m_crColor, 0xFF0000u);
        pen = reinterpret_cast<std::uintptr_t>(wind.m_hPen);
        brush = reinterpret_cast<std::uintptr_t>(wind.m_hBrush);
    }
    std::vector<std::string> calls;
    for (const platform::gdi::Call& c : platform::gdi::StopRecording()) {
        if (c.op == "CreatePen")
            calls.push_back("CreatePen " + std::to_string(c.args.at(0)) + " " + std::to_string(c.args.at(1)) + " " +
                            std::to_string(c.args.at(2)));
        else if (c.op == "CreateSolidBrush")
            calls.push_back("CreateSolidBrush " + std::to_string(c.args.at(0)));
        else if (c.op == "DeleteObject")
            calls.push_back(c.object == brush ? "DeleteObject brush" : c.object == pen ? "DeleteObject pen" : "other");
    }
    const std::vector<std::string> expected = {"CreatePen 0 1 16711680", "CreateSolidBrush 16711680",
                                               "DeleteObject brush", "DeleteObject pen"};
    EXPECT_EQ(calls, expected);
}

// A generator frees the pen and brush it made: a copy, or a copy assigned over one, would
// leave one of them with freed handles.
static_assert(!std::is_copy_constructible_v<CGustForce> && !std::is_copy_assignable_v<CGustForce>);

TEST(GustForce, StartsAsTheDocumentedWind) {
    CGustForce gust;
    EXPECT_EQ(Bits(gust.m_vDirection.x), Bits(1.0f));
    EXPECT_EQ(Bits(gust.m_vDirection.y), Bits(1.0f));
    EXPECT_EQ(Bits(gust.m_fStrength), Bits(2.25f));
    EXPECT_EQ(gust.m_nCalls, 0);
    EXPECT_EQ(gust.m_crColor, 0xFF0000u);
}
