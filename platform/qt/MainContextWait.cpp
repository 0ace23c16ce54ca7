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

void MainContextWait::Turn(std::optional<std::chrono::steady_clock::time_point> deadline) {
    // What Qt's own turn says around its sleep: Qt's X11 and Wayland plugins send their
    // buffered requests on the first, and take in what the display sent on both.
    emit dispatcher_->aboutToBlock();
    if (!g_main_context_acquire(context_)) {
        // Another thread runs this context (nothing of ours does that): let Qt wait.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return;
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

    // The nearer of Qt's next timer and the deadline; neither means sleep until woken.
    std::optional<std::chrono::nanoseconds> sleep;
    if (timeoutMs >= 0)
        sleep = std::chrono::milliseconds(timeoutMs);
    if (deadline) {
        const auto left = std::max(*deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
        sleep = sleep ? std::min<std::chrono::nanoseconds>(*sleep, left) : std::chrono::nanoseconds(left);
    }
    timespec span{};
    if (sleep) {
        span.tv_sec = std::time_t(sleep->count() / 1000000000);
        span.tv_nsec = long(sleep->count() % 1000000000);
    }
    if (ppoll(reinterpret_cast<pollfd*>(fds_.data()), nfds_t(count), sleep ? &span : nullptr, nullptr) < 0)
        for (gint i = 0; i < count; ++i)
            fds_[std::size_t(i)].revents = 0;  // a signal ended the sleep: nothing is known ready

    if (g_main_context_check(context_, priority, fds_.data(), count))
        g_main_context_dispatch(context_);
    g_main_context_release(context_);
    emit dispatcher_->awake();
}

}  // namespace platform::qt
