// The fixed set-ups on the headless backend, ticked every 100 ms by the manual clock for
// hundreds of ticks: the physics each one is there to show.
#include "experiment/SetUpExperiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "physics/AttractorForce.h"
#include "physics/Background.h"
#include "platform/core/TickCount.h"
#include "platform/framework/Framework.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr int kWidth = 823;  // the dialog's drawing area at the classic base units
constexpr int kHeight = 481;

class SetUpRun : public testing::Test {
protected:
    void SetUp() override {
        platform::headless::InstallHeadless(5000);
        dialog_ = CreateWindowExW(0, L"#32770", L"stage owner", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                  nullptr, nullptr);
        stage_ = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, dialog_,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kGustStageControlId)), nullptr,
                                 nullptr);
        ASSERT_NE(stage_, nullptr);
        owner_.Attach(dialog_);
        g_hBackgroundBrush = CreateSolidBrush(kBackgroundColor);
        g_hBackgroundPen = CreatePen(PS_SOLID, 1, kBackgroundColor);
    }
    void TearDown() override {
        owner_.Detach();
        DestroyWindow(dialog_);
        DeleteObject(g_hBackgroundBrush);
        DeleteObject(g_hBackgroundPen);
        platform::SetBackend(nullptr);
        platform::UseRealClock();
    }

    void Start(Experiment kind) {
        EXPECT_EQ(StartExperiment(kind, owner_), kGustTimerId);
        ASSERT_NE(g_pSetUpBodies, nullptr);
        time_ = GetTickCount();
    }
    // One timer event 100 ms after the last: dt = 1 for every body.
    void Tick() {
        time_ += 100;
        SetUpTimerProc(dialog_, WM_TIMER, kGustTimerId, time_);
    }
    const CBody& Body(int i) const { return g_pSetUpBodies[i]; }
    COLORREF At(int x, int y) const {
        HDC dc = GetDC(stage_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(stage_, dc);
        return c;
    }

    HWND dialog_ = nullptr;
    HWND stage_ = nullptr;
    CWnd owner_;
    DWORD time_ = 0;
};

double Speed(const CBody& b) { return std::hypot(double(b.m_vVelocity.x), double(b.m_vVelocity.y)); }

}  // namespace

TEST_F(SetUpRun, WindShowsItsFiveRegimes) {
    Start(Experiment::Wind);
    ASSERT_EQ(g_nSetUpBodies, 5);
    const CVector2 restStart = Body(0).m_vPosition;
    double slowPrev = Speed(Body(1));
    for (int t = 1; t <= 300; ++t) {
        Tick();
        // At rest: no force, it never moves.
        EXPECT_EQ(Body(0).m_vPosition.x, restStart.x);
        EXPECT_EQ(Body(0).m_vPosition.y, restStart.y);
        // Exactly speed 1 along the wind: no force, one pixel a tick.
        EXPECT_EQ(Body(2).m_vVelocity.x, 1.0f);
        EXPECT_EQ(Body(2).m_vForce.x, 0.0f);
        // Slower: pushed back, 0.02 (1 - s) a tick, until it comes to rest after
        // ln 2 / 0.02 = 35 ticks; from then on it trembles about rest, never faster than
        // one tick's push of 0.02 (1 + s).
        if (t <= 30) {
            EXPECT_LT(Speed(Body(1)), slowPrev) << "tick " << t;
            EXPECT_LT(Body(1).m_vForce.x, 0.0f);
        } else if (t > 40) {
            EXPECT_LT(Speed(Body(1)), 0.025) << "tick " << t;
        }
        slowPrev = Speed(Body(1));
        // Faster: pushed on, faster every tick.
        EXPECT_GT(Body(3).m_vForce.x, 0.0f);
        // At right angles: pushed downwind, its speed across the wind unchanged.
        EXPECT_GT(Body(4).m_vForce.x, 0.0f);
        EXPECT_EQ(Body(4).m_vVelocity.y, -1.0f);
    }
    EXPECT_EQ(Body(2).m_vPosition.x, 60.0f + 300);
    EXPECT_LT(Speed(Body(1)), 0.05);   // from 0.5
    EXPECT_GT(Body(3).m_vVelocity.x, 6.0f);   // from 1.5: (|v| - 1) grows by 2 % a tick
    EXPECT_GT(Body(3).m_vPosition.x, float(kWidth));  // and it has left
    EXPECT_GT(Body(4).m_vVelocity.x, 2.0f);   // turned: now mostly downwind
}

TEST_F(SetUpRun, FrictionStopsEachBodyAfterADistanceThatGrowsWithTheSquareOfItsSpeed) {
    Start(Experiment::Friction);
    const int n = g_nSetUpBodies;
    ASSERT_EQ(n, 5);
    std::vector<CVector2> start;
    std::vector<double> v0, previous;
    for (int i = 0; i < n; ++i) {
        start.push_back(Body(i).m_vPosition);
        v0.push_back(Speed(Body(i)));
        previous.push_back(v0.back());
    }
    std::vector<int> stoppedAt(n, 0);
    for (int t = 1; t <= 300; ++t) {
        Tick();
        for (int i = 0; i < n; ++i) {
            const double speed = Speed(Body(i));
            if (previous[i] > 0) {
                EXPECT_LT(speed, previous[i]) << "body " << i << ", tick " << t;
            } else {
                EXPECT_EQ(speed, 0.0) << "body " << i << " stays stopped, tick " << t;
            }
            if (speed == 0 && !stoppedAt[i])
                stoppedAt[i] = t;
            previous[i] = speed;
        }
    }
    // mu g = 0.1: a body stops after v / 0.1 ticks, or one more where rounding leaves it a
    // crumb of speed for the last.
    // The distance is v^2 / 2 mu g less v / 2: the step moves a body with its velocity
    // after the tick's slowing. So d / v^2 is 5 less 1 / 2v, within 4 % of 5 from v = 3 up.
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(Body(i).m_vVelocity.x, 0.0f);
        EXPECT_EQ(Body(i).m_vVelocity.y, 0.0f);
        EXPECT_NEAR(stoppedAt[i], v0[i] / 0.1, 1.5) << "body " << i;
        const double d = std::hypot(double(Body(i).m_vPosition.x) - start[i].x, double(Body(i).m_vPosition.y) - start[i].y);
        const double ideal = v0[i] * v0[i] / (2 * 0.1);
        EXPECT_NEAR(d, ideal - v0[i] / 2, 0.1 * v0[i]) << "body " << i << ", v " << v0[i];
        EXPECT_NEAR(d / ideal, 1.0, 0.04) << "body " << i << ", v " << v0[i];
    }
}

TEST_F(SetUpRun, AttractorKeepsCircularOrbitsBindsTheSlowerAndLosesTheFaster) {
    Start(Experiment::Attractor);
    ASSERT_EQ(g_nSetUpBodies, 5);
    const double gm = double(setup::kAttractorGravitation) * setup::kAttractorMass;
    const CVector2 centre(kWidth / 2.0f, kHeight / 2.0f);
    auto distance = [&](int i) {
        return std::hypot(double(Body(i).m_vPosition.x) - centre.x, double(Body(i).m_vPosition.y) - centre.y);
    };
    auto energy = [&](int i) { return Speed(Body(i)) * Speed(Body(i)) / 2 - gm / distance(i); };

    std::vector<double> d0, e0;
    for (int i = 0; i < 5; ++i) {
        d0.push_back(distance(i));
        e0.push_back(energy(i));
    }
    // The start values: circular speed sqrt(G M / d) for the first three.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Speed(Body(i)), std::sqrt(gm / d0[i]), 1e-4) << "body " << i;
    EXPECT_NEAR(Speed(Body(3)), 0.75 * std::sqrt(gm / d0[3]), 1e-4);
    EXPECT_NEAR(Speed(Body(4)), 1.6 * std::sqrt(gm / d0[4]), 1e-4);
    EXPECT_LT(e0[3], 0.0);  // bound
    EXPECT_GT(e0[4], 0.0);  // unbound: faster than sqrt(2) times circular

    double slowestIn = d0[3];
    for (int t = 1; t <= 1000; ++t) {
        Tick();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(distance(i) / d0[i], 1.0, 0.01) << "body " << i << ", tick " << t;
            EXPECT_NEAR(energy(i), e0[i], 0.01 * std::fabs(e0[i])) << "body " << i << ", tick " << t;
        }
        // The slower one falls inward and comes back, never further out than it started.
        EXPECT_LT(distance(3), d0[3] * 1.01) << "tick " << t;
        EXPECT_LT(energy(3), 0.0) << "tick " << t;
        slowestIn = std::min(slowestIn, distance(3));
    }
    // Its ellipse reaches down to 200 * 0.75^2 / (2 - 0.75^2) = 78 pixels.
    EXPECT_NEAR(slowestIn, 78.3, 2.0);
    // The faster one has left for good.
    EXPECT_GT(distance(4), 2000.0);
    EXPECT_GT(energy(4), 0.0);

    // The attractor's disc stays drawn at the centre.
    EXPECT_EQ(At(int(centre.x), int(centre.y)), COLORREF(0xA00080));
}

TEST_F(SetUpRun, EverySetUpStartsTheSameAndARestartReplacesItsBodies) {
    for (Experiment kind : {Experiment::Wind, Experiment::Friction, Experiment::Attractor}) {
        auto startValues = [&] {
            std::vector<float> values;
            for (int i = 0; i < g_nSetUpBodies; ++i)
                for (float v : {Body(i).m_vPosition.x, Body(i).m_vPosition.y, Body(i).m_vVelocity.x,
                                Body(i).m_vVelocity.y, Body(i).m_fRadius, Body(i).m_fMass})
                    values.push_back(v);
            return values;
        };
        Start(kind);
        const std::vector<float> first = startValues();
        for (int t = 0; t < 20; ++t)
            Tick();
        std::srand(12345);  // no random numbers: a seed changes nothing
        Start(kind);
        EXPECT_EQ(startValues(), first) << ExperimentName(kind);
        EXPECT_TRUE(platform::IsTimerSet(dialog_, kGustTimerId));
        EXPECT_EQ(g_pSetUp, SetUpOf(kind));
    }
}

TEST_F(SetUpRun, ArrowsArePaintedOverSoThatOnlyTheLatestStay) {
    // After many ticks each force's colour covers no more than one arrow per body: every
    // old arrow was painted over along the direction it was drawn with.
    struct Case {
        Experiment kind;
        COLORREF colour;
    };
    for (const Case& c : {Case{Experiment::Friction, 0x0070E0}, Case{Experiment::Wind, 0xFF0000}}) {
        Start(c.kind);
        for (int t = 0; t < 150; ++t)
            Tick();
        HDC dc = GetDC(stage_);
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += GetPixel(dc, x, y) == c.colour;
        ReleaseDC(stage_, dc);
        // An arrow is a 15-pixel line and a 12-pixel disc: under 140 pixels.
        EXPECT_LT(count, 5 * 140) << ExperimentName(c.kind);
        if (c.kind == Experiment::Friction) {
            EXPECT_EQ(count, 0) << "every friction body has stopped: no force, no arrow";
        }
    }
}
