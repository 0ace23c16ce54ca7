#include "platform/qt/WakeTimer.h"

#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform::qt {

WakeTimer::WakeTimer(std::function<void()> rang) : rang_(std::move(rang)) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        std::uint64_t expirations = 0;
        // Read, or the descriptor stays ready and every later wait ends at once.
        if (read(fd_, &expirations, sizeof expirations) != sizeof expirations)
            return;  // re-armed after it went off, before it was seen
        armed_ = false;
        rang_();
    });
}

WakeTimer::~WakeTimer() {
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

void WakeTimer::Arm(std::chrono::steady_clock::time_point when) {
    if (fd_ < 0)
        return;
    // The steady clock is the monotonic clock; an instant on it, not a span from now, so
    // that whatever runs before the wait starts does not make the wake late.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    itimerspec spec{};
    spec.it_value.tv_sec = time_t(ns / 1000000000);
    spec.it_value.tv_nsec = long(ns % 1000000000);
    if (spec.it_value.tv_sec <= 0 && spec.it_value.tv_nsec <= 0)
        spec.it_value.tv_nsec = 1;  // zero would disarm it
    // Setting it again also forgets an expiry that was not read yet.
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    armed_ = true;
}

void WakeTimer::Disarm() {
    if (fd_ < 0 || !armed_)
        return;
    const itimerspec none{};
    timerfd_settime(fd_, 0, &none, nullptr);
    armed_ = false;
}

}  // namespace platform::qt
