/*
 * Writes the design as SVG text, in one pass and in painting order, since later SVG elements cover
 * earlier ones. Coordinates go out unscaled in design units, and the view box makes the viewer do
 * the scaling. For that reason line widths are written as they are, with no minimum in pixels. The
 * clip path is defined ahead of the shapes and used by the last circle alone.
 */
#include "packaging/IconSvg.h"

#include <cstdio>
#include <locale>
#include <sstream>

namespace packaging {
namespace {

std::string Hex(COLORREF c) {
    // Exactly enough for the hash sign, six digits and the ending zero.
    char text[8];
    // A COLORREF keeps red in its lowest byte, whereas SVG wants red first: 0x3030D0 becomes
    // #d03030.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

}  // namespace

std::string IconSvg(const app::IconDesign& d) {
    std::ostringstream out;
    out.imbue(std::locale::classic());  // decimal points, whatever the build machine's locale
    // The stage loses the frame's width on both sides, hence twice for its size but once for its
    // offset.
    const double frame = d.frameWidth, inner = d.side - 2 * d.frameWidth;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << d.side << "\" height=\"" << d.side
        << "\" viewBox=\"0 0 " << d.side << ' ' << d.side << "\">\n"
        << "  <title>physics simulation</title>\n"
        << "  <defs>\n"
        << "    <clipPath id=\"above-frame\"><rect width=\"" << d.side << "\" height=\"" << d.tipBottom
        << "\"/></clipPath>\n"
        << "  </defs>\n"
        << "  <rect width=\"" << d.side << "\" height=\"" << d.side << "\" rx=\"" << d.cornerRadius
        << "\" fill=\"" << Hex(d.frameColour) << "\"/>\n"
        << "  <rect x=\"" << frame << "\" y=\"" << frame << "\" width=\"" << inner << "\" height=\"" << inner
        << "\" rx=\"" << d.cornerRadius - frame << "\" fill=\"" << Hex(d.stageColour) << "\"/>\n";
    for (const app::IconDisc& b : d.bodies)
        out << "  <circle cx=\"" << b.centre.x << "\" cy=\"" << b.centre.y << "\" r=\"" << b.radius << "\" fill=\""
            << Hex(b.colour) << "\"/>\n";
    // The arrow comes after the bodies so that it lies on top. Shaft and tip share the tip's
    // colour, and the clip path ends the tip's disc at tipBottom.
    out << "  <line x1=\"" << d.shaftFrom.x << "\" y1=\"" << d.shaftFrom.y << "\" x2=\"" << d.shaftTo.x
        << "\" y2=\"" << d.shaftTo.y << "\" stroke=\"" << Hex(d.tip.colour) << "\" stroke-width=\""
        << d.shaftWidth << "\"/>\n"
        << "  <circle cx=\"" << d.tip.centre.x << "\" cy=\"" << d.tip.centre.y << "\" r=\"" << d.tip.radius
        << "\" fill=\"" << Hex(d.tip.colour) << "\" clip-path=\"url(#above-frame)\"/>\n"
        << "</svg>\n";
    return out.str();
}

}  // namespace packaging
