/*
 * Gives backend-drawn controls their shared fallback: erasing is answered with 1, so BeginPaint
 * leaves nothing for the program to erase, and notifications are sent, not posted, so the parent
 * has handled them on return.
 */
#include "platform/user/NativeControl.h"

#include "platform/user/Painting.h"
#include "platform/user/User.h"

namespace platform::user {

LRESULT NativeControlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        RepaintOverlay(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void NotifyParent(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

}  // namespace platform::user
