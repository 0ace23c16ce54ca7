// Window timers on the GetTickCount clock, scheduled to the microsecond so that their
// ticks keep the period exactly. Internal to platform/user.
#pragma once

#include <optional>

#include "platform/core/TickCount.h"
#include "platform/user/User.h"

namespace platform::user {

using platform::PreciseTick;

// The due time after `due` for a timer of `period` ms that became ready at `now`: one
// period on, keeping its phase, unless that too has passed (the loop fell a whole period
// behind), when it starts afresh from `now` rather than firing a burst.
PreciseTick NextDue(const PreciseTick& due, DWORD period, const PreciseTick& now);
// Marks the timers whose due time has come (wrap-safe) as ready; a ready timer waits for
// its WM_TIMER and is not made ready twice.
void ExpireDueTimers(const PreciseTick& now);
// Takes the ready timer that became due first, among those the filter lets through.
bool TakeTimerMessage(HWND filter, UINT filterMin, UINT filterMax, MSG* msg, bool remove);
// Microseconds until the next timer is due: 0 if one is ready, nullopt if none is set.
std::optional<std::int64_t> UsUntilNextTimer(const PreciseTick& now);
bool TimerExists(HWND hwnd, UINT_PTR id);
void RemoveTimersOf(HWND hwnd);
void ClearTimers();

}  // namespace platform::user
