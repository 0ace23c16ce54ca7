// The window layer's record of one window, and the table that hands out HWNDs for them.
// Internal to platform/user: callers above see only HWND values.
//
// A Window* stays valid only until the next call that can run a window procedure: a
// handler may destroy any window. Look the HWND up again after every SendMessage.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Backend.h"
#include "platform/user/User.h"
#include "platform/gdi/Surface.h"

namespace platform::user {

struct WindowClass;

// Dialog background and the starting colour of an opaque surface (a Static, the drawing
// area): the standard light grey of dialogs.
constexpr std::uint32_t kDialogColor = 0xFFF0F0F0u;

struct DialogState {
    DLGPROC proc = nullptr;
    LONG_PTR msgResult = 0;  // DWLP_MSGRESULT
    LONG_PTR user = 0;       // DWLP_USER
    SIZE baseUnits{6, 13};
    WPARAM font = 0;
    int defaultId = IDOK;
    HWND lastFocus = nullptr;  // given the focus back when the dialog regains it
    bool ended = false;
    INT_PTR result = 0;
};

struct Window {
    HWND hwnd = nullptr;
    const WindowClass* windowClass = nullptr;
    NativeKind kind = NativeKind::Custom;
    WNDPROC proc = nullptr;
    DWORD style = 0;  // WS_VISIBLE, WS_DISABLED, WS_MINIMIZE and WS_MAXIMIZE carry the live state
    DWORD exStyle = 0;
    RECT rect{};                  // parent's client coordinates; screen for a top-level window
    HWND parent = nullptr;        // WS_CHILD windows only
    HWND owner = nullptr;         // top-level windows only
    std::vector<HWND> children;   // creation order: z-order and tab order of a dialog
    int id = 0;
    std::wstring text;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;  // cbWndExtra, in LONG_PTR slots
    bool destroying = false;

    RECT update{};  // pending update region, as its bounding rectangle
    bool erasePending = false;
    bool paintedSinceDispatch = false;

    std::unique_ptr<platform::gdi::Surface> surface;
    bool overlay = false;
    std::vector<HDC> dcs;       // from GetDC, not yet released
    std::vector<HDC> paintDcs;  // from BeginPaint, not yet ended

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    WPARAM font = 0;

    // Controls.
    int trackMin = 0;
    int trackMax = 100;
    int trackPos = 0;
    bool spacePressed = false;
    std::deque<std::wstring> editedTexts;  // typed by the user, waiting for their message

    std::unique_ptr<DialogState> dialog;
    AccessibleInfo accessible;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    // What the scroll bars of a top-level window leave of it, at its top left.
    int ClientWidth() const {
        return std::max(0, Width() - (!parent && (style & WS_VSCROLL) ? kScrollBarExtent : 0));
    }
    int ClientHeight() const {
        return std::max(0, Height() - (!parent && (style & WS_HSCROLL) ? kScrollBarExtent : 0));
    }
};

// Private messages by which native input reaches a control's procedure.
constexpr UINT kNativeTextEdited = 0x0390;
constexpr UINT kNativeTrackbarMoved = 0x0391;

// The per-process quota of live windows; CreateWindowEx fails beyond it.
constexpr std::size_t kWindowQuota = 10000;

Window* Find(HWND hwnd);
// Null when the quota is used up; the window is then freed.
HWND Insert(std::unique_ptr<Window> window);
std::unique_ptr<Window> Erase(HWND hwnd);
// Top-level windows in creation order.
std::vector<HWND>& TopLevel();
// Calls f(window) for every live window, parents before their children, until f returns
// true; returns whether it did. It walks the tree in place, building no list: the message
// loop asks twice a turn. f must not create or destroy windows.
template <typename F>
bool AnyWindow(F&& f);
HWND ToHwnd(HandleValue value);

bool IsVisibleTree(const Window& w);  // it and every ancestor visible
HWND TopLevelOf(HWND hwnd);

namespace detail {
template <typename F>
bool AnyInTree(HWND hwnd, F& f) {
    Window* w = Find(hwnd);
    if (!w)
        return false;
    if (f(*w))
        return true;
    for (HWND child : w->children)
        if (AnyInTree(child, f))
            return true;
    return false;
}
}  // namespace detail

template <typename F>
bool AnyWindow(F&& f) {
    for (HWND top : TopLevel())
        if (detail::AnyInTree(top, f))
            return true;
    return false;
}

}  // namespace platform::user

namespace platform::user {

// CreateWindowExW with a hook that fills in the record before WM_CREATE is sent (a
// dialog's state, so that its procedure sees WM_CREATE already).
HWND CreateWindowWith(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                      int height, HWND parentOrOwner, HMENU menuOrId, HINSTANCE instance, void* param,
                      const std::function<void(Window&)>& prepare);

}  // namespace platform::user
