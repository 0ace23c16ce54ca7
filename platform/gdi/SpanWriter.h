// Writes clipped horizontal spans into a surface and marks the union of what it wrote
// dirty when it goes out of scope. Callers clip rows; the writer clips columns.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelFill.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi::detail {

class SpanWriter {
public:
    explicit SpanWriter(Surface& surface) : surface_(surface), width_(surface.Width()) {}
    SpanWriter(const SpanWriter&) = delete;
    SpanWriter& operator=(const SpanWriter&) = delete;
    ~SpanWriter() {
        if (minX_ <= maxX_)
            surface_.MarkDirty(RECT{minX_, minY_, maxX_ + 1, maxY_ + 1});
    }

    // Pixels x0..x1 (inclusive) of row y, 0 <= y < height.
    void Span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t argb) {
        if (!ClipColumns(x0, x1))
            return;
        std::uint32_t* row = surface_.Row(static_cast<int>(y));
        FillPixels(row + x0, std::size_t(x1 + 1 - x0), argb);
        Touch(static_cast<LONG>(x0), static_cast<LONG>(x1), static_cast<LONG>(y));
    }

    // Asks for the memory of pixels x0..x1 of row y, to be written soon. After a tick's wait
    // the surface is out of the caches, and its rows lie a page apart: a figure that asks
    // for all its rows first has their misses overlap instead of meeting them one by one.
    // The two ends cover a span of up to two cache lines; the hardware follows a longer one.
    void Prefetch(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (!ClipColumns(x0, x1))
            return;
        std::uint32_t* row = surface_.Row(static_cast<int>(y));
        __builtin_prefetch(row + x0, 1);
        __builtin_prefetch(row + x1, 1);
    }

    // Records pixels x0..x1 of row y as written (for callers that write themselves).
    void Touch(LONG x0, LONG x1, LONG y) {
        minX_ = std::min(minX_, x0);
        maxX_ = std::max(maxX_, x1);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }

private:
    // Clips x0..x1 to the surface's columns; false when nothing is left.
    bool ClipColumns(std::int64_t& x0, std::int64_t& x1) const {
        x0 = std::max<std::int64_t>(x0, 0);
        x1 = std::min<std::int64_t>(x1, width_ - 1);
        return x0 <= x1;
    }

    Surface& surface_;
    std::int64_t width_;
    LONG minX_ = INT32_MAX;
    LONG maxX_ = INT32_MIN;
    LONG minY_ = INT32_MAX;
    LONG maxY_ = INT32_MIN;
};

}  // namespace platform::gdi::detail
