// The window layer's input sink as the Qt widgets see it: every call is passed on at
// once, and the wait in progress (QtBackend::WaitForEvents) ends after the Qt event that
// carried it, so that the message loop handles the input before anything else happens.
#pragma once

#include "platform/user/Backend.h"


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
    void Placed(HWND window, const RECT& rect, bool maximized) override;
    void FocusChanged(HWND hwnd) override;

    // While a wait is watching, input wakes Qt's event dispatcher so that the wait's
    // current turn returns.
    void Watch(bool watching) { watching_ = watching; }
    // Whether input arrived since TakeDelivered was last called.
    bool Delivered() const { return delivered_; }
    bool TakeDelivered();

private:
    void Arrived();

    bool watching_ = false;
    bool delivered_ = false;
};

}  // namespace platform::qt
