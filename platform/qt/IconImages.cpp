#include "platform/qt/IconImages.h"

#include <QPixmap>

#include "platform/gdi/Gdi.h"
#include "platform/user/Resources.h"
#include "platform/gdi/Surface.h"

namespace platform::qt {

QImage ToQImage(const IconImage& image) {
    QImage result(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    result.fill(0);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(image.width) + std::size_t(x);
            if (at < image.transparent.size() && image.transparent[at])
                continue;
            const std::size_t index = at < image.indices.size() ? image.indices[at] : 0;
            const COLORREF colour = index < image.palette.size() ? image.palette[index] : 0;
            row[x] = platform::gdi::ToArgb(colour);
        }
    }
    return result;
}

QIcon ToQIcon(const IconGroup& group) {
    QIcon icon;
    for (const IconImage& image : group.images)
        icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
    return icon;
}

}  // namespace platform::qt
