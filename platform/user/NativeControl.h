// What the controls that a backend shows natively (Button, Edit, Trackbar) share.
#pragma once

#include "platform/core/WinTypes.h"

namespace platform::user {

// What a natively drawn control (Button, Edit, trackbar) does with the messages it does
// not handle itself: no background of its own, WM_PAINT clears the overlay, the rest is
// DefWindowProcW.
LRESULT NativeControlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the control's id and `code` (BN_CLICKED, EN_CHANGE) to its parent.
void NotifyParent(HWND control, WORD code);

}  // namespace platform::user
