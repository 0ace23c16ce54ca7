// Boxes: rectangles and plain fills. Rows are clipped here, columns by the span writer.
#include "platform/gdi/Rasterizer.h"

#include <algorithm>

#include "platform/gdi/SpanWriter.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// Paints boxes row by row, passing each row to a SpanWriter as a span with inclusive ends. Right
// and bottom are exclusive, hence the right - 1. Rows are cut to the surface before the loop, so a
// very tall box costs no more than its visible rows. RasterRectangle hands over to RasterFill when
// there is no visible pen.
void RasterFill(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                std::uint32_t argb) {
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(bottom, s.Height());
    if (right <= left || y0 >= y1)
        return;
    detail::SpanWriter out(s);
    for (std::int64_t y = y0; y < y1; ++y)
        out.Span(y, left, right - 1, argb);
}

void RasterRectangle(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     Ink pen, Ink brush) {
    if (right <= left || bottom <= top)
        return;
    if (!pen.visible) {
        if (brush.visible)
            RasterFill(s, left, top, right, bottom, brush.argb);
        return;
    }
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(bottom, s.Height());
    if (y0 >= y1)
        return;
    detail::SpanWriter out(s);
    for (std::int64_t y = y0; y < y1; ++y) {
        // Compared with the uncut edges: a box with top = -5 gets no outline along row 0.
        if (y == top || y == bottom - 1) {
            out.Span(y, left, right - 1, pen.argb);
            continue;
        }
        out.Span(y, left, left, pen.argb);
        // For a box from 10 to 12 this span is 11..10, which is empty, since both columns belong
        // to the outline.
        if (brush.visible)
            out.Span(y, left + 1, right - 2, brush.argb);
        out.Span(y, right - 1, right - 1, pen.argb);
    }
}

}  // namespace platform::gdi
