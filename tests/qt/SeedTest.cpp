// A seed given to the program draws the same bodies on the real widgets, run after run.
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "QtProgram.h"
#include "app/RandomSeed.h"
#include "app/Resource.h"
#include "experiment/GustExperiment.h"
#include "platform/framework/AppEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/SurfaceView.h"
#include "platform/user/User.h"
#include "platform/gdi/Surface.h"

namespace qt_test {
namespace {

// Copies of what one run showed, taken while its window is still up, so that runs can be compared
// after their programs have ended.
struct Drawn {
    std::vector<std::uint32_t> stage;  // the drawing area as shown after three ticks
    std::vector<COLORREF> colours;
    std::vector<float> radii;
};

// The whole program with `seed`, started as a fresh process would be.
Drawn RunWithSeed(std::uint32_t seed) {
    nimbrel_test::StartAsFreshProcess();
    SetRandomSeed(seed);

    // Declared before the program, whose steps hold references to it.
    Drawn drawn;
    QtProgram program;
    // Return on the IDOK button starts the experiment. Each wait is a step of its own, so the
    // program handles the timer due after one period before the clock moves on again.
    program.Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Return); })
        .Wait(kGustTimerPeriodMs)
        .Wait(kGustTimerPeriodMs)
        .Wait(kGustTimerPeriodMs)
        .Then([&] {
            // A failure here leaves only this step: the closing step still runs, and the result
            // stays empty.
            ASSERT_NE(g_pGustBodies, nullptr);
            auto* view = static_cast<platform::qt::SurfaceView*>(
                program.Backend().SurfaceWidgetOf(GetDlgItem(program.Dialog(), IDC_STAGE)));
            const platform::gdi::Surface& stage = *view->Surface();
            for (int y = 0; y < stage.Height(); ++y)
                drawn.stage.insert(drawn.stage.end(), stage.Row(y), stage.Row(y) + stage.Width());
            for (int i = 0; i < kGustBodyCount; ++i) {
                drawn.colours.push_back(g_pGustBodies[i].m_crColor);
                drawn.radii.push_back(g_pGustBodies[i].m_fRadius);
            }
        })
        .Then([&] { program.Frame()->close(); });
    program.Run([] { return AfxWinMain(); });
    // Takes the seed away again, so that it does not carry over into later tests in this process.
    SetRandomSeed(std::nullopt);
    return drawn;
}

TEST(QtSeed, TheSameSeedDrawsTheSameBodiesAndAnotherSeedOthers) {
    const Drawn first = RunWithSeed(424242);
    const Drawn second = RunWithSeed(424242);
    const Drawn other = RunWithSeed(424243);
    // Two empty results would compare equal, so the first run must have drawn something before
    // equality means anything.
    ASSERT_EQ(first.colours.size(), std::size_t(kGustBodyCount));
    ASSERT_FALSE(first.stage.empty());
    EXPECT_EQ(first.colours, second.colours);
    EXPECT_EQ(first.radii, second.radii);
    EXPECT_TRUE(first.stage == second.stage) << "the drawing area differs between two runs with one seed";
    EXPECT_NE(first.colours, other.colours);
    // Compared inside EXPECT_FALSE, so a failure does not print whole pixel vectors.
    EXPECT_FALSE(first.stage == other.stage);
}

}  // namespace
}  // namespace qt_test
