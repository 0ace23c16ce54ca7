// The drawing area's description for a screen reader: its words, and when the dialog
// renews it (once a second while an experiment runs, only when it changed, never before OK).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FreshProcess.h"
#include "app/ChosenExperiment.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "experiment/Description.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "physics/GustForce.h"
#include "platform/core/TickCount.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/User.h"

namespace {

// A vector in screen coordinates, where y grows downwards: y = -1 points to the top.
struct Direction {
    float x, y;
    const wchar_t* words;
};

TEST(Description, EightDirectionsOnTheScreen) {
    const Direction table[] = {
        {1, 0, L"the right"},        {1, -1, L"the upper right"}, {0, -1, L"the top"},
        {-1, -1, L"the upper left"}, {-1, 0, L"the left"},        {-5.5f, 3, L"the lower left"},
        {0, 2, L"the bottom"},       {3, 2, L"the lower right"}, {2.4f, 0.9f, L"the right"},
        {0, 0, L""},
    };
    for (const Direction& d : table)
        EXPECT_EQ(DirectionWords(CVector2(d.x, d.y)), d.words) << d.x << ", " << d.y;
}

// The word of the 45 degrees around the direction, as measured by its angle.
std::wstring WordsByAngle(float x, float y) {
    static const wchar_t* const kWords[] = {L"the right", L"the upper right", L"the top",    L"the upper left",
                                            L"the left",  L"the lower left",  L"the bottom", L"the lower right"};
    // The words run counterclockwise from the right, so y is negated to make up positive.
    const double degrees = std::atan2(-double(y), double(x)) * 180.0 / 3.14159265358979323846;
    const long sector = std::lround(degrees / 45.0);
    // The sector runs from -4 to 4, and % keeps the sign, hence the + 8. For (3, 2) the angle is
    // about -33.7 degrees, the sector -1, the index 7: "the lower right". Both -4 and 4 give "the
    // left".
    return kWords[((sector % 8) + 8) % 8];
}

TEST(Description, TheWordsChangeWhereTheAngleCrossesABorder) {
    // For many floats x at lengths from tiny to huge, the floats y a few steps either side
    // of each border between two words; and the axes, with either sign of zero.
    const double lengths[] = {1e-30, 0.003, 1.0, 7.25, 1000.0, 3e7, 1e30};
    const float up = std::numeric_limits<float>::infinity();
    int checked = 0;
    for (double length : lengths) {
        for (int border = 0; border < 8; ++border) {
            const double angle = (22.5 + 45.0 * border) * 3.14159265358979323846 / 180.0;
            float x = float(length * std::cos(angle));
            for (int across = 0; across < 32; ++across, x = std::nextafter(x, up)) {
                // The border's own y for this x, negated for the screen. Going back three floats
                // and then trying seven tests three on each side of it and the rounded value
                // itself.
                float y = float(-double(x) * std::tan(angle));
                for (int i = 0; i < 3; ++i)
                    y = std::nextafter(y, -up);
                for (int step = 0; step < 7; ++step, y = std::nextafter(y, up)) {
                    EXPECT_EQ(DirectionWords(CVector2(x, y)), WordsByAngle(x, y)) << x << ", " << y;
                    ++checked;
                }
            }
        }
    }
    // Guards against a loop that quietly tests less than intended.
    EXPECT_EQ(checked, 7 * 8 * 32 * 7);
    for (float x : {0.0f, -0.0f, 2.0f, -2.0f}) {
        for (float y : {0.0f, -0.0f, 3.0f, -3.0f}) {
            // atan2 gives an angle even for two zeros, where DirectionWords returns an empty text,
            // so the two can't be compared there.
            if (x != 0.0f || y != 0.0f) {
                EXPECT_EQ(DirectionWords(CVector2(x, y)), WordsByAngle(x, y)) << x << ", " << y;
            }
        }
    }
}

// A null wind leaves out the part about wind, while a zero vector is told as "no wind".
TEST(Description, CountsAndWind) {
    const CVector2 lowerLeft(-4.5f, 3.0f);
    EXPECT_EQ(DescribeExperiment(10, 7, &lowerLeft), L"10 bodies, 7 inside; wind towards the lower left");
    const CVector2 none(0.0f, 0.0f);
    EXPECT_EQ(DescribeExperiment(1, 0, &none), L"1 body, 0 inside; no wind");
    EXPECT_EQ(DescribeExperiment(5, 5, nullptr), L"5 bodies, 5 inside");
}

TEST(Description, CountsCentresInsideTheArea) {
    CGustBody bodies[4];
    bodies[0].m_vPosition = CVector2(0.0f, 0.0f);
    bodies[1].m_vPosition = CVector2(99.5f, 49.0f);
    bodies[2].m_vPosition = CVector2(100.0f, 10.0f);  // on the right edge: outside
    bodies[3].m_vPosition = CVector2(10.0f, -0.5f);
    EXPECT_EQ(CountInside(bodies, 4, 100, 50), 2);
}

// Runs the real dialog on the headless backend. ui_ only points to the installed backend; the
// fixture does not delete it.
class DescribedDialog : public testing::Test {
protected:
    void SetUp() override {
        ui_ = &platform::headless::InstallHeadless(100000);
        nimbrel_test::StartAsFreshProcess();
    }
    // The chosen experiment and the clock outlive a test, so both are put back for the next one.
    void TearDown() override {
        SetChosenExperiment(Experiment::Gust);
        platform::UseRealClock();
    }
    const platform::headless::NativeWindow& Stage() const { return *ui_->Find(ui_->Control(IDC_STAGE)); }
    // Worked out from the bodies and the wind as they are at the call, so it belongs in a Run step
    // while the dialog is open.
    std::wstring Expected() const {
        RECT area{};
        GetClientRect(ui_->Control(IDC_STAGE), &area);
        return DescribeExperiment(kGustBodyCount,
                                  CountInside(g_pGustBodies, kGustBodyCount, area.right, area.bottom),
                                  &g_gustForce.m_vDirection);
    }

    platform::headless::HeadlessBackend* ui_ = nullptr;
};

// The checks fall at 990, 1010 and 2010 ms after OK, just before the first renewal and just after
// the first and second.
TEST_F(DescribedDialog, SilentBeforeOkThenRenewedEverySecond) {
    std::vector<std::wstring> seen;
    ui_->Run([&] {
           EXPECT_EQ(Stage().accessible.name, L"drawing area");
           EXPECT_EQ(Stage().accessible.description, L"");
       })
        .Wait(5000)
        .Run([&] { EXPECT_EQ(Stage().accessible.description, L"") << "described before OK"; })
        .PressKey(VK_RETURN)
        .Wait(990)
        .Run([&] { EXPECT_EQ(Stage().accessible.description, L"") << "renewed sooner than a second"; })
        .Wait(20)
        .Run([&] {
            EXPECT_EQ(Stage().accessible.description, Expected());
            seen.push_back(Stage().accessible.description);
        })
        .Wait(1000)
        .Run([&] { EXPECT_EQ(Stage().accessible.description, Expected()); })
        .PressKey(VK_ESCAPE);
    // The steps above are only queued; DoModal plays them.
    CSimulationDlg dlg(nullptr);
    dlg.DoModal();
    // Shows that the queued checks were reached at all.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(L"10 bodies, "), std::wstring::npos) << std::string(seen[0].begin(), seen[0].end());
}

TEST_F(DescribedDialog, AnUnchangedDescriptionIsNotToldAgain) {
    // Friction stops every body: after a while nothing changes.
    SetChosenExperiment(Experiment::Friction);
    int changes = 0;
    std::wstring settled;
    ui_->PressKey(VK_RETURN)
        .Wait(60000)
        .Run([&] {
            changes = Stage().accessibleChanges;
            settled = Stage().accessible.description;
        })
        .Wait(5000)
        .Run([&] {
            // An empty text would also stay unchanged, and prove nothing.
            EXPECT_FALSE(settled.empty());
            EXPECT_EQ(Stage().accessible.description, settled);
            // The text alone can't show a repeat, since setting the same words again leaves it
            // equal.
            EXPECT_EQ(Stage().accessibleChanges, changes) << "told again without a change";
        })
        .PressKey(VK_ESCAPE);
    CSimulationDlg dlg(nullptr);
    dlg.DoModal();
}

}  // namespace
