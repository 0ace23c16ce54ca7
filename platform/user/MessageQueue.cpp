/*
 * Decides which message the program's loop receives next. Post and PostLatest fill one shared
 * queue, and GetMessageW and PeekMessageW both search through Take, which also turns a pending
 * quit, a window needing paint or a ready timer into a message. When Take finds nothing, changed
 * surfaces are presented and Wait gives the backend a chance to report input, which the input sink
 * posts here for the next search. GetMessageW repeats this until it has a message, while
 * PeekMessageW tries once more at most.
 */
#include "platform/user/MessageQueue.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/core/ContractCheck.h"
#include "platform/core/TickCount.h"
#include "platform/user/Focus.h"
#include "platform/user/Painting.h"
#include "platform/user/Timers.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

struct Queued {
    MSG msg;
    bool hasModifiers = false;
    KeyModifiers modifiers;
};

// WM_QUIT from PostQuitMessage is a flag beside the queue, not an entry in it, so messages posted
// after the quit still come out first.
struct Queue {
    std::deque<Queued> posted;
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Both bounds are inclusive, and 0 with 0 lets everything through.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool ForFilter(HWND hwnd, HWND filter) { return !filter || hwnd == filter || IsChild(filter, hwnd); }

// The platform's order: posted messages, then WM_QUIT, then WM_PAINT, then WM_TIMER.
bool Take(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    // TakeTimerMessage sees only timers marked ready, so due ones have to be marked before the
    // search.
    ExpireDueTimers(platform::PreciseTickCount());
    Queue& q = TheQueue();
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        // Messages whose window is gone are discarded while searching, whether or not they match
        // the filter. A null window marks a message for the thread, which stays.
        if (it->msg.hwnd && !Find(it->msg.hwnd)) {
            it = q.posted.erase(it);
            continue;
        }
        if (ForFilter(it->msg.hwnd, filter) && InRange(it->msg.message, filterMin, filterMax)) {
            *msg = it->msg;
            if (remove) {
                // Key state changes only when the message is really taken; a peek that leaves it
                // queued must not alter what GetKeyState answers.
                if (it->hasModifiers)
                    SetKeyModifiers(it->modifiers);
                q.posted.erase(it);
            }
            return true;
        }
        ++it;
    }
    // Only the message range is tested here: a quit is reported whichever window the caller
    // filters for.
    if (q.quit && InRange(WM_QUIT, filterMin, filterMax)) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(q.quitCode);
        msg->time = GetTickCount();
        if (remove)
            q.quit = false;
        return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        const bool found = AnyWindow([&](const Window& w) {
            // Nothing is removed for WM_PAINT, even with `remove` set. The message is made anew on
            // each search until BeginPaint or ValidateRect empties the window's update region.
            if (!NeedsPaint(w) || !IsVisibleTree(w) || !ForFilter(w.hwnd, filter))
                return false;
            *msg = MSG{};
            msg->hwnd = w.hwnd;
            msg->message = WM_PAINT;
            msg->time = GetTickCount();
            return true;
        });
        if (found)
            return true;
    }
    return TakeTimerMessage(filter, filterMin, filterMax, msg, remove);
}

// Waits through the backend; without one no input can come, so only time passes.
platform::WaitResult Wait(std::optional<std::int64_t> timeoutUs) {
    if (platform::Backend* backend = platform::CurrentBackend())
        return backend->WaitForEvents(timeoutUs);
    if (!timeoutUs)
        return platform::WaitResult::NothingToWaitFor;
    platform::PassTime(platform::MsRoundedUp(*timeoutUs));
    return platform::WaitResult::Timeout;
}

}  // namespace

// The time is that of posting, not of delivery. Modifiers are copied into the entry, so the
// caller's pointer need only last for this call.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const KeyModifiers* modifiers) {
    Queued q;
    q.msg.hwnd = hwnd;
    q.msg.message = message;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
    q.msg.time = GetTickCount();
    if (modifiers) {
        q.hasModifiers = true;
        q.modifiers = *modifiers;
    }
    TheQueue().posted.push_back(q);
}

// The new message goes to the back and does not inherit the old one's place: move A, key, move B
// is delivered as key, move B.
void PostLatest(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& posted = TheQueue().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [&](const Queued& q) { return q.msg.hwnd == hwnd && q.msg.message == message; }),
                 posted.end());
    Post(hwnd, message, wParam, lParam);
}

void DropMessagesOf(HWND hwnd) {
    auto& posted = TheQueue().posted;
    for (auto it = posted.begin(); it != posted.end();)
        it = it->msg.hwnd == hwnd ? posted.erase(it) : it + 1;
}

// Also forgets a pending quit and its exit code.
void ClearQueue() { TheQueue() = Queue{}; }

}  // namespace platform::user

using namespace platform::user;

// A null window is accepted and queues a message for the thread itself.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Find(hwnd))
        return FALSE;
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

// Of several calls before the quit is taken, the last exit code wins.
void PostQuitMessage(int exitCode) {
    TheQueue().quit = true;
    TheQueue().quitCode = exitCode;
}

// Gives -1 for a null `msg`, so a loop that tests only for nonzero would not stop on it.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return -1;
    for (;;) {
        if (Take(msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        // Drawing must reach the backend before a wait that may last long, or it would stay unseen
        // until the next message.
        PresentDirtySurfaces();
        const auto waitUs = UsUntilNextTimer(platform::PreciseTickCount());
        // A timer already due (or ready but filtered out) gives 0: no wait, never a negative one.
        const auto wait = waitUs ? std::optional<std::int64_t>(std::max<std::int64_t>(*waitUs, 0)) : std::nullopt;
        // Nothing could ever end this wait, so the loop is told to quit with exit code 0 and does
        // not hang.
        if (Wait(wait) == platform::WaitResult::NothingToWaitFor) {
            platform::ReportContractBreak(
                "GetMessage would wait forever: no input can arrive and no timer is set");
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
    }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg)
        return FALSE;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (Take(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    // Let the backend deliver what has already arrived, without waiting.
    PresentDirtySurfaces();
    // A timeout of 0 makes this a poll. Reported input may have been posted through the sink, so
    // the queue is searched once more.
    if (Wait(std::int64_t(0)) == platform::WaitResult::Input)
        return Take(msg, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
    return FALSE;
}

// Characters reach an Edit through its native control, so no WM_CHAR is made here.
BOOL TranslateMessage(const MSG*) { return FALSE; }
