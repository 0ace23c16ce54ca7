#include "platform/qt/PngWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/gdi/Gdi.h"

namespace platform::qt {

std::string EncodePng(const gdi::Surface& surface, int quality) {
    // A view of the pixels, not a copy: 0xFFRRGGBB words are QImage's RGB32.
    const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(), surface.Height(),
                       qsizetype(surface.Width()) * 4, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", quality))
        return {};
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace platform::qt
