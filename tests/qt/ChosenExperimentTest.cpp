// OK on the real widgets starts the experiment chosen for the program, and it draws.
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationApp.h"
#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "platform/framework/AppEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/SurfaceView.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

TEST(QtChosenExperiment, OkStartsTheChosenSetUpAndItsBodiesAreDrawn) {
    for (Experiment kind : {Experiment::Wind, Experiment::Friction, Experiment::Attractor}) {
        nimbrel_test::StartAsFreshProcess();
        // The choice has to be in place before AfxWinMain runs at the end of the loop body.
        theApp.ChooseExperiment(kind);

        const char* name = ExperimentName(kind);
        QtProgram program;
        // The steps are only lined up here and play out during Run, so the locals they capture by
        // reference must live until it returns.
        program.Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Return); })
            .Wait(kGustTimerPeriodMs)
            .Wait(kGustTimerPeriodMs)
            .Then([&] {
                EXPECT_EQ(g_pGustBodies, nullptr) << name;
                // A failed ASSERT leaves only this lambda; closing the frame is a step of its own,
                // so it stays in line.
                ASSERT_NE(g_pSetUpBodies, nullptr) << name;
                EXPECT_EQ(g_pSetUp, SetUpOf(kind)) << name;
                auto* view = static_cast<platform::qt::SurfaceView*>(
                    program.Backend().SurfaceWidgetOf(GetDlgItem(program.Dialog(), IDC_STAGE)));
                const platform::gdi::Surface& stage = *view->Surface();
                for (int i = 0; i < g_nSetUpBodies; ++i) {
                    const CSetUpBody& b = g_pSetUpBodies[i];
                    // Three pixels behind the centre, away from the arrow that runs along the force.
                    CVector2 back = b.m_vForce * -1.0f;
                    // A force of (3, 4) gives back = (-0.6, -0.8), so a body at (100, 100) is
                    // sampled at (98.2, 97.6), cut to (98, 97). With no force, Normalize still
                    // gives finite numbers, which the casts to int need.
                    back.Normalize();
                    const int x = int(b.m_vPosition.x + 3 * back.x), y = int(b.m_vPosition.y + 3 * back.y);
                    // A body near or past the edge may have its sample point off the stage, where
                    // there is no pixel to compare.
                    if (x < 0 || y < 0 || x >= stage.Width() || y >= stage.Height())
                        continue;
                    EXPECT_EQ(platform::gdi::FromArgb(stage.At(x, y)), b.m_crColor) << name << " body " << i << " at " << x << "," << y << " stage " << stage.Width() << "x" << stage.Height();
                }
            })
            .Then([&] { program.Frame()->close(); });
        program.Run([] { return AfxWinMain(); });
    }
    // theApp is global, so the loop's last choice, Attractor, would otherwise carry over into
    // later tests in this process.
    theApp.ChooseExperiment(Experiment::Gust);
}

}  // namespace
}  // namespace qt_test
