// The window layer's side of native input: the backend reports, this records the new
// state and posts messages, so that program code runs only from the message loop.
#include "platform/user/Focus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

HWND KeyTarget(HWND hwnd) {
    if (Find(hwnd))
        return hwnd;
    if (HWND focus = GetFocus())
        return focus;
    return GetActiveWindow();
}

// Bit 30 of a key message: the key was down before (set for a release).
constexpr LPARAM kRepeatOne = 1;
constexpr LPARAM kPreviousDown = LPARAM(1) << 30;
constexpr LPARAM kTransitionUp = LPARAM(1) << 31;

class WindowInputSink final : public InputSink {
public:
    void KeyDown(HWND hwnd, UINT vk, KeyModifiers modifiers) override {
        if (HWND target = KeyTarget(hwnd))
            Post(target, modifiers.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, kRepeatOne, &modifiers);
    }
    void KeyUp(HWND hwnd, UINT vk, KeyModifiers modifiers) override {
        if (HWND target = KeyTarget(hwnd))
            Post(target, WM_KEYUP, vk, kRepeatOne | kPreviousDown | kTransitionUp, &modifiers);
    }
    void TextEdited(HWND edit, const std::wstring& text) override {
        Window* w = Find(edit);
        if (!w || w->kind != NativeKind::Edit)
            return;
        w->editedTexts.push_back(text);
        Post(edit, kNativeTextEdited, 0, 0);
    }
    void ButtonClicked(HWND button) override {
        if (Find(button))
            Post(button, BM_CLICK, 0, 0);
    }
    void TrackbarMoved(HWND trackbar, int position) override {
        if (Find(trackbar))
            Post(trackbar, kNativeTrackbarMoved, 0, LPARAM(position));
    }
    void CloseRequested(HWND window) override {
        if (Find(window))
            Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void Minimized(HWND window, bool minimized) override {
        Window* w = Find(window);
        if (!w || minimized == bool(w->style & WS_MINIMIZE))
            return;
        if (minimized)
            w->style |= WS_MINIMIZE;
        else
            w->style &= ~WS_MINIMIZE;
        InvalidateWhole(*w, true);
        Post(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
             minimized ? 0 : MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
    }
    void FocusChanged(HWND hwnd) override { FocusFromUser(hwnd); }
};

}  // namespace
}  // namespace platform::user

namespace platform {

InputSink& WindowInput() {
    static user::WindowInputSink sink;
    return sink;
}

}  // namespace platform
