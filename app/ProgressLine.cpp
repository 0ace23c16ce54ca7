/*
 * Redraws one terminal line in place. The constructor decides whether to show it and takes the
 * start time; an update draws only once the interval has passed, and Clear erases only what was
 * drawn. Whether a line is up is noted both here and in run_cleanup, and the two change together.
 */
#include "app/ProgressLine.h"

#include <cstdio>
#include <string>

#include <unistd.h>

#include "app/OutputFile.h"
#include "app/RunCleanup.h"

namespace {

constexpr auto kInterval = std::chrono::milliseconds(250);
constexpr const char* kClear = "\r\033[K";  // to the start of the line, and erase it

// "4:05:09", "12:30" or "7 s".
std::string Duration(double seconds) {
    // Rounded to the nearest second before the form is chosen, so 59.6 gives "1:00" and not "60
    // s".
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%llu:%02llu", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%llu s", s);
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::uint64_t total, bool toStandardOutput) : total_(total) {
    on_ = ::isatty(STDERR_FILENO) == 1 && !(toStandardOutput && ::isatty(STDOUT_FILENO) == 1);
    start_ = Clock::now();
    // A run shorter than one interval shows no line.
    next_ = start_ + kInterval;
}

void ProgressLine::Update(std::uint64_t done) {
    const Clock::time_point now = Clock::now();
    if (now < next_)
        return;
    next_ = now + kInterval;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // The mean since the start: 2000 of 10000 ticks after 4 s is 500 ticks/s, with 16 s left.
    const double rate = elapsed > 0 ? double(done) / elapsed : 0;
    char line[160];
    std::snprintf(line, sizeof line, "%snimbrel: tick %llu of %llu (%.1f %%), %.0f ticks/s, %s left", kClear,
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_),
                  100.0 * double(done) / double(total_), rate,
                  rate > 0 ? Duration(double(total_ - done) / rate).c_str() : "?");
    // Marked before the write, so that Clear also erases a line written only in part.
    run_cleanup::SetLineShown(true);
    shown_ = true;
    if (WriteAll(STDERR_FILENO, line) != 0)
        on_ = false;
}

void ProgressLine::Clear() {
    if (!shown_)
        return;
    shown_ = false;
    run_cleanup::SetLineShown(false);
    [[maybe_unused]] const int err = WriteAll(STDERR_FILENO, kClear);
}
