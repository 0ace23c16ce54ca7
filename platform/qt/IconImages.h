// The program's icon images (palette pictures with a mask) as Qt images.
#pragma once

#include <QImage>

namespace platform {
struct IconImage;
}  // namespace platform

namespace platform::qt {

// ARGB32 premultiplied; masked pixels are fully transparent.
QImage ToQImage(const IconImage& image);

}  // namespace platform::qt
