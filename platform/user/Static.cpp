// The "Static" class: a label, and the drawing area. Its surface keeps whatever was drawn
// into it; its own painting only validates, so nothing clears the drawing area.
#include "platform/user/WindowClass.h"

namespace platform::user {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
