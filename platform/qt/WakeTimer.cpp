#include "platform/qt/WakeTimer.h"

#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include <QSocketNotifier>
#include <QTimer>

namespace platform::qt {

WakeTimer::WakeTimer(std::function<void()> rang) : rang_(std::move(rang)) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        fallback_ = std::make_unique<QTimer>();
        fallback_->setTimerType(Qt::PreciseTimer);
        fallback_->setSingleShot(true);
        QObject::connect(fallback_.get(), &QTimer::timeout, fallback_.get(), [this] {
            armed_ = false;
            rang_();
        });
        return;
    }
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
    fallback_.reset();
    if (fd_ >= 0)
        close(fd_);
}

void WakeTimer::Arm(std::chrono::steady_clock::time_point when) {
    armed_ = true;
    if (fallback_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
        fallback_->start(int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX)));
        return;
    }
    // The steady clock is the monotonic clock; an instant on it, not a span from now, so
    // that whatever runs before the wait starts does not make the wake late.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    itimerspec due{};
    due.it_value.tv_sec = time_t(ns / 1000000000);
    due.it_value.tv_nsec = long(ns % 1000000000);
    if (due.it_value.tv_sec <= 0 && due.it_value.tv_nsec <= 0)
        due.it_value.tv_nsec = 1;  // zero would disarm it
    // Setting it again also forgets an expiry that was not read yet.
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &due, nullptr);
}

void WakeTimer::Disarm() {
    if (!armed_)
        return;
    armed_ = false;
    if (fallback_) {
        fallback_->stop();
        return;
    }
    const itimerspec none{};
    timerfd_settime(fd_, 0, &none, nullptr);
}

}  // namespace platform::qt
