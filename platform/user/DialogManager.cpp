// The dialog manager's keyboard: Enter presses the default button (or the focused push
// button), Escape presses Cancel, Tab and Shift+Tab walk the tab stops, the arrow keys
// walk the controls of a group unless the focused control wants them. Everything else
// is dispatched as usual.
#include <algorithm>

#include "platform/user/Window.h"

namespace {

// The control's own styles count, not its dialog's: focus is placed before the dialog shows.
bool IsTabStop(HWND hwnd) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    return (style & LONG_PTR(WS_TABSTOP)) && (style & LONG_PTR(WS_VISIBLE)) && !(style & LONG_PTR(WS_DISABLED));
}

// The direct child of `dialog` that holds `hwnd`.
HWND ControlOf(HWND dialog, HWND hwnd) {
    while (hwnd && GetParent(hwnd) != dialog)
        hwnd = GetParent(hwnd);
    return hwnd;
}

bool IsGroupMember(HWND hwnd) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    return (style & LONG_PTR(WS_VISIBLE)) && !(style & LONG_PTR(WS_DISABLED));
}

bool StartsGroup(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & LONG_PTR(WS_GROUP)) != 0; }

// An arrow key moves to the next control of the group that can take the focus: a label
// cannot, so it is passed over.
void ArrowMove(HWND dialog, HWND focus, bool previous) {
    platform::user::Window* d = platform::user::Find(dialog);
    const HWND from = ControlOf(dialog, focus);
    if (!d || !from)
        return;
    HWND candidate = from;
    // Bounded: the focused control itself may be one the walk never meets again.
    for (std::size_t k = 0; k < d->children.size(); ++k) {
        candidate = GetNextDlgGroupItem(dialog, candidate, previous ? TRUE : FALSE);
        if (!candidate || candidate == from)
            return;
        if (!(SendMessageW(candidate, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
            SetFocus(candidate);
            return;
        }
        d = platform::user::Find(dialog);  // WM_GETDLGCODE may have destroyed it
        if (!d)
            return;
    }
}

void Command(HWND dialog, int id, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)), reinterpret_cast<LPARAM>(control));
}

void Enter(HWND dialog, HWND focus, LRESULT code) {
    if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        Command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    const int id = HIWORD(WPARAM(def)) == DC_HASDEFID ? LOWORD(WPARAM(def)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    Command(dialog, id, button);
}

void Escape(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    Command(dialog, IDCANCEL, cancel);
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    platform::user::Window* d = platform::user::Find(dialog);
    if (!d)
        return nullptr;
    std::vector<HWND> order = d->children;
    if (previous)
        std::reverse(order.begin(), order.end());
    const HWND from = ControlOf(dialog, control);
    auto start = std::find(order.begin(), order.end(), from);
    const std::size_t n = order.size();
    const std::size_t first = start == order.end() ? 0 : std::size_t(start - order.begin()) + 1;
    for (std::size_t k = 0; k < n; ++k) {
        HWND candidate = order[(first + k) % n];
        if (IsTabStop(candidate))
            return candidate;
    }
    return from;  // no other tab stop: the focus stays
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    platform::user::Window* d = platform::user::Find(dialog);
    if (!d || d->children.empty())
        return nullptr;
    const std::vector<HWND>& order = d->children;
    const HWND from = ControlOf(dialog, control);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return nullptr;
    // The group runs from a WS_GROUP control (or the first control) to the next one.
    std::size_t first = std::size_t(at - order.begin());
    while (first > 0 && !StartsGroup(order[first]))
        --first;
    std::size_t end = std::size_t(at - order.begin()) + 1;
    while (end < order.size() && !StartsGroup(order[end]))
        ++end;
    const std::size_t n = end - first;
    const std::size_t index = std::size_t(at - order.begin()) - first;
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t step = previous ? n - k : k;
        HWND candidate = order[first + (index + step) % n];
        if (IsGroupMember(candidate))
            return candidate;
    }
    return from;  // alone in its group: the focus stays
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        HWND focus = msg->hwnd;
        const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (msg->wParam) {
            case VK_TAB:
                if (code & DLGC_WANTTAB)
                    break;
                if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(int(VK_SHIFT)) < 0))
                    SetFocus(next);
                return TRUE;
            case VK_RETURN:
                Enter(dialog, focus == dialog ? nullptr : focus, code);
                return TRUE;
            case VK_ESCAPE:
                Escape(dialog);
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (code & DLGC_WANTARROWS)
                    break;
                if (focus != dialog)
                    ArrowMove(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
                return TRUE;
            default:
                break;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
