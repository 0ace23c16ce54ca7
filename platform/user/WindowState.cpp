// Visibility, size, enabled state, text and the window longs.
#include <algorithm>

#include "platform/core/Rect.h"
#include "platform/user/Focus.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"

using namespace platform::user;
using platform::CurrentBackend;
using platform::NativeShow;

// Returns whether the window's own WS_VISIBLE bit was set before the call, not success; a stale
// handle also gives FALSE. The style is changed first, then the backend is told, then focus,
// activation and messages follow, so handlers already see the new state.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool wasIconic = (w->style & WS_MINIMIZE) != 0;
    NativeShow show = NativeShow::Normal;
    switch (command) {
    case SW_HIDE:
        w->style &= ~WS_VISIBLE;
        show = NativeShow::Hidden;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        w->style |= WS_VISIBLE | WS_MINIMIZE;
        w->style &= ~WS_MAXIMIZE;
        show = NativeShow::Minimized;
        break;
    case SW_SHOWMAXIMIZED:
        w->style |= WS_VISIBLE | WS_MAXIMIZE;
        w->style &= ~WS_MINIMIZE;
        show = NativeShow::Maximized;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        w->style |= WS_VISIBLE;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    default:  // SW_SHOW and the like keep the minimised or maximised state
        w->style |= WS_VISIBLE;
        if (w->style & WS_MINIMIZE)
            show = NativeShow::Minimized;
        else if (w->style & WS_MAXIMIZE)
            show = NativeShow::Maximized;
        break;
    }
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->ShowWindow(hwnd, show);
    if (show == NativeShow::Hidden) {
        // Focus may not stay inside a hidden window, whether on the window itself or on any
        // descendant.
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(nullptr);
        return wasVisible;
    }
    if (!w->parent)
        SetActive(hwnd);
    InvalidateWhole(*w, true);
    const bool iconic = (w->style & WS_MINIMIZE) != 0;
    // Compared with the state saved before the switch, so showing an already minimised window
    // again sends no WM_SIZE. Minimising reports size 0; coming back reports the client size.
    if (iconic != wasIconic) {
        SendMessageW(hwnd, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                     iconic ? 0 : MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
    }
    return wasVisible;
}

// Unlike the result of ShowWindow, this also needs every ancestor to be visible.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && IsVisibleTree(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before, so FALSE covers both an enabled window and a
// stale handle.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing to change: enabling an enabled window compares true with !FALSE and returns here,
    // without a second WM_ENABLE. Enabling a disabled one compares true with !TRUE and goes on.
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->EnableWindow(hwnd, enable != FALSE);
    if (!enable && GetFocus() == hwnd)
        SetFocus(nullptr);
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    const RECT rect = platform::RectFromPositionAndSize(x, y, width, height);
    // Taken back from the rectangle, so that the size test below compares the values that are
    // actually stored.
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    // Both tests need the old rectangle, so they come before it is overwritten.
    const bool resized = width != w->Width() || height != w->Height();
    const bool moved = x != w->rect.left || y != w->rect.top;
    w->rect = rect;
    // The surface has the client size, without scroll bars. An overlay is cleared to 0, so the
    // native control beneath shows through; others get the opaque dialog colour.
    if (resized)
        w->surface->Resize(w->ClientWidth(), w->ClientHeight(), w->overlay ? 0u : kDialogColor);
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->MoveWindow(hwnd, w->rect);
    // Coordinates are packed into 16 bits each: x = -5 travels as 0xFFFB, and the receiver must
    // sign-extend it.
    if (moved)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(x), WORD(y)));
    // The WM_MOVE handler may have destroyed the window, so the handle is checked before the
    // record is read again.
    if (resized && IsWindow(hwnd))
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
    // Looked up anew, because the handlers above may have ended the window; the move still counts
    // as done and returns TRUE.
    if (repaint && (w = Find(hwnd)) != nullptr)
        InvalidateWhole(*w, true);
    return TRUE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd))
        return FALSE;
    // The text goes through the window's procedure, which decides what to do with it. Null is sent
    // as an empty string, so handlers needn't expect a null pointer from here.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    // Terminated first, so that a stale handle leaves the caller an empty string rather than old
    // contents.
    buffer[0] = 0;
    if (!IsWindow(hwnd))
        return 0;
    return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    return IsWindow(hwnd) ? int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

namespace {

// Finds the storage behind an index, shared by the getter and the setter so that both accept the
// same ones. Null means there is none. The pointer goes into the window's record and must not
// outlive it.
LONG_PTR* Slot(Window& w, int index) {
    switch (index) {
    case GWLP_USERDATA: return &w.userData;
    default: break;
    }
    if (index < 0)
        return nullptr;
    // For a dialog only these two offsets lead to storage; its extra bytes are not reached through
    // here.
    if (w.dialog) {
        switch (index) {
        case DWLP_MSGRESULT: return &w.dialog->msgResult;
        case DWLP_USER: return &w.dialog->user;
        default: return nullptr;
        }
    }
    // The index is a byte offset. With 8-byte slots and two of them, 8 gives slot 1, 12 is refused
    // as misaligned and 16 as past the end.
    const std::size_t slot = std::size_t(index) / sizeof(LONG_PTR);
    if (std::size_t(index) % sizeof(LONG_PTR) != 0 || slot >= w.extra.size())
        return nullptr;
    return &w.extra[slot];
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    // Only a dialog has a procedure here; for other windows the same number is an ordinary offset
    // into the extra bytes, left to Slot.
    case DWLP_DLGPROC:
        if (w->dialog)
            return reinterpret_cast<LONG_PTR>(w->dialog->proc);
        break;
    default: break;
    }
    LONG_PTR* slot = Slot(*w, index);
    // An index without storage reads as 0, the same as a slot that holds 0.
    return slot ? *slot : 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    // Read before any write, since the old value is the result.
    LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused and the current one stays, as messages need something to
        // call.
        if (!value)
            return 0;
        w->proc = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_ID: w->id = int(value); return previous;
    // Replaces the whole word, including the visible, disabled and minimised bits, without telling
    // the backend or sending messages. To change one bit, start from the value read.
    case GWL_STYLE: w->style = DWORD(value); return previous;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); return previous;
    case DWLP_DLGPROC:
        if (w->dialog) {
            w->dialog->proc = reinterpret_cast<DLGPROC>(value);
            return previous;
        }
        break;
    default: break;
    }
    LONG_PTR* slot = Slot(*w, index);
    if (!slot)
        return 0;
    *slot = value;
    return previous;
}
