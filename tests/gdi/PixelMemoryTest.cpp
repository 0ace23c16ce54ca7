// A surface given memory of a backend's keeps its pixels there, gives every buffer back,
// and falls back to the heap when that memory has no room.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/PixelMemory.h"
#include "platform/gdi/Surface.h"

namespace gdi_test {
namespace {

// Hands out buffers of its own and remembers which are still out.
class CountingMemory final : public platform::gdi::PixelMemory {
public:
    explicit CountingMemory(std::size_t room) : room_(room) {}
    ~CountingMemory() override {
        for (const Block& b : out_)
            delete[] b.pixels;
    }

    std::uint32_t* Allocate(std::size_t count) override {
        if (count > room_)
            return nullptr;
        auto* pixels = new std::uint32_t[count];
        std::fill_n(pixels, count, 0xDEADBEEFu);  // whatever was there before
        out_.push_back({pixels, count});
        return pixels;
    }
    void Free(std::uint32_t* pixels, std::size_t count) noexcept override {
        const auto it = std::find_if(out_.begin(), out_.end(), [&](const Block& b) { return b.pixels == pixels; });
        if (it == out_.end() || it->count != count) {
            ++badFrees;
            return;
        }
        delete[] it->pixels;
        out_.erase(it);
    }

    bool Holds(const std::uint32_t* pixels) const {
        return std::any_of(out_.begin(), out_.end(), [&](const Block& b) { return b.pixels == pixels; });
    }
    std::size_t Out() const { return out_.size(); }
    int badFrees = 0;

private:
    struct Block {
        std::uint32_t* pixels;
        std::size_t count;
    };
    std::size_t room_;
    std::vector<Block> out_;
};

TEST(PixelMemory, ASurfaceKeepsItsBufferThereForItsWholeLife) {
    auto memory = std::make_shared<CountingMemory>(1000);
    {
        platform::gdi::Surface s(20, 10, 0xFF111111u);
        s.SetMemory(memory);
        EXPECT_EQ(memory->Out(), 0u) << "a uniform surface holds no buffer";
        s.Row(3)[4] = 0xFF0000AAu;
        EXPECT_TRUE(memory->Holds(s.Data()));
        EXPECT_EQ(s.At(0, 0), 0xFF111111u) << "the buffer starts as the uniform colour, not as the memory was";
        EXPECT_EQ(s.At(4, 3), 0xFF0000AAu);

        s.Resize(30, 20, 0xFF222222u);
        EXPECT_EQ(memory->Out(), 1u) << "the old buffer goes back when the new one is filled";
        EXPECT_TRUE(memory->Holds(s.Data()));
        EXPECT_EQ(s.At(4, 3), 0xFF0000AAu);
        EXPECT_EQ(s.At(29, 19), 0xFF222222u);

        const platform::gdi::Surface copy = s;
        EXPECT_EQ(memory->Out(), 2u);
        EXPECT_NE(copy.Data(), s.Data());
        // The copy holds the same rows, and reads the same everywhere.
        for (int y = 0; y < s.Height(); ++y) {
            EXPECT_EQ(copy.RowHeld(y), s.RowHeld(y)) << "row " << y;
            for (int x = 0; x < s.Width(); ++x)
                ASSERT_EQ(copy.At(x, y), s.At(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(memory->Out(), 0u);
    EXPECT_EQ(memory->badFrees, 0);
}

TEST(PixelMemory, AHeldBufferMovesInAndOutWithItsPixels) {
    auto memory = std::make_shared<CountingMemory>(1000);
    platform::gdi::Surface s(8, 4, 0xFF000000u);
    s.Row(1)[2] = 0xFF00FF00u;
    const std::uint32_t* heap = s.Data();
    s.SetMemory(memory);
    EXPECT_TRUE(memory->Holds(s.Data()));
    EXPECT_NE(s.Data(), heap);
    EXPECT_EQ(s.At(2, 1), 0xFF00FF00u);
    s.SetMemory(nullptr);
    EXPECT_EQ(memory->Out(), 0u);
    EXPECT_EQ(s.At(2, 1), 0xFF00FF00u);
    EXPECT_EQ(memory->badFrees, 0);
}

TEST(PixelMemory, TooBigForTheMemoryTakesTheHeap) {
    auto memory = std::make_shared<CountingMemory>(100);
    platform::gdi::Surface s(20, 10, 0xFF333333u);  // 200 pixels
    s.SetMemory(memory);
    s.FillRect(RECT{1, 1, 3, 3}, 0xFF444444u);
    ASSERT_NE(s.Data(), nullptr);
    EXPECT_FALSE(memory->Holds(s.Data()));
    EXPECT_EQ(s.At(2, 2), 0xFF444444u);
    EXPECT_EQ(s.At(19, 9), 0xFF333333u);
    s.Resize(5, 5, 0xFF555555u);  // now it fits
    EXPECT_TRUE(memory->Holds(s.Data()));
    EXPECT_EQ(s.At(2, 2), 0xFF444444u);
    s.Resize(30, 30, 0xFF555555u);  // and then it does not
    EXPECT_EQ(memory->Out(), 0u);
    EXPECT_EQ(s.At(2, 2), 0xFF444444u);
    EXPECT_EQ(memory->badFrees, 0);
}

// Rows that nothing writes into are never written: memory the drawing does not reach is
// never made resident. They read as the surface's colour all the same.
TEST(PixelMemory, OnlyTheRowsDrawnIntoAreWritten) {
    auto memory = std::make_shared<CountingMemory>(100000);
    platform::gdi::Surface s(40, 30, 0xFF101010u);
    s.SetMemory(memory);
    auto untouched = [&](int y) {
        const std::uint32_t* row = s.Data() + std::size_t(y) * 40;
        return std::all_of(row, row + 40, [](std::uint32_t p) { return p == 0xDEADBEEFu; });
    };
    s.FillRect(RECT{5, 10, 9, 13}, 0xFF00FF00u);  // rows 10..12
    ASSERT_TRUE(memory->Holds(s.Data()));
    for (int y = 0; y < 30; ++y) {
        const bool drawn = y >= 10 && y <= 12;
        EXPECT_EQ(s.RowHeld(y), drawn) << "row " << y;
        EXPECT_EQ(untouched(y), !drawn) << "row " << y;
        EXPECT_EQ(s.At(20, y), 0xFF101010u) << "row " << y;
    }
    EXPECT_EQ(s.At(6, 11), 0xFF00FF00u);
    {
        // A copy writes the rows held and no others.
        const platform::gdi::Surface copy = s;
        for (int y = 0; y < 30; ++y) {
            const std::uint32_t* row = copy.Data() + std::size_t(y) * 40;
            EXPECT_EQ(copy.RowHeld(y), s.RowHeld(y)) << "row " << y;
            EXPECT_EQ(std::all_of(row, row + 40, [](std::uint32_t p) { return p == 0xDEADBEEFu; }), !s.RowHeld(y))
                << "row " << y;
            EXPECT_EQ(copy.At(6, y), s.At(6, y)) << "row " << y;
        }
    }

    // A fill takes every row back to one colour without writing them.
    s.Fill(0xFF202020u);
    for (int y = 0; y < 30; ++y) {
        EXPECT_FALSE(s.RowHeld(y)) << "row " << y;
        EXPECT_EQ(s.At(6, y), 0xFF202020u) << "row " << y;
    }
    EXPECT_TRUE(untouched(0));
    s.FillRect(RECT{2, 0, 30, 20}, 0xFF202020u);  // its own colour: nothing to write
    EXPECT_TRUE(untouched(0));
    EXPECT_FALSE(s.RowHeld(19));

    // Growing in another colour writes the rows that now differ from it, and only those.
    s.Row(4)[3] = 0xFF0000FFu;
    s.Resize(40, 34, 0xFF202020u);  // the same colour: nothing new is written
    for (int y = 0; y < 34; ++y)
        EXPECT_EQ(s.RowHeld(y), y == 4) << "row " << y;
    s.Resize(44, 34, 0xFF303030u);
    for (int y = 0; y < 34; ++y) {
        EXPECT_TRUE(s.RowHeld(y)) << "row " << y;
        EXPECT_EQ(s.At(10, y), 0xFF202020u) << "row " << y;
        EXPECT_EQ(s.At(42, y), 0xFF303030u) << "row " << y;
    }
    EXPECT_EQ(s.At(3, 4), 0xFF0000FFu);
    EXPECT_EQ(memory->badFrees, 0);
}

}  // namespace
}  // namespace gdi_test
