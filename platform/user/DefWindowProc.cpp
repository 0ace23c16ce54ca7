// The default processing of a window message.
#include <algorithm>
#include <cstring>

#include "platform/user/Painting.h"
#include "platform/user/Resources.h"
#include "platform/user/Window.h"

using namespace platform::user;

namespace {

LRESULT EraseBackground(Window& w) {
    // Controls drawn natively have nothing of their own to erase; an opaque window has
    // the dialog colour as its background.
    if (!w.overlay)
        FillSurface(w, RECT{0, 0, w.ClientWidth(), w.ClientHeight()}, kDialogColor);
    // Answers 1 for native controls too, so the background counts as erased in both cases.
    return 1;
}

LRESULT SetIcon(Window& w, WPARAM which, HICON icon) {
    // Any value other than ICON_BIG selects the small slot, and the handle that was there goes
    // back to the sender.
    HICON& slot = which == ICON_BIG ? w.bigIcon : w.smallIcon;
    HICON previous = slot;
    slot = icon;
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->SetIcon(w.hwnd, which == ICON_BIG, platform::IconGroupOf(icon));
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT SysCommand(HWND hwnd, WPARAM command) {
    // The low four bits are masked off because the platform uses them itself: 0xF063 becomes
    // 0xF060, which is SC_CLOSE.
    switch (command & 0xFFF0) {
    // Sent through the window's own procedure, not destroyed here, so a program can refuse to
    // close and a dialog can turn it into Cancel.
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;
    }
    return 0;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        // The empty BeginPaint and EndPaint pair validates the update region; without it the
        // window would still count as needing paint.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(*w);
    case WM_ICONERASEBKGND:
        // Only a minimized window is erased here; for others 0 says that nothing was done.
        return (w->style & WS_MINIMIZE) ? EraseBackground(*w) : 0;
    case WM_SETTEXT:
        // A null pointer is taken as empty text.
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        if (platform::Backend* backend = platform::CurrentBackend())
            backend->SetText(hwnd, w->text);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminator as well. For a text of 5 characters and wParam 4, n is
        // min(5, 3) = 3: three characters and the zero are written, and 3 is returned. The zero
        // check above keeps the subtraction from wrapping round.
        const std::size_t n = std::min<std::size_t>(w->text.size(), std::size_t(wParam) - 1);
        std::copy_n(w->text.data(), n, buffer);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, wParam);
    case WM_SETICON:
        return SetIcon(*w, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON:
        if (wParam == ICON_BIG)
            return reinterpret_cast<LRESULT>(w->bigIcon);
        // ICON_SMALL2 falls back to the big icon when no small one is set; ICON_SMALL reports the
        // empty slot as it is.
        if (wParam == ICON_SMALL2 && !w->smallIcon)
            return reinterpret_cast<LRESULT>(w->bigIcon);
        return reinterpret_cast<LRESULT>(w->smallIcon);
    case WM_SETFONT:
        w->font = wParam;
        return 0;
    case WM_GETFONT:
        return LRESULT(w->font);
    default:
        return 0;
    }
}
