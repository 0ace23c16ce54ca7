// The icon's design drawn with antialiasing at any size, for the desktop's icon theme.
#pragma once

#include <QImage>

#include "app/AppIconDesign.h"

namespace packaging {

// `size` x `size` pixels, ARGB32 premultiplied; outside the rounded outline is transparent.
QImage PaintIcon(const app::IconDesign& design, int size);

}  // namespace packaging
