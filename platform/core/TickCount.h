// The millisecond clock behind GetTickCount and the timers.
// Real runs read a monotonic clock; tests switch to a manual clock and move it by hand,
// so that a thousand ticks of the experiment take no real time.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/WinTypes.h"

// Milliseconds since the clock started, wrapping at 2^32.
DWORD GetTickCount();

namespace platform {

// Switches GetTickCount to a manual clock that reads `start` until it is advanced.
void UseManualClock(DWORD start);
// Moves the manual clock on by `ms` (wrapping at 2^32). No effect on the real clock.
void AdvanceManualClock(DWORD ms);
// Sets the manual clock to `now`.
void SetManualClock(DWORD now);
// Back to the monotonic clock.
void UseRealClock();
bool IsManualClock();

// How far tick `a` lies after tick `b`, negative when before: right across the wrap at
// 2^32, for ticks less than 2^31 ms apart.
constexpr std::int32_t TickDiff(DWORD a, DWORD b) { return static_cast<std::int32_t>(a - b); }
// Lets `ms` pass: moves the manual clock on, or sleeps on the real one.
void PassTime(DWORD ms);

// The same clock to the microsecond, for scheduling timers without rounding: the
// GetTickCount value and the microseconds since that millisecond began (always 0 on
// the manual clock, whose time is whole milliseconds).
struct PreciseTick {
    DWORD ms = 0;
    std::uint32_t us = 0;  // 0..999
};
PreciseTick PreciseTickCount();
// Microseconds from `b` to `a`, wrap-safe as TickDiff.
constexpr std::int64_t PreciseTickDiff(const PreciseTick& a, const PreciseTick& b) {
    return std::int64_t(TickDiff(a.ms, b.ms)) * 1000 + (std::int64_t(a.us) - std::int64_t(b.us));
}
constexpr PreciseTick AddMs(const PreciseTick& t, DWORD ms) { return PreciseTick{t.ms + ms, t.us}; }
// A wait of `us` on a clock of whole milliseconds: rounded up, so it never ends before
// what it waits for is due (at most 2^32 - 1 ms).
constexpr DWORD MsRoundedUp(std::int64_t us) {
    return us <= 0 ? 0 : DWORD(std::min<std::int64_t>((us + 999) / 1000, std::int64_t(0xffffffff)));
}

}  // namespace platform
