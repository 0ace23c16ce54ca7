// Starting the experiment when memory runs out half-way: the timer of the previous run
// stays set, and its ticks must find no bodies rather than destroyed or half-made ones.
#include "experiment/GustExperiment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "physics/Background.h"
#include "platform/framework/Framework.h"
#include "platform/gdi/Gdi.h"
#include "platform/core/TickCount.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/gdi/Recorder.h"

namespace {

// Array allocations of one generator pointer (a gust body's list) fail once this many
// have succeeded; negative: never.
int g_listsBeforeFailure = -1;

}  // namespace

void* operator new[](std::size_t size) {
    if (size == sizeof(CForceGenerator*) && g_listsBeforeFailure >= 0 && g_listsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(GustExperiment, AStartThatFailsLeavesNoBodiesForTheTimer) {
    platform::headless::InstallHeadless(5000);
    HWND dialog = CreateWindowExW(0, L"#32770", L"stage owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND stage = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, dialog,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kGustStageControlId)), nullptr,
                                 nullptr);
    ASSERT_NE(stage, nullptr);
    CWnd owner;
    owner.Attach(dialog);
    g_hBackgroundBrush = CreateSolidBrush(kBackgroundColor);  // as the dialog makes them
    g_hBackgroundPen = CreatePen(PS_SOLID, 1, kBackgroundColor);

    EXPECT_EQ(StartGustExperiment(owner), kGustTimerId);
    ASSERT_NE(g_pGustBodies, nullptr);

    g_listsBeforeFailure = 3;  // the fourth body's Init runs out of memory
    EXPECT_THROW(StartGustExperiment(owner), std::bad_alloc);
    g_listsBeforeFailure = -1;
    EXPECT_EQ(g_pGustBodies, nullptr);
    EXPECT_TRUE(platform::IsTimerSet(dialog, kGustTimerId)) << "the previous run's timer is still set";

    platform::gdi::StartRecording();
    GustTimerProc(dialog, WM_TIMER, kGustTimerId, GetTickCount() + 100);
    EXPECT_TRUE(platform::gdi::StopRecording().empty()) << "a tick without bodies draws nothing";

    // The next start works as ever.
    StartGustExperiment(owner);
    ASSERT_NE(g_pGustBodies, nullptr);
    GustTimerProc(dialog, WM_TIMER, kGustTimerId, GetTickCount() + 100);
    EXPECT_EQ(g_pGustBodies[0].m_dwLastTick, GetTickCount() + 100);

    owner.Detach();
    DestroyWindow(dialog);
    DeleteObject(g_hBackgroundBrush);
    DeleteObject(g_hBackgroundPen);
    platform::UseRealClock();
}
