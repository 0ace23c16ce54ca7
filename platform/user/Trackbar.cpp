// The "msctls_trackbar32" class: a position in a range, 0 in 0..100 to begin with.
// The position is clamped to the range whenever either changes.
#include <algorithm>
#include <cstdint>

#include "platform/user/NativeControl.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {

void Sync(Window& w, WPARAM redraw) {
    w.trackPos = std::max(w.trackMin, std::min(w.trackPos, w.trackMax));
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->SetTrackbar(w.hwnd, w.trackMin, w.trackMax, w.trackPos);
    if (redraw)
        InvalidateRect(w.hwnd, nullptr, FALSE);
}

void Notify(HWND hwnd, WORD code, int position) {
    Window* w = Find(hwnd);
    const UINT message = w && (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(GetParent(hwnd), message, MAKEWPARAM(code, WORD(position)), reinterpret_cast<LPARAM>(hwnd));
}

// Wide, so that a step past either end of any range clamps instead of overflowing.
void MoveTo(HWND hwnd, Window& w, std::int64_t position, WORD code) {
    w.trackPos = int(std::max<std::int64_t>(w.trackMin, std::min<std::int64_t>(position, w.trackMax)));
    Sync(w, TRUE);
    const int pos = w.trackPos;
    Notify(hwnd, code, pos);
    Notify(hwnd, TB_ENDTRACK, pos);
}

}  // namespace

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    const int value = static_cast<int>(lParam);
    switch (message) {
    case WM_CREATE:
        Sync(*w, FALSE);  // the native control learns the starting range and position
        return 0;
    case TBM_GETPOS: return w->trackPos;
    case TBM_GETRANGEMIN: return w->trackMin;
    case TBM_GETRANGEMAX: return w->trackMax;
    case TBM_SETRANGEMIN:
        w->trackMin = value;
        Sync(*w, wParam);
        return 0;
    case TBM_SETRANGEMAX:
        w->trackMax = value;
        Sync(*w, wParam);
        return 0;
    case TBM_SETRANGE:
        w->trackMin = static_cast<short>(LOWORD(WPARAM(lParam)));
        w->trackMax = static_cast<short>(HIWORD(WPARAM(lParam)));
        Sync(*w, wParam);
        return 0;
    case TBM_SETPOS:
        w->trackPos = value;
        Sync(*w, wParam);
        return 0;
    case kNativeTrackbarMoved: {
        w->trackPos = value;
        Sync(*w, FALSE);
        const int pos = w->trackPos;
        Notify(hwnd, TB_THUMBPOSITION, pos);
        Notify(hwnd, TB_ENDTRACK, pos);
        return 0;
    }
    case WM_KEYDOWN: {
        // A page is a fifth of the range; Home and End go to its ends.
        const std::int64_t pos = w->trackPos;
        const std::int64_t page = (std::int64_t(w->trackMax) - w->trackMin) / 5;
        switch (wParam) {
        case VK_LEFT:
        case VK_UP: MoveTo(hwnd, *w, pos - 1, TB_LINEUP); break;
        case VK_RIGHT:
        case VK_DOWN: MoveTo(hwnd, *w, pos + 1, TB_LINEDOWN); break;
        case VK_PRIOR: MoveTo(hwnd, *w, pos - page, TB_PAGEUP); break;
        case VK_NEXT: MoveTo(hwnd, *w, pos + page, TB_PAGEDOWN); break;
        case VK_HOME: MoveTo(hwnd, *w, w->trackMin, TB_TOP); break;
        case VK_END: MoveTo(hwnd, *w, w->trackMax, TB_BOTTOM); break;
        default: break;
        }
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return NativeControlDefault(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
