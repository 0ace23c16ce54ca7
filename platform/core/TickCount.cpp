/*
 * Supplies millisecond ticks from the steady clock or from a manual counter; one shared state
 * selects the source for every caller.
 */
#include "platform/core/TickCount.h"

#include <chrono>
#include <thread>

namespace {

struct ClockState {
    bool manual = false;
    DWORD manualNow = 0;
};

// Built on first use, so constructors of globals can already ask for the time.
ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DWORD GetTickCount() {
    const ClockState& s = State();
    if (s.manual)
        return s.manualNow;
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits: the tick wraps to 0 after 2^32 ms, about 49.7 days.
    return DWORD(static_cast<std::uint64_t>(ms));
}

namespace platform {

PreciseTick PreciseTickCount() {
    const ClockState& s = State();
    if (s.manual)
        return PreciseTick{s.manualNow, 0};
    using namespace std::chrono;
    // One reading for both parts, so that they agree with each other and with GetTickCount.
    const auto us = static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    // 1234567 microseconds split into tick 1234 and remainder 567.
    return PreciseTick{DWORD(us / 1000), std::uint32_t(us % 1000)};
}

void UseManualClock(DWORD start) {
    State().manual = true;
    State().manualNow = start;
}

void AdvanceManualClock(DWORD ms) { State().manualNow += ms; }

// Shows only in manual mode, and UseManualClock replaces the value with its start.
void SetManualClock(DWORD now) { State().manualNow = now; }

void UseRealClock() { State().manual = false; }

bool IsManualClock() { return State().manual; }

// Manual time jumps ahead without sleeping.
void PassTime(DWORD ms) {
    if (State().manual)
        State().manualNow += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
