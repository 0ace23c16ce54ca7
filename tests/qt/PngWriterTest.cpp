// PNG files from surfaces: they read back to the same pixels, palette or not, and the
// same pixels always give the same bytes.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngEncoding.h"
#include "platform/gdi/Surface.h"

namespace {

// Checks the PNG against the surface by decoding it with Qt's own reader. Sizes are compared
// first, so the loops below stay inside both images, and mismatches are counted so that a bad
// encoding gives one failure instead of one per pixel.
void ExpectReadsBack(const platform::gdi::Surface& surface, const std::string& png) {
    ASSERT_FALSE(png.empty());
    const QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    ASSERT_EQ(read.width(), surface.Width());
    ASSERT_EQ(read.height(), surface.Height());
    int differences = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            differences += read.pixel(x, y) != surface.At(x, y);
    EXPECT_EQ(differences, 0);
}

// Three colours in all, the background and two in the block, so a palette can hold them.
TEST(PngWriter, AFewColoursReadBackFromAPalette) {
    platform::gdi::Surface surface(40, 30, 0xFFF0F0F0u);
    for (int y = 5; y < 20; ++y)
        for (int x = 3; x < 30; ++x)
            surface.Row(y)[x] = (x + y) % 3 == 0 ? 0xFF0000FFu : 0xFF830B73u;
    const std::string png = platform::gdi::EncodePng(surface);
    ExpectReadsBack(surface, png);
    // Byte 25 follows the 8-byte signature, the length and type of IHDR (8), width and height (8)
    // and the bit depth (1).
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 3u) << "colour type: palette";
    EXPECT_EQ(platform::gdi::EncodePng(surface), png);
    EXPECT_EQ(platform::gdi::EncodePng(surface, 1), platform::gdi::EncodePng(surface, 1));
}

TEST(PngWriter, MoreThan256ColoursReadBackAsRgb) {
    platform::gdi::Surface surface(64, 32, 0xFF000000u);
    // Red and green alone tell x and y apart, so all 64 * 32 = 2048 pixels differ, too many for a
    // palette of 256; pixel (5, 3) is 0xFF141806.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            surface.Row(y)[x] = 0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 8) << 8 | std::uint32_t(x ^ y);
    const std::string png = platform::gdi::EncodePng(surface, 1);
    ExpectReadsBack(surface, png);
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 2u) << "colour type: RGB";
    EXPECT_EQ(platform::gdi::EncodePng(surface, 1), png);
}

}  // namespace
