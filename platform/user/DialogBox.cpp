// Modal dialogs: EndDialog marks the end, the modal loop notices it and destroys the window.
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

using namespace platform::user;

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* d = Find(dialog);
    if (!d || !d->dialog)
        return FALSE;
    d->dialog->ended = true;
    d->dialog->result = result;
    if (d->owner)
        EnableWindow(d->owner, TRUE);  // before the dialog hides, so the owner can take the focus
    ShowWindow(dialog, SW_HIDE);
    PostMessageW(dialog, WM_NULL, 0, 0);  // wakes a loop waiting for input
    return TRUE;
}

namespace platform {

BOOL IsDialogEnded(HWND dialog, INT_PTR* result) {
    user::Window* d = user::Find(dialog);
    if (!d || !d->dialog || !d->dialog->ended)
        return FALSE;
    if (result)
        *result = d->dialog->result;
    return TRUE;
}

}  // namespace platform

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam) {
    HWND owner = parent ? TopLevelOf(parent) : nullptr;
    // The owner gets its focus back when the dialog ends, as when the platform activates it again.
    HWND focusBefore = GetFocus();
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, owner, proc, initParam);
    if (!dialog) {
        if (disableOwner)
            EnableWindow(owner, TRUE);
        return -1;
    }
    INT_PTR result = 0;
    // A dialog without WS_VISIBLE is shown once it starts running, as the platform does.
    if (!platform::IsDialogEnded(dialog, nullptr) && !IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);
    while (IsWindow(dialog) && !platform::IsDialogEnded(dialog, &result)) {
        MSG msg;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));  // for the loop outside
            break;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    if (owner && IsWindow(focusBefore) && !GetFocus())
        SetFocus(focusBefore);
    return result;
}
