/*
 * Keeps the timers of windows and of the thread and turns due ones into WM_TIMER messages. A timer
 * passes through two states: ExpireDueTimers marks it ready and sets its next due time, then
 * TakeTimerMessage delivers it and clears the mark. The message loop must expire before it takes,
 * and it uses UsUntilNextTimer to limit how long it sleeps. All of this works on one shared list.
 */
#include "platform/user/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/core/TickCount.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

using platform::AddMs;
using platform::PreciseTick;
using platform::PreciseTickDiff;

// The platform's limits on a timer's period.
constexpr UINT kMinimumPeriod = 10;
constexpr UINT kMaximumPeriod = 0x7FFFFFFF;
// Ids of timers without a window start here, clear of the small ids windows use.
constexpr UINT_PTR kFirstThreadTimerId = 0x7000;

// `ready` is a flag and not a count, so a timer has at most one tick waiting however long the
// program is busy.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC proc = nullptr;
    PreciseTick due;
    bool ready = false;
    PreciseTick readySince;  // the due time it became ready at, for fair order
};

struct TimerList {
    std::vector<Timer> timers;
    UINT_PTR nextThreadId = kFirstThreadTimerId;
};

TimerList& List() {
    static TimerList list;
    return list;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

}  // namespace

// Keeps to the original rhythm unless a whole period was missed. With due 100 and period 20, now
// 105 gives 120, but now 150 gives 170: missed ticks are skipped, not made up in a burst.
PreciseTick NextDue(const PreciseTick& due, DWORD period, const PreciseTick& now) {
    const PreciseTick next = AddMs(due, period);
    return PreciseTickDiff(now, next) >= 0 ? AddMs(now, period) : next;
}

void ExpireDueTimers(const PreciseTick& now) {
    for (Timer& t : List().timers) {
        // A tick not yet taken holds the timer still: neither its due time nor its place in the
        // order moves.
        if (t.ready || PreciseTickDiff(now, t.due) < 0)
            continue;
        t.ready = true;
        // Must be saved before `due` is moved on, since TakeTimerMessage orders by the time the
        // tick was due.
        t.readySince = t.due;
        t.due = NextDue(t.due, t.period, now);
    }
}

bool TakeTimerMessage(HWND filter, UINT filterMin, UINT filterMax, MSG* msg, bool remove) {
    if (!InRange(WM_TIMER, filterMin, filterMax))
        return false;
    Timer* best = nullptr;
    for (Timer& t : List().timers) {
        if (!t.ready || (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)))
            continue;
        // The tick that has waited longest goes first, so a fast timer cannot starve a slow one.
        // Equal times keep list order.
        if (!best || PreciseTickDiff(t.readySince, best->readySince) < 0)
            best = &t;
    }
    if (!best)
        return false;
    *msg = MSG{};
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    msg->time = GetTickCount();
    if (remove)
        best->ready = false;
    return true;
}

// No timers at all gives nullopt, which lets the caller wait without limit; a ready or overdue
// timer gives 0.
std::optional<std::int64_t> UsUntilNextTimer(const PreciseTick& now) {
    std::optional<std::int64_t> soonest;
    for (const Timer& t : List().timers) {
        const std::int64_t wait = t.ready ? 0 : std::max<std::int64_t>(PreciseTickDiff(t.due, now), 0);
        if (!soonest || wait < *soonest)
            soonest = wait;
    }
    return soonest;
}

bool TimerExists(HWND hwnd, UINT_PTR id) {
    const auto& timers = List().timers;
    return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

void RemoveTimersOf(HWND hwnd) {
    auto& timers = List().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

// Thread timer ids start again from their first value as well.
void ClearTimers() { List() = TimerList{}; }

}  // namespace platform::user

using namespace platform::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !Find(hwnd))
        return 0;
    TimerList& list = List();
    if (!hwnd) {
        // A timer without a window gets an id of its own unless it names one it has.
        if (!TimerExists(nullptr, id))
            id = list.nextThreadId++;
    }
    // A request of 0 ms becomes 10 ms, so a timer cannot be due continuously.
    const UINT period = std::clamp(elapseMs, kMinimumPeriod, kMaximumPeriod);
    Timer* timer = nullptr;
    for (Timer& t : list.timers)
        if (t.hwnd == hwnd && t.id == id)
            timer = &t;
    if (!timer) {
        list.timers.push_back(Timer{});
        // Taken after push_back, which may move the whole list and would invalidate an earlier
        // pointer.
        timer = &list.timers.back();
        timer->hwnd = hwnd;
        timer->id = id;
    }
    // Setting a timer that exists restarts its period and drops a tick not yet taken.
    timer->period = period;
    timer->proc = proc;
    timer->due = AddMs(platform::PreciseTickCount(), period);
    timer->ready = false;
    // A window's timer with id 0 returns 1 but is stored under 0, and 0 is what KillTimer must be
    // given.
    return id ? id : 1;  // nonzero on success, as callers test
}

// A tick that was ready but not yet taken disappears with the timer, since the mark lives in the
// entry itself.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    if (!TimerExists(hwnd, id))
        return FALSE;
    auto& timers = List().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
                 timers.end());
    return TRUE;
}

bool platform::IsTimerSet(HWND hwnd, UINT_PTR id) { return platform::user::TimerExists(hwnd, id); }
