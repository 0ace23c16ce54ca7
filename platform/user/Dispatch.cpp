// A message handed to its window's procedure: sent at once, or dispatched once taken from
// the queue.
#include "platform/user/Timers.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"

using namespace platform::user;

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    return CallWindowProcW(w->proc, hwnd, message, wParam, lParam);
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    Window* w = msg->hwnd ? Find(msg->hwnd) : nullptr;
    if (msg->hwnd && !w)
        return 0;  // its window is gone
    if (msg->message == WM_TIMER) {
        if (!TimerExists(msg->hwnd, msg->wParam))
            return 0;  // killed after the message was taken
        if (msg->lParam) {
            reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
            return 0;
        }
    }
    if (!w)
        return 0;
    if (msg->message == WM_PAINT) {
        w->paintedSinceDispatch = false;
        LRESULT r = CallWindowProcW(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
        // A handler that neither painted nor changed the region would be asked forever.
        if ((w = Find(msg->hwnd)) != nullptr && !w->paintedSinceDispatch)
            ValidateRect(msg->hwnd, nullptr);
        return r;
    }
    return CallWindowProcW(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
