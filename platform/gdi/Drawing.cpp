// The drawing operations on a DC: they look up the DC's state, put themselves on the
// record and hand the figure to the rasterizer. A null or stale DC draws nothing.
#include <utility>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rasterizer.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"

namespace {

using platform::gdi::Ink;
using platform::gdi::detail::DeviceContext;
using platform::gdi::Note;

// Turns calls on a DC handle into rasterizer calls or direct pixel access. Each operation notes
// itself before checking its arguments, so failed calls are on the record too. Box figures and
// lines take their colours from the DC's selected objects through InkOf, which returns a default
// Ink for a missing or null object, while FillRect is given its brush. MoveToEx and LineTo share
// the DC's current position.
Ink InkOf(platform::HandleValue value) {
    const platform::gdi::detail::GdiObject* object = platform::gdi::detail::FindObject(value);
    if (!object || object->null)
        return {};
    return {true, object->argb};
}

// Corners may come in either order.
void Normalise(std::int64_t& a, std::int64_t& b) {
    if (a > b)
        std::swap(a, b);
}

using BoxRasterizer = void (*)(platform::gdi::Surface&, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                               Ink, Ink);

// A figure in a box, outlined with the DC's pen and filled with its brush.
BOOL DrawBoxFigure(const char* op, BoxRasterizer raster, HDC handle, int left, int top, int right, int bottom) {
    Note(op, handle, nullptr, {left, top, right, bottom});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    if (!dc)
        return FALSE;
    // Widened before any arithmetic, because the rasterizers add and double coordinates, which
    // could overflow an int.
    std::int64_t l = left, t = top, r = right, b = bottom;
    // Left 30 and right 10 become 10 and 30, so a rectangle covers columns 10 to 29. Without this
    // the rasterizers would treat the box as empty.
    Normalise(l, r);
    Normalise(t, b);
    raster(*dc->surface, l, t, r, b, InkOf(dc->pen), InkOf(dc->brush));
    return TRUE;
}

}  // namespace

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return DrawBoxFigure("Ellipse", platform::gdi::RasterEllipse, handle, left, top, right, bottom);
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return DrawBoxFigure("Rectangle", platform::gdi::RasterRectangle, handle, left, top, right, bottom);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Note("FillRect", handle, brush,
         rect ? std::initializer_list<long long>{rect->left, rect->top, rect->right, rect->bottom}
              : std::initializer_list<long long>{});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    const platform::gdi::detail::GdiObject* object = platform::gdi::detail::FindObject(platform::gdi::detail::HandleValue(brush));
    // Pens and brushes share a table, so a pen's handle is found here as well and has to be turned
    // away by kind.
    if (!dc || !rect || !object || object->kind != platform::gdi::detail::ObjectKind::Brush)
        return 0;
    // A null brush still counts as success. The corners are not put in order here, so a reversed
    // rectangle paints nothing and also returns 1.
    if (!object->null)
        platform::gdi::RasterFill(*dc->surface, rect->left, rect->top, rect->right, rect->bottom, object->argb);
    return 1;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    Note("MoveToEx", handle, nullptr, {x, y});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    if (!dc)
        return FALSE;
    // Copied out before the position is replaced; on a bad DC the caller's point is left
    // untouched.
    if (previous)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    Note("LineTo", handle, nullptr, {x, y});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    if (!dc)
        return FALSE;
    const Ink pen = InkOf(dc->pen);
    if (pen.visible)
        platform::gdi::RasterLine(*dc->surface, dc->position.x, dc->position.y, x, y, pen.argb);
    // The position moves even when the pen is invisible, so the next LineTo starts at the right
    // place: after (0, 0), lines to (10, 0) and (10, 5) form a corner.
    dc->position = POINT{x, y};
    return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    Note("GetPixel", handle, nullptr, {x, y});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    const platform::gdi::Surface& s = *dc->surface;
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height())
        return CLR_INVALID;
    const std::uint32_t argb = s.At(x, y);
    // Alpha 0 is tested first, as the colour alone could not tell a transparent pixel from a black
    // one.
    return (argb >> 24) == 0 ? CLR_INVALID : platform::gdi::FromArgb(argb);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    Note("SetPixel", handle, nullptr, {x, y, static_cast<long long>(color)});
    DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    platform::gdi::Surface& s = *dc->surface;
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height())
        return CLR_INVALID;
    s.Row(y)[x] = platform::gdi::ToArgb(color);
    // Writing through Row does not go through a rasterizer, so the change is marked here. The box
    // excludes its far edges: pixel (4, 7) gives {4, 7, 5, 8}.
    s.MarkDirty(RECT{x, y, x + 1, y + 1});
    // Clearing the top byte keeps a successful result distinct from CLR_INVALID.
    return color & 0x00FFFFFFu;
}
