// What waking every 100 ms costs on this machine by itself: a thread that does nothing but
// sleep to the next 100 ms instant, N times, and prints the CPU time each wake took
// (kernel and user, as schedstat counts it for the programs compare.py measures):
//   idle_wake [wakes]   (default 50)
//   idle wake: N wakes, median X us, mean Y us of CPU
// compare.py runs it before and after the pairs: a program's CPU per tick cannot fall below
// this, and on a shared virtual machine it moves by a factor of three between hours.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Percentile.h"

namespace {

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    const long wakes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (wakes < 1) {
        std::fprintf(stderr, "usage: idle_wake [wakes]\n");
        return 2;
    }
    std::vector<double> costs;
    costs.reserve(std::size_t(wakes));
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (long i = 0; i < wakes; ++i) {
        due.tv_nsec += 100'000'000;
        if (due.tv_nsec >= 1'000'000'000) {
            due.tv_nsec -= 1'000'000'000;
            ++due.tv_sec;
        }
        const double before = ThreadMicroseconds();
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        costs.push_back(ThreadMicroseconds() - before);
    }
    double sum = 0;
    for (double c : costs)
        sum += c;
    std::printf("idle wake: %ld wakes, median %.1f us, mean %.1f us of CPU\n", wakes,
                measure::Percentile(costs, 0.5), sum / double(wakes));
    return 0;
}
