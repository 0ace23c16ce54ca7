// Rectangle arithmetic on RECT, written once for every layer. Edges are computed in 64
// bits and stop at the ends of the int range, so a position near INT_MAX plus a size
// never overflows. A rectangle with right <= left or bottom <= top is empty.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/WinTypes.h"

namespace platform {

constexpr LONG ClampToLong(std::int64_t v) { return LONG(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

constexpr bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The common part of two rectangles; RECT{} when they do not meet.
constexpr RECT IntersectRects(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr RECT UnionRects(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a))
        return IsEmptyRect(b) ? RECT{} : b;
    if (IsEmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

constexpr RECT OffsetRectBy(const RECT& r, std::int64_t dx, std::int64_t dy) {
    return RECT{ClampToLong(r.left + dx), ClampToLong(r.top + dy), ClampToLong(r.right + dx),
                ClampToLong(r.bottom + dy)};
}

// The rectangle of a window at (x, y) of the given size; a negative size counts as 0.
constexpr RECT RectFromPositionAndSize(int x, int y, int width, int height) {
    return RECT{x, y, ClampToLong(std::int64_t(x) + std::max(width, 0)),
                ClampToLong(std::int64_t(y) + std::max(height, 0))};
}

constexpr RECT RectOfSize(int width, int height) { return RectFromPositionAndSize(0, 0, width, height); }

}  // namespace platform
