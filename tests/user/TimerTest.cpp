#include <string>
#include <vector>

#include "WindowTest.h"

namespace nimbrel_test {
namespace {

std::vector<DWORD> g_ticks;
int g_stopAfter = 0;

void RecordTick(HWND, UINT message, UINT_PTR, DWORD tick) {
    EXPECT_EQ(message, WM_TIMER);
    g_ticks.push_back(tick);
    if (int(g_ticks.size()) == g_stopAfter)
        PostQuitMessage(0);
}

class TimerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_ticks.clear();
        window = MakeWindow();
        Pump();  // the first paint
    }
    void RunUntilTicks(int n) {
        g_stopAfter = n;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0))
            DispatchMessageW(&msg);
    }
    HWND window = nullptr;
};

struct RestartCase {
    DWORD clockStart;
};

class TimerRestartTest : public TimerTest, public ::testing::WithParamInterface<RestartCase> {};

// Setting the timer again 60 ms into its period starts the period anew, on either side
// of the clock's wrap at 2^32.
TEST_P(TimerRestartTest, SettingAgainRestartsThePeriod) {
    const DWORD start = GetParam().clockStart;
    platform::SetManualClock(start);
    ASSERT_EQ(SetTimer(window, 1, 100, RecordTick), 1u);
    platform::AdvanceManualClock(60);
    ASSERT_EQ(SetTimer(window, 1, 100, RecordTick), 1u);
    RunUntilTicks(3);
    EXPECT_EQ(g_ticks, (std::vector<DWORD>{start + 160, start + 260, start + 360}));
}

INSTANTIATE_TEST_SUITE_P(Clock, TimerRestartTest,
                         ::testing::Values(RestartCase{1000}, RestartCase{0xFFFFFFC0u}, RestartCase{0xFFFFFF00u}),
                         [](const ::testing::TestParamInfo<RestartCase>& p) {
                             return "Start" + std::to_string(p.param.clockStart);
                         });

TEST_F(TimerTest, AtMostOneMessageWaitsPerTimer) {
    SetTimer(window, 1, 100, RecordTick);
    platform::AdvanceManualClock(1000);  // ten periods late
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // The next one is a full period after the late one, not a burst of the missed ones.
    platform::AdvanceManualClock(99);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    platform::AdvanceManualClock(1);
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TimerTest, ComesAfterPostedMessagesAndPaint) {
    SetTimer(window, 1, 100, RecordTick);
    platform::AdvanceManualClock(100);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER + 5, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 5, WM_PAINT, WM_TIMER}));
}

TEST_F(TimerTest, ProcedureGetsTheTickOfDispatch) {
    SetTimer(window, 7, 100, RecordTick);
    platform::AdvanceManualClock(100);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    platform::AdvanceManualClock(7);
    DispatchMessageW(&msg);
    EXPECT_EQ(g_ticks, (std::vector<DWORD>{kClockStart + 107}));
}

TEST_F(TimerTest, WithoutProcedureTheWindowGetsWmTimer) {
    SetTimer(window, 3, 50, nullptr);
    platform::AdvanceManualClock(50);
    Pump();
    ASSERT_EQ(MessagesOf(window, {WM_TIMER}).size(), 1u);
    EXPECT_EQ(Log().back().wParam, 3u);
}

TEST_F(TimerTest, DiesWithItsWindow) {
    SetTimer(window, 1, 100, RecordTick);
    platform::AdvanceManualClock(100);
    MSG taken;
    ASSERT_TRUE(PeekMessageW(&taken, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(window);
    DispatchMessageW(&taken);  // taken before the window went: dropped
    platform::AdvanceManualClock(1000);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(g_ticks.empty());
    EXPECT_EQ(SetTimer(window, 1, 100, RecordTick), 0u);
}

TEST_F(TimerTest, KilledTimerTicksNoMore) {
    SetTimer(window, 1, 100, RecordTick);
    platform::AdvanceManualClock(100);
    MSG taken;
    ASSERT_TRUE(PeekMessageW(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    DispatchMessageW(&taken);
    EXPECT_TRUE(g_ticks.empty());
}

// A thousand ticks in virtual time: the loop waits by moving the manual clock.
TEST_F(TimerTest, ThousandTicksRunInVirtualTime) {
    SetTimer(window, 1, 100, RecordTick);
    RunUntilTicks(1000);
    ASSERT_EQ(g_ticks.size(), 1000u);
    EXPECT_EQ(g_ticks.back(), kClockStart + 100000);
}

}  // namespace
}  // namespace nimbrel_test
