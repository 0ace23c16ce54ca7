// Time spent in timer procedures, when NIMBREL_TICK_STATS=1 asks for it: each call is
// timed and on exit one line goes to stderr,
//   timer procedure: N ticks, median X us, p99 Y us
// Internal to platform/user. Without the variable nothing is timed.
#pragma once

#include <chrono>

namespace platform::user {

// Whether timing is on: the environment is read once, at the first call.
bool TimerStatsEnabled();
// Records one call that took `elapsed`.
void NoteTimerProcedure(std::chrono::steady_clock::duration elapsed);

}  // namespace platform::user
