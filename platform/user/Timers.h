// Window timers on the GetTickCount clock. Internal to platform/user.
#pragma once

#include <optional>

#include "platform/user/User.h"

namespace platform::user {

// Marks the timers whose due time has come (wrap-safe) as ready; a ready timer waits for
// its WM_TIMER and is not made ready twice.
void ExpireDueTimers(DWORD now);
// Takes the ready timer that became due first, among those the filter lets through.
bool TakeTimerMessage(HWND filter, UINT filterMin, UINT filterMax, MSG* msg, bool remove);
// Milliseconds until the next timer is due: 0 if one is ready, nullopt if none is set.
std::optional<DWORD> MsUntilNextTimer(DWORD now);
bool TimerExists(HWND hwnd, UINT_PTR id);
void RemoveTimersOf(HWND hwnd);
void ClearTimers();

}  // namespace platform::user
