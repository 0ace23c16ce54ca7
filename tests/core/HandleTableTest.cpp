// The handle table: stale handles are rejected for good, and a full table fails cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/core/HandleTable.h"

namespace {

using platform::HandleValue;

// With a 2-bit generation a slot has three lives (generations 1 to 3); then it is
// retired and the next object gets a fresh slot, so no value is ever handed out twice.
TEST(HandleTable, ASlotIsRetiredBeforeItsGenerationComesRound) {
    platform::HandleTable<int, 2> table(1);
    std::set<HandleValue> seen;
    std::vector<HandleValue> stale;
    for (int i = 0; i < 20; ++i) {
        const HandleValue value = table.Add(std::make_unique<int>(i));
        ASSERT_NE(value, 0u);
        EXPECT_TRUE(seen.insert(value).second) << "value handed out twice: " << value;
        for (HandleValue old : stale)
            EXPECT_EQ(table.Find(old), nullptr);
        ASSERT_NE(table.Find(value), nullptr);
        EXPECT_EQ(*table.Find(value), i);
        ASSERT_NE(table.Remove(value), nullptr);
        EXPECT_EQ(table.Remove(value), nullptr);
        stale.push_back(value);
    }
    EXPECT_EQ(table.Live(), 0u);
}

TEST(HandleTable, AFullTableFailsAndKeepsItsHandles) {
    platform::HandleTable<int> table(1, 3);
    const HandleValue a = table.Add(std::make_unique<int>(1));
    const HandleValue b = table.Add(std::make_unique<int>(2));
    const HandleValue c = table.Add(std::make_unique<int>(3));
    EXPECT_EQ(table.Add(std::make_unique<int>(4)), 0u);
    EXPECT_EQ(table.Live(), 3u);
    EXPECT_EQ(*table.Find(a), 1);
    EXPECT_EQ(*table.Find(b), 2);
    EXPECT_EQ(*table.Find(c), 3);

    table.Remove(b);
    const HandleValue d = table.Add(std::make_unique<int>(5));
    EXPECT_NE(d, 0u);
    EXPECT_NE(d, b);
    EXPECT_EQ(table.Find(b), nullptr);
    EXPECT_EQ(*table.Find(d), 5);
}

// Values that are no handle of the table: null, out of range, another table's, the
// right slot with a wrong generation, and bits above the generation.
TEST(HandleTable, ForeignValuesFindNothing) {
    platform::HandleTable<int> table(1);
    platform::HandleTable<int> other(2);
    const HandleValue a = table.Add(std::make_unique<int>(1));
    const HandleValue b = other.Add(std::make_unique<int>(2));
    EXPECT_EQ(table.Find(b), nullptr) << "a handle of another table";
    EXPECT_EQ(other.Find(a), nullptr) << "a handle of another table";
    for (HandleValue foreign : {HandleValue{0}, HandleValue{2}, a + 1, a ^ (HandleValue{1} << 32),
                                a | (HandleValue{1} << 63), ~HandleValue{0}})
        EXPECT_EQ(table.Find(foreign), nullptr) << foreign;
    EXPECT_NE(table.Find(a), nullptr);
}

}  // namespace
