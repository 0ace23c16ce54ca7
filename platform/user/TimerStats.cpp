#include "platform/user/TimerStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/Percentile.h"

namespace platform::user {
namespace {

// Prints when the program ends (static destruction), after the last tick.
struct Stats {
    std::vector<double> microseconds;
    Stats() { microseconds.reserve(4096); }
    ~Stats() {
        if (microseconds.empty())
            return;
        std::fprintf(stderr, "timer procedure: %zu ticks, median %.1f us, p99 %.1f us\n", microseconds.size(),
                     Percentile(microseconds, 0.5), Percentile(microseconds, 0.99));
    }
};

Stats& TheStats() {
    static Stats stats;
    return stats;
}

}  // namespace

bool TimerStatsEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("NIMBREL_TICK_STATS");
        if (!value || std::strcmp(value, "1") != 0)
            return false;
        TheStats();  // built now, so it is destroyed after everything built later
        return true;
    }();
    return enabled;
}

void NoteTimerProcedure(std::chrono::steady_clock::duration elapsed) {
    TheStats().microseconds.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
}

}  // namespace platform::user
