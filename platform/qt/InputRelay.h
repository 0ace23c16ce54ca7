// The window layer's input sink as the Qt widgets see it: every call is passed on at
// once, and the wait in progress (QtBackend::WaitForEvents) ends after the Qt event that
// carried it, so that the message loop handles the input before anything else happens.
#pragma once

#include "platform/user/Backend.h"

class QEventLoop;

namespace platform::qt {

class InputRelay final : public InputSink {
public:
    void KeyDown(HWND hwnd, UINT vk, KeyModifiers modifiers) override;
    void KeyUp(HWND hwnd, UINT vk, KeyModifiers modifiers) override;
    void TextEdited(HWND edit, const std::wstring& text) override;
    void ButtonClicked(HWND button) override;
    void TrackbarMoved(HWND trackbar, int position) override;
    void CloseRequested(HWND window) override;
    void Minimized(HWND window, bool minimized) override;
    void FocusChanged(HWND hwnd) override;

    // The loop to leave when input arrives (null: none is running).
    void Watch(QEventLoop* loop) { loop_ = loop; }
    // Whether input arrived since the last call.
    bool TakeDelivered();

private:
    void Delivered();

    QEventLoop* loop_ = nullptr;
    bool delivered_ = false;
};

}  // namespace platform::qt
