// Images onto a surface: the window layer draws icons with this.
#include <algorithm>
#include <cstdint>

#include "platform/core/Rect.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// Draws a caller's block of premultiplied pixels onto the surface behind a DC. The target box is
// cut to the surface first, so the loops visit just visible pixels, and the cut box is marked
// dirty afterwards. A bad DC, null pixels or a negative size fails, while a box wholly outside the
// surface succeeds without drawing.
BOOL BlitArgb(HDC handle, int x, int y, int width, int height, const std::uint32_t* pixels) {
    detail::DeviceContext* dc = detail::FindDC(handle);
    if (!dc || !pixels || width < 0 || height < 0)
        return FALSE;
    Surface& s = *dc->surface;
    const RECT clip = IntersectRects(RectFromPositionAndSize(x, y, width, height), RectOfSize(s.Width(), s.Height()));
    if (IsEmptyRect(clip))
        return TRUE;
    const std::int64_t x0 = clip.left, y0 = clip.top, x1 = clip.right, y1 = clip.bottom;
    for (std::int64_t row = y0; row < y1; ++row) {
        // The source keeps its full row width whatever was cut: with x = -3, x0 is 0 and each row
        // starts three pixels in.
        const std::uint32_t* from = pixels + (row - y) * width + (x0 - x);
        std::uint32_t* to = s.Row(static_cast<int>(row)) + x0;
        for (std::int64_t i = 0; i < x1 - x0; ++i) {
            const std::uint32_t src = from[i];
            const std::uint32_t alpha = src >> 24;
            if (alpha == 255) {
                to[i] = src;
            } else if (alpha != 0) {
                // Premultiplied source over destination, per channel.
                const std::uint32_t dst = to[i];
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const std::uint32_t d = (dst >> shift) & 0xFF;
                    // Adding 127 rounds to nearest: channel 128 at alpha 128 over 255 gives 128 +
                    // 127 = 255.
                    const std::uint32_t c = ((src >> shift) & 0xFF) + (d * (255 - alpha) + 127) / 255;
                    // The cap stops a channel larger than its alpha from spilling into the next
                    // one.
                    out |= std::min<std::uint32_t>(c, 255) << shift;
                }
                to[i] = out;
            }
        }
    }
    s.MarkDirty(clip);
    return TRUE;
}

}  // namespace platform::gdi
