#include "platform/qt/PngWriter.h"

#include <unordered_map>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/gdi/Gdi.h"

namespace platform::qt {
namespace {

// The pixels as 8-bit indexes into a palette in order of first appearance, when they
// hold at most 256 colours. A drawing area of a few flat colours then makes a PNG a
// third the size, which zlib and the PNG filters get through three times faster.
bool ToIndexed(const gdi::Surface& surface, QImage& indexed) {
    if (indexed.width() != surface.Width() || indexed.height() != surface.Height() ||
        indexed.format() != QImage::Format_Indexed8)
        indexed = QImage(surface.Width(), surface.Height(), QImage::Format_Indexed8);
    if (surface.Width() == 0 || surface.Height() == 0)
        return false;
    QList<QRgb> palette;
    std::unordered_map<std::uint32_t, uchar> index;
    // Pixels come in long runs of one colour: the table is asked only where a run starts.
    std::uint32_t last = surface.At(0, 0) | 0xFF000000u;
    palette.push_back(last);
    index.emplace(last, uchar(0));
    uchar lastIndex = 0;
    uchar* bits = indexed.bits();
    const qsizetype stride = indexed.bytesPerLine();
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* row = surface.Row(y);
        uchar* out = bits + y * stride;
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t argb = row[x] | 0xFF000000u;
            if (argb != last) {
                auto [it, added] = index.try_emplace(argb, uchar(palette.size()));
                if (added) {
                    if (palette.size() == 256)
                        return false;
                    palette.push_back(argb);
                }
                last = argb;
                lastIndex = it->second;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(palette);
    return true;
}

}  // namespace

std::string EncodePng(const gdi::Surface& surface, int quality) {
    // Kept from call to call: frames of one size need no fresh pages each time.
    static thread_local QImage indexed;
    // Otherwise a view of the pixels, not a copy: 0xFFRRGGBB words are QImage's RGB32.
    const QImage rgb = ToIndexed(surface, indexed)
                           ? QImage()
                           : QImage(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                                    surface.Height(), qsizetype(surface.Width()) * 4, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!(rgb.isNull() ? indexed : rgb).save(&buffer, "PNG", quality))
        return {};
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace platform::qt
