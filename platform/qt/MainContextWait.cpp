#include "platform/qt/MainContextWait.h"

#include <cstddef>
#include <ctime>

#include <poll.h>

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <glib.h>

namespace platform::qt {

// glib's poll on Unix is poll(2) on these very records.
static_assert(sizeof(GPollFD) == sizeof(pollfd) && offsetof(GPollFD, fd) == offsetof(pollfd, fd) &&
              offsetof(GPollFD, events) == offsetof(pollfd, events) &&
              offsetof(GPollFD, revents) == offsetof(pollfd, revents));

std::unique_ptr<MainContextWait> MainContextWait::ForMainThread() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QCoreApplication* application = QCoreApplication::instance();
    // Qt's glib loop runs the main thread on the default context, other threads on their own.
    if (!dispatcher || !application || QThread::currentThread() != application->thread() ||
        !dispatcher->inherits("QEventDispatcherGlib"))
        return nullptr;
    return std::unique_ptr<MainContextWait>(new MainContextWait(dispatcher, g_main_context_default()));
}

MainContextWait::MainContextWait(QAbstractEventDispatcher* dispatcher, GMainContext* context)
    : dispatcher_(dispatcher), context_(context), fds_(16) {}

MainContextWait::~MainContextWait() = default;

bool MainContextWait::Turn(std::optional<std::chrono::steady_clock::time_point> deadline) {
    // What Qt's own turn says around its sleep: Qt's X11 and Wayland plugins send their
    // buffered requests on the first, and take in what the display sent on both.
    emit dispatcher_->aboutToBlock();
    if (!g_main_context_acquire(context_)) {
        // Another thread runs this context (nothing of ours does that): let Qt wait.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return deadline && std::chrono::steady_clock::now() >= *deadline;
    }
    gint priority = 0;
    g_main_context_prepare(context_, &priority);
    gint timeoutMs = -1;
    gint count = 0;
    for (;;) {
        count = g_main_context_query(context_, priority, &timeoutMs, fds_.data(), gint(fds_.size()));
        if (std::size_t(count) <= fds_.size())
            break;
        fds_.resize(std::size_t(count));
    }

    // The nearer of Qt's next timer, in glib's whole milliseconds, and the deadline.
    std::optional<std::chrono::nanoseconds> sleep;
    if (timeoutMs >= 0)
        sleep = std::chrono::milliseconds(timeoutMs);
    bool toDeadline = false;
    bool due = false;  // the deadline had passed before the poll
    if (deadline) {
        const std::chrono::nanoseconds left =
            std::max(*deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
        due = left.count() == 0;
        toDeadline = !sleep || left <= *sleep;
        if (toDeadline)
            sleep = left;
    }
    timespec span{};
    if (sleep) {
        span.tv_sec = std::time_t(sleep->count() / 1000000000);
        span.tv_nsec = long(sleep->count() % 1000000000);
    }
    const int ready = ppoll(reinterpret_cast<pollfd*>(fds_.data()), nfds_t(count), sleep ? &span : nullptr, nullptr);
    if (ready < 0)
        for (GPollFD& fd : fds_)
            fd.revents = 0;  // a signal ended the sleep: nothing is known ready

    if (g_main_context_check(context_, priority, fds_.data(), count))
        g_main_context_dispatch(context_);
    g_main_context_release(context_);
    emit dispatcher_->awake();
    // A poll that timed out has slept its whole span, and the span ran to the deadline. One
    // that something ended first reads no clock again: the next turn finds the time.
    return due || (toDeadline && ready == 0);
}

}  // namespace platform::qt
