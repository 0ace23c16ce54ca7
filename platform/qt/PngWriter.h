// A surface's pixels as a PNG file, made by Qt's image writer. The header is plain C++,
// so that code above the platform can write pictures without knowing about Qt; Qt's
// image classes need no application object and no display.
#pragma once

#include <string>

namespace gdi {
class Surface;
}

namespace platform::qt {

// The PNG file's bytes, without alpha: 8-bit indexes into a palette in the order the
// colours first appear when there are at most 256 of them, else 8-bit RGB. `quality` is Qt's image writer quality for
// PNG, 0 (smallest file) to 100 (fastest, no compression), -1 for Qt's default. The same
// pixels and quality always give the same bytes. Empty when Qt cannot encode.
std::string EncodePng(const gdi::Surface& surface, int quality = -1);

}  // namespace platform::qt
