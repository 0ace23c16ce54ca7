// The "Button" class: push buttons that tell their parent BN_CLICKED.
#include "platform/user/NativeControl.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {


void Click(HWND hwnd) {
    if (!IsWindowEnabled(hwnd))
        return;
    NotifyParent(hwnd, WORD(BN_CLICKED));
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_GETDLGCODE: {
        const DWORD type = w->style & BS_TYPEMASK;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    case BM_CLICK:
        Click(hwnd);
        return 0;
    // Space clicks on release, as a button does, so a held key clicks once.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            w->spacePressed = true;
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && w->spacePressed) {
            w->spacePressed = false;
            Click(hwnd);
        }
        return 0;
    case WM_KILLFOCUS:
        w->spacePressed = false;
        return 0;
    default:
        return NativeControlDefault(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
