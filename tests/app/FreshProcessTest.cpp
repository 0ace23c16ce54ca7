// What the tests and the program's fuzz target put back between runs of the program.
#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "platform/gdi/LiveCounts.h"

namespace {

TEST(FreshProcess, NoBodiesAndTheGustAsMadeWithItsOwnPenAndBrush) {
    g_pGustBodies = new CGustBody[kGustBodyCount];
    g_pSetUpBodies = new CSetUpBody[3];
    g_nSetUpBodies = 3;
    g_gustForce.m_nCalls = 44;
    g_gustForce.m_vDirection = CVector2(-5.5f, 3.67f);
    const HPEN pen = g_gustForce.m_hPen;
    const HBRUSH brush = g_gustForce.m_hBrush;
    const platform::gdi::LiveCounts before = platform::gdi::CountLive();

    nimbrel_test::StartAsFreshProcess();

    EXPECT_EQ(g_pGustBodies, nullptr);
    EXPECT_EQ(g_pSetUpBodies, nullptr);
    EXPECT_EQ(g_nSetUpBodies, 0);
    // The pen and brush it has had since start-up, still alive, and none made or lost.
    EXPECT_EQ(g_gustForce.m_hPen, pen);
    EXPECT_EQ(g_gustForce.m_hBrush, brush);
    const platform::gdi::LiveCounts after = platform::gdi::CountLive();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
    const CGustForce made;
    EXPECT_EQ(g_gustForce.m_nCalls, made.m_nCalls);
    EXPECT_EQ(g_gustForce.m_vDirection.x, made.m_vDirection.x);
    EXPECT_EQ(g_gustForce.m_vDirection.y, made.m_vDirection.y);
    EXPECT_EQ(g_gustForce.m_fStrength, made.m_fStrength);
}

}  // namespace
