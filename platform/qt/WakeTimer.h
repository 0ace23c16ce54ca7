// A one-shot alarm to the microsecond, which Qt's event loop waits on like any other input.
//
// Qt's timers count whole milliseconds and may fire up to one late, so a 100 ms tick would
// need an early wake and a second, short sleep to land on its instant. A timerfd on the
// monotonic clock, watched by a socket notifier, wakes the loop once, at the instant.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace platform::qt {

class WakeTimer {
public:
    // `rang` is called from Qt's event loop when an alarm set by Arm goes off.
    explicit WakeTimer(std::function<void()> rang);
    ~WakeTimer();

    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // Goes off at `when` (at once if that has passed), replacing any alarm set before (one
    // that went off unseen is forgotten).
    void Arm(std::chrono::steady_clock::time_point when);
    void Disarm();

private:
    int fd_ = -1;
    bool armed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Only when the system gives no timerfd: Qt's own timer, a millisecond late at worst.
    std::unique_ptr<QTimer> fallback_;
    std::function<void()> rang_;
};

}  // namespace platform::qt
