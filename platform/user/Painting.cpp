// Update regions (kept as one bounding rectangle), BeginPaint/EndPaint, UpdateWindow and
// window DCs. Surfaces keep their pixels: nothing here clears one unless a window
// procedure asks for it (WM_ERASEBKGND of a window with a background).
#include "platform/user/Painting.h"

#include <algorithm>

#include "platform/core/ContractCheck.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"

namespace platform::user {
namespace {

using platform::IntersectRects;
using platform::IsEmptyRect;
using platform::UnionRects;

RECT Client(const Window& w) { return platform::RectOfSize(w.ClientWidth(), w.ClientHeight()); }

// What is left of `region` without `cut`, as far as a rectangle can say it.
RECT Subtract(const RECT& region, const RECT& cut) {
    // Cutting 0,0,100,30 from 0,0,100,100 leaves 0,30,100,100. A cut from a corner or the middle
    // leaves no rectangle, so the whole region stays and too much is repainted, not too little.
    const RECT c = IntersectRects(region, cut);
    if (IsEmptyRect(c))
        return region;
    const bool fullWidth = c.left == region.left && c.right == region.right;
    const bool fullHeight = c.top == region.top && c.bottom == region.bottom;
    RECT r = region;
    if (fullWidth && fullHeight)
        return RECT{};
    if (fullWidth && c.top == region.top)
        r.top = c.bottom;
    else if (fullWidth && c.bottom == region.bottom)
        r.bottom = c.top;
    else if (fullHeight && c.left == region.left)
        r.left = c.right;
    else if (fullHeight && c.right == region.right)
        r.right = c.left;
    return r;
}

// Deletes a DC only if this list holds it, so a second release or a DC from elsewhere fails
// without deleting anything.
bool TakeDc(std::vector<HDC>& dcs, HDC dc) {
    auto it = std::find(dcs.begin(), dcs.end(), dc);
    if (it == dcs.end())
        return false;
    dcs.erase(it);
    platform::gdi::DeleteSurfaceDC(dc);
    return true;
}

}  // namespace

// The whole client area covers whatever was pending, so the region is replaced, not joined. An
// erase asked for earlier stays pending even if this call asks for none.
void InvalidateWhole(Window& w, bool erase) {
    w.update = Client(w);
    w.erasePending = w.erasePending || erase;
    w.paintedSinceDispatch = true;
}

bool NeedsPaint(const Window& w) { return !IsEmptyRect(w.update); }

// The window must have a surface. Clipping to the surface's own size keeps the fill inside its
// pixels.
void FillSurface(Window& w, const RECT& r, std::uint32_t argb) {
    platform::gdi::Surface& s = *w.surface;
    const RECT c = IntersectRects(r, platform::RectOfSize(s.Width(), s.Height()));
    s.FillRect(c, argb);
}

void PresentSurface(Window& w) {
    Backend* backend = CurrentBackend();
    // Without a backend the dirty area is not taken, so it is still there to present once one
    // exists.
    if (backend && w.surface && w.surface->HasDirty()) {
        const platform::DirtyRegion dirty = w.surface->TakeDirtyArea();
        backend->Present(w.hwnd, *w.surface, dirty);
    }
}

void PresentDirtySurfaces() {
    // Presenting hands rectangles to the backend and changes no window.
    AnyWindow([](Window& w) {
        PresentSurface(w);
        // False keeps the search going, so that the remaining windows are visited too.
        return false;
    });
}

// DCs from GetDC and those made for painting sit in separate lists, which is how the two kinds of
// leftover are told apart.
void ReleaseLeftoverDcs(Window& w) {
    for (HDC dc : w.dcs) {
        ReportContractBreak("a window was destroyed while a DC from GetDC was not released");
        platform::gdi::DeleteSurfaceDC(dc);
    }
    for (HDC dc : w.paintDcs) {
        ReportContractBreak("a window was destroyed between BeginPaint and EndPaint");
        platform::gdi::DeleteSurfaceDC(dc);
    }
    w.dcs.clear();
    w.paintDcs.clear();
}

void RepaintOverlay(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    // BeginPaint may send WM_ERASEBKGND, whose handler can destroy the window, so it is looked up
    // again. For an unknown window `ps` stays unset, but then this lookup fails too and nothing
    // reads it.
    if (Window* w = Find(hwnd); w && w->overlay)
        FillSurface(*w, ps.rcPaint, 0);
    EndPaint(hwnd, &ps);
}

}  // namespace platform::user

using namespace platform::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        for (HWND top : TopLevel())
            InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // Clipped to the client area first: a rectangle wholly outside succeeds but leaves both the
    // region and the erase flag alone.
    const RECT r = rect ? IntersectRects(*rect, Client(*w)) : Client(*w);
    if (IsEmptyRect(r))
        return TRUE;
    // The region is one bounding rectangle: 0,0,10,10 joined with 50,50,60,60 becomes 0,0,60,60,
    // including the gap between them.
    w->update = UnionRects(w->update, r);
    w->erasePending = w->erasePending || erase;
    w->paintedSinceDispatch = true;
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    w->update = rect ? Subtract(w->update, *rect) : RECT{};
    // The erase request covers the whole region, so it is dropped only when nothing is left to
    // paint.
    if (IsEmptyRect(w->update))
        w->erasePending = false;
    w->paintedSinceDispatch = true;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    const bool pending = NeedsPaint(*w);
    if (rect)
        *rect = pending ? w->update : RECT{};
    if (pending && erase && w->erasePending) {
        // Cleared before sending, so that a handler which comes back here or calls BeginPaint does
        // not start a second erase.
        w->erasePending = false;
        HDC dc = platform::gdi::CreateSurfaceDC(w->surface.get());
        w->paintDcs.push_back(dc);
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // The handler may have destroyed the window, and `w` would then dangle; its DC list is
        // touched only if the window is found again.
        if ((w = Find(hwnd)) != nullptr)
            TakeDc(w->paintDcs, dc);
    }
    return pending ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = Find(hwnd);
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    paint->rcPaint = w->update;
    const bool erase = w->erasePending;
    // The region is copied to the caller and emptied before WM_ERASEBKGND goes out. Whatever the
    // handler invalidates then survives as a new paint request; clearing afterwards would lose it.
    w->update = RECT{};
    w->erasePending = false;
    w->paintedSinceDispatch = true;
    HDC dc = platform::gdi::CreateSurfaceDC(w->surface.get());
    w->paintDcs.push_back(dc);
    paint->hdc = dc;
    platform::gdi::Note("BeginPaint", dc, hwnd, {});
    if (erase)
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    Window* w = Find(hwnd);
    if (!w || !paint)
        return FALSE;
    platform::gdi::Note("EndPaint", paint->hdc, hwnd, {});
    return TakeDc(w->paintDcs, paint->hdc) ? TRUE : FALSE;
}

// WM_PAINT is sent straight to the window procedure, ahead of anything queued, and the result is
// presented at once without waiting for the message loop.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    platform::gdi::Note("UpdateWindow", nullptr, hwnd, {});
    if (NeedsPaint(*w))
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    if ((w = Find(hwnd)) != nullptr)
        PresentSurface(*w);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;  // no screen DC: Nimbrel draws only into its windows
    // The DC stays listed with the window until ReleaseDC. One still held when the window is
    // destroyed is reported as a contract break.
    HDC dc = platform::gdi::CreateSurfaceDC(w->surface.get());
    w->dcs.push_back(dc);
    platform::gdi::Note("GetDC", dc, hwnd, {});
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    platform::gdi::Note("ReleaseDC", dc, hwnd, {});
    // Looks only among DCs from GetDC, so one from BeginPaint gives 0 here and has to go through
    // EndPaint.
    return TakeDc(w->dcs, dc) ? 1 : 0;
}
