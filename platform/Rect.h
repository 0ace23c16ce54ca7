// Rectangle arithmetic on RECT. Edges are computed in 64 bits and stop at the ends of
// the int range, so a position near INT_MAX plus a size never overflows.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/WinTypes.h"

namespace platform {

constexpr LONG ClampToLong(std::int64_t v) {
    return LONG(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The rectangle of a window at (x, y) of the given size; a negative size counts as 0.
constexpr RECT RectFromPositionAndSize(int x, int y, int width, int height) {
    return RECT{x, y, ClampToLong(std::int64_t(x) + std::max(width, 0)),
                ClampToLong(std::int64_t(y) + std::max(height, 0))};
}

constexpr RECT OffsetRectBy(const RECT& r, std::int64_t dx, std::int64_t dy) {
    return RECT{ClampToLong(r.left + dx), ClampToLong(r.top + dy), ClampToLong(r.right + dx),
                ClampToLong(r.bottom + dy)};
}

constexpr bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace platform
