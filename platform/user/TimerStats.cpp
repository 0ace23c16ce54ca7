#include "platform/user/TimerStats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::user {
namespace {

// Interpolated between the two nearest ranks, as the other programs measured report it.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double rank = p * double(values.size() - 1);
    const std::size_t low = std::size_t(rank);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - double(low));
}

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
