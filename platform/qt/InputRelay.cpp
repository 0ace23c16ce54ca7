/*
 * Forwards each input call to the sink WindowInput() returns, then records through Arrived that
 * something was delivered. The record stays until TakeDelivered clears it, and while Watch is on
 * Qt's event dispatcher is interrupted too.
 */
#include "platform/qt/InputRelay.h"

#include <QAbstractEventDispatcher>

namespace platform::qt {

void InputRelay::KeyDown(HWND hwnd, UINT vk, KeyModifiers modifiers) {
    WindowInput().KeyDown(hwnd, vk, modifiers);
    Arrived();
}

void InputRelay::KeyUp(HWND hwnd, UINT vk, KeyModifiers modifiers) {
    WindowInput().KeyUp(hwnd, vk, modifiers);
    Arrived();
}

void InputRelay::TextEdited(HWND edit, const std::wstring& text) {
    WindowInput().TextEdited(edit, text);
    Arrived();
}

void InputRelay::ButtonClicked(HWND button) {
    WindowInput().ButtonClicked(button);
    Arrived();
}

void InputRelay::TrackbarMoved(HWND trackbar, int position) {
    WindowInput().TrackbarMoved(trackbar, position);
    Arrived();
}

void InputRelay::CloseRequested(HWND window) {
    WindowInput().CloseRequested(window);
    Arrived();
}

void InputRelay::Minimized(HWND window, bool minimized) {
    WindowInput().Minimized(window, minimized);
    Arrived();
}

void InputRelay::Placed(HWND window, const RECT& rect, bool maximized) {
    WindowInput().Placed(window, rect, maximized);
    Arrived();
}

void InputRelay::FocusChanged(HWND hwnd) {
    WindowInput().FocusChanged(hwnd);
    Arrived();
}

// Several inputs between two calls count as one: the first call returns true, the next false.
bool InputRelay::TakeDelivered() {
    const bool delivered = delivered_;
    delivered_ = false;
    return delivered;
}

// Must follow the forwarded call, so that the window layer has the input before the wait is woken.
// The flag is set even when nothing is watching.
void InputRelay::Arrived() {
    delivered_ = true;
    if (watching_)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->interrupt();
}

}  // namespace platform::qt
