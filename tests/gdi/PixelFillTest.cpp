// A run of pixels filled four at a time: exactly the run, whatever its length and start.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/PixelFill.h"

namespace {

TEST(PixelFill, WritesExactlyTheRunForEveryLengthAndStart) {
    constexpr std::uint32_t kBefore = 0x11223344u;
    constexpr std::uint32_t kValue = 0xFF00A0C0u;
    for (std::size_t start = 0; start < 4; ++start) {
        for (std::size_t count = 0; count <= 41; ++count) {
            std::vector<std::uint32_t> pixels(64, kBefore);
            platform::gdi::FillPixels(pixels.data() + 8 + start, count, kValue);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const bool inside = i >= 8 + start && i < 8 + start + count;
                ASSERT_EQ(pixels[i], inside ? kValue : kBefore) << "start " << start << ", count " << count << ", pixel " << i;
            }
        }
    }
}

}  // namespace
