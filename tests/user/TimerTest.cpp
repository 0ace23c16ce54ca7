/*
 * Drives window timers on a manual clock, so the tests can compare exact tick values instead of
 * allowing for jitter. RecordTick, called through DispatchMessageW, appends the tick it is handed
 * to g_ticks and posts the quit message once g_stopAfter ticks are in, which ends the loop in
 * RunUntilTicks. Tests about ordering or dropped messages take messages out by hand with
 * PeekMessageW instead. The TimerDue tests need no window and check the due-time arithmetic
 * directly.
 */
#include <string>
#include <vector>

#include "WindowTest.h"
#include "platform/core/TickCount.h"
#include "platform/user/Timers.h"

namespace nimbrel_test {
namespace {

std::vector<DWORD> g_ticks;
int g_stopAfter = 0;

void RecordTick(HWND, UINT message, UINT_PTR, DWORD tick) {
    EXPECT_EQ(message, WM_TIMER);
    g_ticks.push_back(tick);
    // Compares for equality, so the quit is posted once, at exactly the wanted count; g_ticks must
    // hold fewer entries than that when a run begins.
    if (int(g_ticks.size()) == g_stopAfter)
        PostQuitMessage(0);
}

class TimerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_ticks.clear();
        window = MakeWindow();
        // A paint left waiting would come out ahead of WM_TIMER and be taken for the timer's
        // message in the tests that peek by hand.
        Pump();  // the first paint
    }
    void RunUntilTicks(int n) {
        g_stopAfter = n;
        MSG msg;
        // GetMessageW returns 0 for WM_QUIT, so the quit posted by RecordTick ends the loop.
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
    // With 0xFFFFFFC0 the clock stands 64 ms before the wrap: the second SetTimer comes at
    // 0xFFFFFFFC and the first tick at 0x60, past it. With 0xFFFFFF00 the first tick is still
    // before the wrap, at 0xFFFFFFA0, and the second lands at 4. The expected values wrap the same
    // way, being DWORD sums.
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
    // The timer was due at 1100 and the clock now reads 2000, so the next tick is expected at
    // 2100: nothing at 2099, a message one millisecond later.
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
    // The timer is already due before the paint and the posted message exist, so the expected
    // order comes from priority, not from age.
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER + 5, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // Dispatching is what validates the window; without it WM_PAINT would stay pending and the
        // loop would not end.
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
    // The message is taken at 1100 but dispatched at 1107, and the procedure must see 1107.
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
    // The message still names RecordTick, so an empty g_ticks shows that dispatch checks the
    // window before calling it.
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
    // Killing the timer also disarms a message that has already left the queue.
    DispatchMessageW(&taken);
    EXPECT_TRUE(g_ticks.empty());
}

// A thousand ticks in virtual time: the loop waits by moving the manual clock.
TEST_F(TimerTest, ThousandTicksRunInVirtualTime) {
    SetTimer(window, 1, 100, RecordTick);
    RunUntilTicks(1000);
    ASSERT_EQ(g_ticks.size(), 1000u);
    // The first tick is at 1100 and the thousandth at 101000.
    EXPECT_EQ(g_ticks.back(), kClockStart + 100000);
}

// Every one of a thousand ticks comes exactly one period after the one before: no
// rounding creeps in and the phase never drifts.
TEST_F(TimerTest, ThousandTicksComeExactlyOnePeriodApart) {
    SetTimer(window, 1, 100, RecordTick);
    RunUntilTicks(1000);
    ASSERT_EQ(g_ticks.size(), 1000u);
    EXPECT_EQ(g_ticks.front(), kClockStart + 100);
    for (std::size_t i = 1; i < g_ticks.size(); ++i)
        ASSERT_EQ(platform::TickDiff(g_ticks[i], g_ticks[i - 1]), 100) << "tick " << i;
}

struct DueCase {
    const char* what;
    platform::PreciseTick due;
    DWORD period;
    platform::PreciseTick now;
    platform::PreciseTick next;
};

// The next due instant keeps the microseconds of the first, across the wrap at 2^32,
// and restarts from now only once a whole period has been missed.
TEST(TimerDue, NextDueKeepsThePhaseToTheMicrosecond) {
    // A whole period is 100000 microseconds. At {1100, 249} the timer is 99999 late, so due plus
    // period still holds; at {1100, 250} it is 100000 late and the next instant is now plus
    // period. In the last case 0xFFFFFFF0 is 16 ms before the wrap, so 100 ms later is 84, or
    // 0x54.
    const DueCase cases[] = {
        {"on time", {1000, 250}, 100, {1000, 250}, {1100, 250}},
        {"a little late keeps the phase", {1000, 250}, 100, {1003, 900}, {1100, 250}},
        {"late by a whole period but for a microsecond", {1000, 250}, 100, {1100, 249}, {1100, 250}},
        {"late by a whole period starts afresh", {1000, 250}, 100, {1100, 250}, {1200, 250}},
        {"far behind starts afresh from now", {1000, 250}, 100, {1734, 12}, {1834, 12}},
        {"across the wrap", {0xFFFFFFF0u, 999}, 100, {0xFFFFFFF5u, 0}, {0x54u, 999}},
    };
    for (const DueCase& c : cases) {
        const platform::PreciseTick next = platform::user::NextDue(c.due, c.period, c.now);
        EXPECT_EQ(next.ms, c.next.ms) << c.what;
        EXPECT_EQ(next.us, c.next.us) << c.what;
    }
}

TEST(TimerDue, PreciseDifferenceIsInMicrosecondsAcrossTheWrap) {
    EXPECT_EQ(platform::PreciseTickDiff({5, 100}, {4, 900}), 200);
    EXPECT_EQ(platform::PreciseTickDiff({4, 900}, {5, 100}), -200);
    // From 0xFFFFFFFF to 2 is 3 ms across the wrap, less the 999 microseconds already gone: 3000 -
    // 999 = 2001.
    EXPECT_EQ(platform::PreciseTickDiff({2, 0}, {0xFFFFFFFFu, 999}), 2001);
}

}  // namespace
}  // namespace nimbrel_test
