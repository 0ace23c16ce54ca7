// A line on standard error that says how far a long headless run has come: ticks done of
// all, the rate and the time left, written over itself a few times a second and cleared at
// the end. Only when standard error is a terminal: a log or a pipe gets none of it, and
// neither does a terminal that an output is being written to.
#pragma once

#include <chrono>
#include <cstdint>

class ProgressLine {
public:
    // `toStandardOutput`: an output of the run goes to standard output.
    ProgressLine(std::uint64_t total, bool toStandardOutput);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Called every tick; looks at the clock every few.
    void Tick(std::uint64_t done) {
        if (on_ && (done & 15) == 0)
            Update(done);
    }
    // Takes the line away, for what comes after it.
    void Clear();

private:
    void Update(std::uint64_t done);

    using Clock = std::chrono::steady_clock;
    bool on_ = false;
    bool shown_ = false;
    std::uint64_t total_;
    Clock::time_point start_;
    Clock::time_point next_;
};
