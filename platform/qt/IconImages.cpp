/*
 * Copies the pixels IconPixels returns into a QImage with its own buffer, so the result outlives
 * the local vector.
 */
#include "platform/qt/IconImages.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/Resources.h"

namespace platform::qt {

QImage ToQImage(const IconImage& image) {
    const std::vector<std::uint32_t> pixels = IconPixels(image);
    QImage result(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    // Source rows are packed: in a 32-pixel-wide icon row 2 starts at pixel 64.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(image.width), image.width,
                    reinterpret_cast<std::uint32_t*>(result.scanLine(y)));
    return result;
}

}  // namespace platform::qt
