#include "platform/qt/IconImages.h"

#include <algorithm>
#include <cstdint>

#include <QPixmap>

#include "platform/user/Resources.h"

namespace platform::qt {

QImage ToQImage(const IconImage& image) {
    const std::vector<std::uint32_t> pixels = IconPixels(image);
    QImage result(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(image.width), image.width,
                    reinterpret_cast<std::uint32_t*>(result.scanLine(y)));
    return result;
}

QIcon ToQIcon(const IconGroup& group) {
    QIcon icon;
    for (const IconImage& image : group.images)
        icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
    return icon;
}

}  // namespace platform::qt
