// The dialog's default push button, which follows the focus: a push button that takes the
// focus becomes the default, and when the focus moves to any other control the dialog's
// own default (the template's, or DM_SETDEFID's) is the default again. Internal to
// platform/user.
#pragma once

#include "platform/user/Window.h"

namespace platform::user {

bool IsPushButton(const Window& w);
// Sets or clears BS_DEFPUSHBUTTON on a push button and tells the backend.
void MarkDefault(Window& button, bool isDefault);
// The focus has just moved to `focus`: restyle the push buttons of its dialog. Only records
// state and tells the backend, so it may run inside a backend's input callback.
void DefaultFollowsFocus(HWND focus);
// The dialog's own default changed (DM_SETDEFID): restyle for the present focus.
void RefreshDefault(HWND dialog);
// DM_GETDEFID's answer: the focused push button, else the dialog's own default; 0 for none.
int CurrentDefaultId(HWND dialog);

}  // namespace platform::user
