// The application icon in 32 x 32 and 16 x 16 pixels of the standard 16-colour palette,
// drawn from the icon's design.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/AppIconDesign.h"
#include "app/Resource.h"
#include "platform/user/Resources.h"

namespace {

constexpr WORD kLanguageChinesePrc = 2052;

// The standard 16-colour palette, as COLORREF.
const std::vector<COLORREF> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
constexpr std::uint8_t kBlack = 0;

std::uint8_t PaletteIndex(COLORREF colour) {
    // A colour missing from the palette gives 16, one past the last index, so the design may use
    // only these sixteen colours. COLORREF keeps red in the low byte: RGB(0xFF, 0, 0) is 0x0000FF,
    // index 9.
    return std::uint8_t(std::find(kPalette.begin(), kPalette.end(), colour) - kPalette.begin());
}

double Squared(double x) { return x * x; }

bool InDisc(double px, double py, const app::IconDisc& d) {
    return Squared(px - d.centre.x) + Squared(py - d.centre.y) <= Squared(d.radius);
}

// Pixel centres are sampled: a pixel takes the colour of the last shape that covers it.
platform::IconImage Render(int id, int size) {
    const app::IconDesign& design = app::kAppIconDesign;
    platform::IconImage image;
    image.id = id;
    image.width = size;
    image.height = size;
    image.palette = kPalette;
    image.indices.assign(std::size_t(size) * std::size_t(size), PaletteIndex(design.stageColour));
    image.transparent.assign(std::size_t(size) * std::size_t(size), false);

    // Pixels per unit: 1 at 32 pixels, 0.5 at 16. Shapes are compared in units, so pixel positions
    // are divided by it.
    const double scale = size / design.side;
    const double half = design.side / 2, radius = design.cornerRadius;
    const double ex = design.shaftTo.x - design.shaftFrom.x, ey = design.shaftTo.y - design.shaftFrom.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
            const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
            // Rounded corners are transparent; the frame is as many pixels wide as units.
            const double dx = std::max(std::abs(px - half) - (half - radius), 0.0);
            const double dy = std::max(std::abs(py - half) - (half - radius), 0.0);
            const double corner = std::sqrt(dx * dx + dy * dy);
            // At 32 pixels, pixel (0, 0) has dx = dy = 15.5 - 12 = 3.5 and lies 4.95 from the
            // corner's centre, beyond the radius of 4. Pixel (1, 1) lies 3.54 away and belongs to
            // the frame.
            if (corner > radius) {
                image.transparent[at] = true;
                // Windows XORs an icon's colours onto the screen where its mask is transparent, so
                // black leaves the background unchanged.
                image.indices[at] = kBlack;
                continue;
            }
            if (corner > radius - design.frameWidth / scale || x == 0 || y == 0 || x == size - 1 ||
                y == size - 1)
                image.indices[at] = PaletteIndex(design.frameColour);
            for (const app::IconDisc& d : design.bodies)
                if (InDisc(px, py, d))
                    image.indices[at] = PaletteIndex(d.colour);
            const double sx = px - design.shaftFrom.x, sy = py - design.shaftFrom.y;
            // The position along the shaft as a fraction, 0 at shaftFrom and 1 at shaftTo; the
            // next line gives the distance from its axis. Both divide by the length, so the two
            // ends must differ.
            const double along = (sx * ex + sy * ey) / (length * length);
            const double off = std::abs(sx * ey - sy * ex) / length;
            if (along > 0 && along < 1 && off <= design.shaftWidth / 2 / scale)
                image.indices[at] = PaletteIndex(design.tip.colour);
            if (InDisc(px, py, design.tip) && py < design.tipBottom)
                image.indices[at] = PaletteIndex(design.tip.colour);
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

// The comma expression registers the icon during static initialization. It must stay below
// kMainIcon, which must stay below kPalette, because objects in one file are initialized from top
// to bottom.
const bool kRegistered = (platform::RegisterIconGroup(&kMainIcon), true);

}  // namespace
