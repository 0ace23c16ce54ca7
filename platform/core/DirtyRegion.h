// The part of a window's pixels changed since they were last presented, kept as a few
// rectangles rather than one bounding box: ten small bodies far apart stay ten small
// copies instead of one that covers the whole drawing area.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/WinTypes.h"

namespace platform {

class DirtyRegion {
public:
    // Beyond this many rectangles, adding one merges the two that grow least by it.
    static constexpr std::size_t kCapacity = 16;

    // Adds `r` (nothing when empty). It is merged with any rectangle whose union with it
    // is no larger than the two apart (one inside the other, or sharing a whole edge).
    void Add(const RECT& r);
    // Keeps only what lies inside `bounds`.
    void Clip(const RECT& bounds);
    void Clear() { count_ = 0; }

    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    const RECT* begin() const { return rects_.data(); }
    const RECT* end() const { return rects_.data() + count_; }
    const RECT& operator[](std::size_t i) const { return rects_[i]; }
    // The smallest rectangle holding every rectangle; empty when the region is.
    RECT Bounds() const;
    // Whether the point lies in one of the rectangles.
    bool Contains(LONG x, LONG y) const;

private:
    void Put(const RECT& r);
    void MergeClosestPair();

    std::array<RECT, kCapacity> rects_{};
    std::size_t count_ = 0;
};

}  // namespace platform
