// The application icon: a grey stage with three coloured bodies and a blue wind arrow,
// in 32 x 32 and 16 x 16 pixels of the standard 16-colour palette. Both images are drawn
// here from one description so that they stay alike.
#include <cmath>
#include <cstdint>

#include "app/Resource.h"
#include "platform/user/Resources.h"

namespace {

constexpr WORD kLanguageChinesePrc = 2052;

// The standard 16-colour palette, as COLORREF.
const std::vector<COLORREF> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
enum : std::uint8_t { kDarkGray = 8, kSilver = 7, kRed = 9, kLime = 10, kYellow = 11, kBlue = 12, kBlack = 0 };

struct Disc {
    double cx, cy, r;  // on a 32-pixel grid
    std::uint8_t colour;
};

platform::IconImage Render(int id, int size) {
    platform::IconImage image;
    image.id = id;
    image.width = size;
    image.height = size;
    image.palette = kPalette;
    image.indices.assign(std::size_t(size) * std::size_t(size), kSilver);
    image.transparent.assign(std::size_t(size) * std::size_t(size), false);

    const double scale = size / 32.0;
    const Disc discs[] = {{10, 11, 6, kRed}, {22, 9, 4.5, kLime}, {18, 23, 5.5, kYellow}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
            const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
            // Rounded corners are transparent; a one-pixel dark frame.
            const double dx = std::max(std::abs(px - 16) - 12, 0.0), dy = std::max(std::abs(py - 16) - 12, 0.0);
            const double corner = std::sqrt(dx * dx + dy * dy);
            if (corner > 4.0) {
                image.transparent[at] = true;
                image.indices[at] = kBlack;
                continue;
            }
            if (corner > 4.0 - 1.0 / scale || x == 0 || y == 0 || x == size - 1 || y == size - 1)
                image.indices[at] = kDarkGray;
            for (const Disc& d : discs)
                if ((px - d.cx) * (px - d.cx) + (py - d.cy) * (py - d.cy) <= d.r * d.r)
                    image.indices[at] = d.colour;
            // The wind arrow: a shaft from the yellow body towards the lower right and its tip.
            const double t = ((px - 18) + (py - 23)) / 2.0;  // along (1, 1) / sqrt 2, scaled
            const double off = std::abs((px - 18) - (py - 23)) / std::sqrt(2.0);
            if (t > 0 && t < 7 && off <= 0.9 / scale)
                image.indices[at] = kBlue;
            if ((px - 26) * (px - 26) + (py - 29) * (py - 29) <= 2.6 * 2.6 && py < 30.5)
                image.indices[at] = kBlue;
        }
    }
    return image;
}

const platform::IconGroup kMainIcon = [] {
    platform::IconGroup group;
    group.id = IDR_MAINFRAME;
    group.language = kLanguageChinesePrc;
    group.images = {Render(1, 32), Render(2, 16)};
    return group;
}();

const bool kRegistered = (platform::RegisterIconGroup(&kMainIcon), true);

}  // namespace
