// The changed area as a short list of rectangles: nothing changed is lost, far-apart
// changes stay apart, and the list never outgrows its capacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/DirtyRegion.h"
#include "platform/core/Rect.h"

namespace {

using platform::DirtyRegion;

// RECT is a plain struct without operator==, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Casting the width alone is enough to make the product 64-bit; an inverted rectangle would give a
// wrong or negative area.
std::int64_t Area(const RECT& r) { return std::int64_t(r.right - r.left) * (r.bottom - r.top); }

// Overlapping rectangles are counted twice, so the sum equals the covered area only while the
// rectangles are disjoint.
std::int64_t TotalArea(const DirtyRegion& region) {
    std::int64_t sum = 0;
    for (const RECT& r : region)
        sum += Area(r);
    return sum;
}

struct UnionCase {
    const char* what;
    std::vector<RECT> added;
    std::vector<RECT> expected;  // in no particular order
};

// Areas decide the cases. Two 10 x 10 boxes sharing an edge cover 200, as does their 20 x 10
// union, so they join. Touching at a corner, the union is 20 x 20 = 400 against 200, so both stay.
// In the last case the first two boxes would need 300 for their 200, until the third fills the gap
// and all become one.
TEST(DirtyRegion, MergesOnlyWhenTheUnionCostsNoExtraArea) {
    const UnionCase cases[] = {
        {"empty rectangles add nothing", {{3, 3, 3, 9}, {5, 5, 4, 9}}, {}},
        {"far apart stay apart", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
        {"inside another adds nothing", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {"around another replaces it", {{2, 2, 5, 5}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"sharing a whole edge joins", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"corner to corner stays apart", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {{0, 0, 10, 10}, {10, 10, 20, 20}}},
        {"a join that lets a third join",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}},
         {{0, 0, 30, 10}}},
    };
    for (const UnionCase& c : cases) {
        DirtyRegion region;
        for (const RECT& r : c.added)
            region.Add(r);
        // The expected rectangles of a case are distinct, so an equal count plus finding each one
        // leaves no room for an extra rectangle, whatever the order.
        ASSERT_EQ(region.Count(), c.expected.size()) << c.what;
        for (const RECT& e : c.expected) {
            bool found = false;
            for (const RECT& r : region)
                found = found || Same(r, e);
            EXPECT_TRUE(found) << c.what << ": missing " << e.left << "," << e.top << "," << e.right << ","
                               << e.bottom;
        }
    }
}

// Random rectangles far more than the capacity: every changed pixel stays covered, the
// bounds are exact, and the count stays within the capacity.
TEST(DirtyRegion, WhenFullItMergesWithoutLosingAnyPixel) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(0, 88), size(1, 12);  // stays inside 100 x 100
    for (int round = 0; round < 20; ++round) {
        DirtyRegion region;
        std::vector<std::uint8_t> changed(100 * 100, 0);
        RECT bounds{};
        for (int i = 0; i < 60; ++i) {
            const int x = pos(rng), y = pos(rng);
            // Braces evaluate left to right, so the width is drawn before the height and the fixed
            // seed repeats the same rectangles.
            const RECT r{x, y, x + size(rng), y + size(rng)};
            region.Add(r);
            bounds = platform::UnionRects(bounds, r);
            // Right and bottom are exclusive: at most 88 + 12 = 100, so the largest index is 99 *
            // 100 + 99 = 9999, the last element.
            for (int yy = r.top; yy < r.bottom; ++yy)
                for (int xx = r.left; xx < r.right; ++xx)
                    changed[yy * 100 + xx] = 1;
            // Checked after each Add, so a list that is too long only for a while is caught too.
            ASSERT_LE(region.Count(), DirtyRegion::kCapacity);
        }
        EXPECT_TRUE(Same(region.Bounds(), bounds));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // Only lost pixels fail. A forced merge may cover unchanged pixels as well, so the
                // converse is not tested.
                if (changed[y * 100 + x]) {
                    ASSERT_TRUE(region.Contains(x, y)) << "round " << round << " lost " << x << ", " << y;
                }
            }
    }
}

// Ten small boxes spread over a large area, as ten bodies leave: kept as ten, covering
// far less than their bounding box.
TEST(DirtyRegion, TenSpreadBoxesCostLessThanTheirBoundingBox) {
    DirtyRegion region;
    // Boxes are 30 wide at steps of 40, in rows at 0, 100 and 200. They cover 9000 pixels; their
    // bounding box is 390 x 230 = 89700.
    for (int i = 0; i < 10; ++i)
        region.Add(RECT{i * 40, (i % 3) * 100, i * 40 + 30, (i % 3) * 100 + 30});
    EXPECT_EQ(region.Count(), 10u);
    EXPECT_EQ(TotalArea(region), 10 * 30 * 30);
    EXPECT_TRUE(Same(region.Bounds(), RECT{0, 0, 390, 230}));
}

TEST(DirtyRegion, ClipKeepsWhatLiesInsideAndDropsTheRest) {
    DirtyRegion region;
    region.Add(RECT{0, 0, 10, 10});
    region.Add(RECT{50, 50, 60, 60});
    region.Add(RECT{95, 0, 120, 5});
    // The first box is cut to {5, 0, 10, 10}, the second starts below 40 and goes, the third is
    // cut to {95, 0, 100, 5}.
    region.Clip(RECT{5, 0, 100, 40});
    ASSERT_EQ(region.Count(), 2u);
    EXPECT_TRUE(Same(region.Bounds(), RECT{5, 0, 100, 10}));
    EXPECT_TRUE(region.Contains(5, 0));
    EXPECT_FALSE(region.Contains(4, 0));
    EXPECT_TRUE(region.Contains(99, 4));
    EXPECT_FALSE(region.Contains(55, 55));
    region.Clear();
    EXPECT_TRUE(region.Empty());
    EXPECT_TRUE(platform::IsEmptyRect(region.Bounds()));
}

}  // namespace
