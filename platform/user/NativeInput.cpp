// The window layer's side of native input: the backend reports, this records the new
// state and posts messages, so that program code runs only from the message loop.
#include "platform/user/Focus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

// Falls back to the focus window and then the active one when the backend names no known window.
// The result can still be null, and the key is then dropped.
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
// Together the three parts give a release the low 32 bits 0xC0000001: repeat count 1, previously
// down, now going up.
constexpr LPARAM kTransitionUp = LPARAM(1) << 31;

// Reports can refer to windows already destroyed, so handlers look the window up before they touch
// or post to it.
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
        // The text waits in the window and the message is only a signal, one for each text, so no
        // pointer to a string travels through the queue.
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
        // A report that matches the recorded style changes nothing, which keeps repeated reports
        // from posting further WM_SIZE messages.
        if (!w || minimized == bool(w->style & WS_MINIMIZE))
            return;
        if (minimized)
            w->style |= WS_MINIMIZE;
        else
            w->style &= ~WS_MINIMIZE;
        InvalidateWhole(*w, true);
        // The maximised bit survives minimising, so such a window comes back as SIZE_MAXIMIZED. A
        // client area of 640 by 480 is sent as 0x01E00280, height in the high word.
        const WPARAM kind = minimized ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        PostLatest(window, WM_SIZE, kind, minimized ? 0 : MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
    }
    void Placed(HWND window, const RECT& rect, bool maximized) override {
        Window* w = Find(window);
        if (!w || w->parent)
            return;
        // All three comparisons need the old rectangle and style, so they must come before the
        // assignments below.
        const bool moved = rect.left != w->rect.left || rect.top != w->rect.top;
        const bool resized =
            rect.right - rect.left != w->Width() || rect.bottom - rect.top != w->Height();
        const bool stateChanged = maximized != bool(w->style & WS_MAXIMIZE);
        if (!moved && !resized && !stateChanged)
            return;
        w->rect = rect;
        if (maximized)
            w->style |= WS_MAXIMIZE;
        else
            w->style &= ~WS_MAXIMIZE;
        // The surface follows the new size before any message is posted, so a handler of WM_SIZE
        // already draws at that size. An overlay is filled with transparent 0, other surfaces with
        // the dialog colour.
        if (resized)
            w->surface->Resize(w->ClientWidth(), w->ClientHeight(), w->overlay ? 0u : kDialogColor);
        // Coordinates left of or above the origin are cut to 16 bits: -10 travels as 0xFFF6, and
        // the reader has to sign-extend it.
        if (moved)
            PostLatest(window, WM_MOVE, 0, MAKELPARAM(WORD(rect.left), WORD(rect.top)));
        // A minimised window reports its size when it is restored.
        if ((resized || stateChanged) && !(w->style & WS_MINIMIZE)) {
            InvalidateWhole(*w, true);
            PostLatest(window, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                       MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
        }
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
