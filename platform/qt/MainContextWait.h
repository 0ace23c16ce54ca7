// One turn of Qt's event loop, run by hand on glib's main context, as glib allows for a loop
// of one's own: Qt's sources are prepared, polled, checked and dispatched as Qt itself does
// it, but the sleep ends at an instant to the microsecond.
//
// Qt's own turn counts its sleep in whole milliseconds, so a wait to the microsecond through
// it needs an alarm of its own: a timerfd to set and read on every tick, and Qt's notifier
// dispatch to end the wait. Here the poll's own timeout ends it: a tick sets one timer in the
// kernel instead of two, and makes no system call for an alarm.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QAbstractEventDispatcher;
struct _GMainContext;
struct _GPollFD;

namespace platform::qt {

class MainContextWait {
public:
    // Null when this thread's Qt loop does not run on glib's default context (Qt built
    // without glib, or QT_NO_GLIB set): the caller then waits through Qt.
    static std::unique_ptr<MainContextWait> ForMainThread();
    ~MainContextWait();

    MainContextWait(const MainContextWait&) = delete;
    MainContextWait& operator=(const MainContextWait&) = delete;

    // Dispatches what is ready, or sleeps until something is, Qt's dispatcher is woken, or
    // `deadline` passes (never, without one). True when the deadline has passed.
    bool Turn(std::optional<std::chrono::steady_clock::time_point> deadline);

private:
    MainContextWait(QAbstractEventDispatcher* dispatcher, _GMainContext* context);

    QAbstractEventDispatcher* dispatcher_;
    _GMainContext* context_;
    std::vector<_GPollFD> fds_;
};

}  // namespace platform::qt
