// The "Edit" class. The native control owns editing; this keeps the text and tells the
// parent EN_CHANGE after every change. A change repaints the control, which clears its
// overlay before EN_CHANGE is sent: what a handler draws then stays until the next change
// or the control's next WM_PAINT.
#include "platform/core/Rect.h"
#include "platform/user/NativeControl.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {

void Changed(HWND hwnd) {
    if (Window* w = Find(hwnd))
        FillSurface(*w, platform::RectOfSize(w->Width(), w->Height()), 0);
    NotifyParent(hwnd, WORD(EN_CHANGE));
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        DefWindowProcW(hwnd, message, wParam, lParam);
        Changed(hwnd);
        return TRUE;
    case kNativeTextEdited:
        if (w->editedTexts.empty())
            return 0;
        w->text = std::move(w->editedTexts.front());  // the native control shows it already
        w->editedTexts.pop_front();
        Changed(hwnd);
        return 0;
    default:
        return NativeControlDefault(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
