#include "platform/qt/InputRelay.h"

#include <QEventLoop>

namespace platform::qt {

void InputRelay::KeyDown(HWND hwnd, UINT vk, KeyModifiers modifiers) {
    WindowInput().KeyDown(hwnd, vk, modifiers);
    Delivered();
}

void InputRelay::KeyUp(HWND hwnd, UINT vk, KeyModifiers modifiers) {
    WindowInput().KeyUp(hwnd, vk, modifiers);
    Delivered();
}

void InputRelay::TextEdited(HWND edit, const std::wstring& text) {
    WindowInput().TextEdited(edit, text);
    Delivered();
}

void InputRelay::ButtonClicked(HWND button) {
    WindowInput().ButtonClicked(button);
    Delivered();
}

void InputRelay::TrackbarMoved(HWND trackbar, int position) {
    WindowInput().TrackbarMoved(trackbar, position);
    Delivered();
}

void InputRelay::CloseRequested(HWND window) {
    WindowInput().CloseRequested(window);
    Delivered();
}

void InputRelay::Minimized(HWND window, bool minimized) {
    WindowInput().Minimized(window, minimized);
    Delivered();
}

void InputRelay::FocusChanged(HWND hwnd) {
    WindowInput().FocusChanged(hwnd);
    Delivered();
}

bool InputRelay::TakeDelivered() {
    const bool delivered = delivered_;
    delivered_ = false;
    return delivered;
}

void InputRelay::Delivered() {
    delivered_ = true;
    if (loop_)
        loop_->quit();
}

}  // namespace platform::qt
