// A surface's pixels as a PNG file, encoded with libpng.
#pragma once

#include <string>

namespace platform::gdi {

class Surface;

// The PNG file's bytes, without alpha: 8-bit indexes into a palette in the order the
// colours first appear when there are at most 256 of them, else 8-bit RGB.
// `compressionLevel` is zlib's, 0 (none) to 9 (smallest), -1 for zlib's default; levels
// 1 to 3 match runs of one colour only, which is fastest for pictures of flat colours.
// The same pixels and level always give the same bytes. Empty when encoding fails.
std::string EncodePng(const Surface& surface, int compressionLevel = -1);

}  // namespace platform::gdi
