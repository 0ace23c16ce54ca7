// The program's icon images (palette pictures with a mask) as Qt images.
#pragma once

#include <QIcon>
#include <QImage>

namespace platform {
struct IconGroup;
struct IconImage;
}  // namespace platform

namespace platform::qt {

// ARGB32 premultiplied; masked pixels are fully transparent.
QImage ToQImage(const IconImage& image);
// Every image of the group, so that the desktop picks the size it needs.
QIcon ToQIcon(const IconGroup& group);

}  // namespace platform::qt
