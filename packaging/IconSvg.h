// The icon's design as a scalable SVG image, for the desktop's icon theme.
#pragma once

#include <string>

#include "app/AppIconDesign.h"

namespace packaging {

// A complete SVG document whose view box is the design's square of units.
std::string IconSvg(const app::IconDesign& design);

}  // namespace packaging
