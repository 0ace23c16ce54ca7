// Lines by Bresenham's rule (Rasterizer.h). The visible range of steps is found first
// in wide arithmetic, and the error term is started there, so a line from far outside
// costs only its visible pixels and keeps exactly the pixels of the unclipped line.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/Rasterizer.h"
#include "platform/gdi/SpanWriter.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {
namespace {

// Products of a step count (< 2^32) and a distance (< 2^34) need more than 64 bits.
__extension__ typedef __int128 Wide;

// Smallest step i >= 0 whose minor offset floor((2*i*minor + n) / (2*n)) reaches k.
Wide FirstStepReaching(std::int64_t k, std::int64_t minor, std::int64_t n) {
    if (k <= 0)
        return 0;
    const Wide num = Wide(2 * k - 1) * n;
    const Wide den = Wide(2) * minor;
    return (num + den - 1) / den;
}

}  // namespace

void RasterLine(Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                std::uint32_t argb) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t n = xMajor ? adx : ady;
    const std::int64_t minor = xMajor ? ady : adx;
    if (n == 0)
        return;

    // Major axis a, minor axis b.
    const std::int64_t a0 = xMajor ? x0 : y0;
    const std::int64_t b0 = xMajor ? y0 : x0;
    const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t aSize = xMajor ? s.Width() : s.Height();
    const std::int64_t bSize = xMajor ? s.Height() : s.Width();

    // Steps whose major coordinate is on the surface.
    Wide first = 0;
    Wide last = n;  // exclusive
    if (sa > 0) {
        first = std::max<Wide>(first, -a0);
        last = std::min<Wide>(last, aSize - a0);
    } else {
        first = std::max<Wide>(first, a0 - (aSize - 1));
        last = std::min<Wide>(last, a0 + 1);
    }
    // Minor offsets m that are on the surface: b0 + sb*m in [0, bSize).
    const std::int64_t mLo = sb > 0 ? -b0 : b0 - (bSize - 1);
    const std::int64_t mHi = sb > 0 ? bSize - 1 - b0 : b0;
    if (mHi < 0 || mLo > mHi)
        return;
    if (minor == 0) {
        if (mLo > 0)
            return;
    } else {
        first = std::max(first, FirstStepReaching(mLo, minor, n));
        last = std::min(last, FirstStepReaching(mHi + 1, minor, n));
    }
    if (first >= last)
        return;

    const auto i0 = static_cast<std::int64_t>(first);
    const auto count = static_cast<std::int64_t>(last - first);
    const std::int64_t twoN = 2 * n;
    const Wide num = Wide(2) * i0 * minor + n;
    const auto m0 = static_cast<std::int64_t>(num / twoN);
    auto error = static_cast<std::int64_t>(num % twoN);

    const std::int64_t a = a0 + sa * i0;
    const std::int64_t b = b0 + sb * m0;
    const std::int64_t x = xMajor ? a : b;
    const std::int64_t y = xMajor ? b : a;
    const std::ptrdiff_t stride = s.Width();
    const std::ptrdiff_t majorStep = xMajor ? sa : sa * stride;
    const std::ptrdiff_t minorStep = xMajor ? sb * stride : sb;

    // The walk below steps through the buffer by pointer, so every row it crosses must hold
    // its pixels before it starts.
    const auto mLast = static_cast<std::int64_t>((Wide(2) * (i0 + count - 1) * minor + n) / twoN);
    const std::int64_t yLast = xMajor ? b0 + sb * mLast : a + sa * (count - 1);
    s.HoldRows(static_cast<int>(std::min(y, yLast)), static_cast<int>(std::max(y, yLast)));

    std::uint32_t* p = s.Row(static_cast<int>(y)) + x;
    std::int64_t carries = 0;
    for (std::int64_t i = 0;;) {
        *p = argb;
        if (++i == count)
            break;
        p += majorStep;
        error += 2 * minor;
        if (error >= twoN) {
            error -= twoN;
            p += minorStep;
            ++carries;
        }
    }

    // The line is monotone in both axes, so its first and last pixels bound it.
    const std::int64_t aEnd = a + sa * (count - 1);
    const std::int64_t bEnd = b + sb * carries;
    const std::int64_t xEnd = xMajor ? aEnd : bEnd;
    const std::int64_t yEnd = xMajor ? bEnd : aEnd;
    s.MarkDirty(RECT{static_cast<LONG>(std::min(x, xEnd)), static_cast<LONG>(std::min(y, yEnd)),
                     static_cast<LONG>(std::max(x, xEnd) + 1), static_cast<LONG>(std::max(y, yEnd) + 1)});
}

}  // namespace platform::gdi
