// Each test starts on a fresh headless backend with the manual clock, the probe template
// registered, an empty journal and the probe application object reset.
#pragma once

#include <gtest/gtest.h>

#include "Probes.h"
#include "platform/core/TickCount.h"
#include "platform/headless/HeadlessBackend.h"

class FrameworkTest : public testing::Test {
protected:
    void SetUp() override {
        backend = &platform::headless::InstallHeadless(1000);
        probes::RegisterTemplates();
        probes::Journal().clear();
        probes::CProbeApp& app = probes::App();
        app.initInstance = nullptr;
        app.runCalled = false;
        app.m_pMainWnd = nullptr;
    }
    void TearDown() override {
        platform::ResetWindows();
        platform::UseRealClock();
    }

    platform::headless::HeadlessBackend* backend = nullptr;
};
