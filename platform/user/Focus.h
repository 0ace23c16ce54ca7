// The keyboard focus and the key modifiers. Internal to platform/user.
#pragma once

#include "platform/user/Backend.h"
#include "platform/user/User.h"

namespace platform::user {

// Before `root` and its descendants are destroyed: the focus and the active window leave them.
void LeaveDestroyedTree(HWND root);
// The focus moved natively (the user, a screen reader, the toolkit): follow at once, notify
// through the queue.
void FocusFromUser(HWND hwnd);
void SetActive(HWND topLevel);
void SetKeyModifiers(const KeyModifiers& modifiers);
void ResetFocus();

}  // namespace platform::user
