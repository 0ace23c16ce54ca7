// The dialog class's window procedure: the dialog procedure first, then the dialog
// manager's defaults.
#include "platform/user/DefaultButton.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

using namespace platform::user;

namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON;
}

void FocusFirst(HWND dialog, Window& d) {
    // The remembered control counts only while it is still inside this dialog. Otherwise the null
    // start makes GetNextDlgTabItem begin at the first child, and with no tab stop it returns
    // null, so the focus is left alone.
    HWND target = d.dialog->lastFocus && IsChild(dialog, d.dialog->lastFocus) ? d.dialog->lastFocus
                                                                                : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        SetFocus(target);
}

LRESULT Defaults(HWND dialog, Window& d, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: {
        // The close box means Cancel, as Escape does; a disabled Cancel button refuses.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Posted, so the dialog procedure sees the command after the present message is finished.
        // A dialog with no Cancel button still gets IDCANCEL, with a null control handle.
        Post(dialog, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), WORD(BN_CLICKED)), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        const int id = CurrentDefaultId(dialog);
        // The high word tells a real id from no default: Enter in the dialog manager falls back to
        // IDOK when DC_HASDEFID is absent.
        return id ? LRESULT(MAKELPARAM(WORD(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
        d.dialog->defaultId = int(wParam);
        RefreshDefault(dialog);
        return TRUE;
    case WM_NEXTDLGCTL: {
        // lParam decides what wParam means: nonzero makes it the handle of the control to focus,
        // zero makes it a direction, where nonzero walks backwards from the present focus.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target)
            SetFocus(target);
        return 0;
    }
    case WM_SETFOCUS:
        FocusFirst(dialog, d);
        return 0;
    case WM_GETFONT:
        return LRESULT(d.dialog->font);
    case WM_INITDIALOG:
        return FALSE;
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

}  // namespace

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* d = Find(dialog);
    if (!d)
        return 0;
    if (!d->dialog)
        return DefWindowProcW(dialog, message, wParam, lParam);
    if (DLGPROC proc = d->dialog->proc) {
        // Cleared first, so a procedure that handles the message without setting a result answers
        // 0 and not what an earlier message left.
        d->dialog->msgResult = 0;
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the dialog, so the old pointer cannot be used until the
        // handle is looked up again.
        d = Find(dialog);
        if (!d)
            return 0;
        if (ReturnsDirectly(message))
            return handled;
        if (handled)
            return d->dialog->msgResult;
    }
    return Defaults(dialog, *d, message, wParam, lParam);
}
