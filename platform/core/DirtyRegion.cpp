// Merging keeps the list short without copying more pixels: two rectangles become one
// when their union is no larger than the two together (one inside the other, or edge to
// edge), and when the list is full the pair whose union adds the least area is merged.
#include "platform/core/DirtyRegion.h"

#include <cstdint>
#include <limits>

#include "platform/core/Rect.h"

namespace platform {
namespace {

std::int64_t Area(const RECT& r) {
    return IsEmptyRect(r) ? 0 : std::int64_t(r.right - r.left) * std::int64_t(r.bottom - r.top);
}

// Area the union covers beyond the two rectangles' own (negative when they overlap).
std::int64_t Growth(const RECT& a, const RECT& b) { return Area(UnionRects(a, b)) - Area(a) - Area(b); }

}  // namespace

void DirtyRegion::Add(const RECT& r) {
    if (IsEmptyRect(r))
        return;
    Put(r);
}

void DirtyRegion::Put(const RECT& added) {
    RECT r = added;
    // Merging can make the new rectangle touch others that it did not touch before.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < count_; ++i) {
            if (Growth(r, rects_[i]) <= 0) {
                r = UnionRects(r, rects_[i]);
                rects_[i] = rects_[--count_];
                merged = true;
                break;
            }
        }
    }
    if (count_ == kCapacity)
        MergeClosestPair();
    rects_[count_++] = r;
}

void DirtyRegion::MergeClosestPair() {
    std::size_t bestI = 0, bestJ = 1;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < count_; ++i)
        for (std::size_t j = i + 1; j < count_; ++j) {
            const std::int64_t growth = Growth(rects_[i], rects_[j]);
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    const RECT merged = UnionRects(rects_[bestI], rects_[bestJ]);
    rects_[bestJ] = rects_[--count_];  // bestJ > bestI: removing it leaves bestI in place
    rects_[bestI] = rects_[--count_];
    // The union may now cover others: it goes back in as if newly added.
    Put(merged);
}

void DirtyRegion::Clip(const RECT& bounds) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const RECT c = IntersectRects(rects_[i], bounds);
        if (!IsEmptyRect(c))
            rects_[kept++] = c;
    }
    count_ = kept;
}

RECT DirtyRegion::Bounds() const {
    RECT b{};
    for (std::size_t i = 0; i < count_; ++i)
        b = UnionRects(b, rects_[i]);
    return b;
}

bool DirtyRegion::Contains(LONG x, LONG y) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (x >= rects_[i].left && x < rects_[i].right && y >= rects_[i].top && y < rects_[i].bottom)
            return true;
    return false;
}

}  // namespace platform
