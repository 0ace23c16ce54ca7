// The application icon as a drawing on a square of 32 units: a grey stage with rounded
// corners in a dark frame, three coloured bodies and a blue wind arrow. The program's
// 16-colour images and the desktop's icons at every size are drawn from this one
// description, so that they stay alike.
#pragma once

#include "platform/core/WinTypes.h"

namespace app {

struct IconPoint {
    double x, y;
};

struct IconDisc {
    IconPoint centre;
    double radius;
    COLORREF colour;
};

struct IconDesign {
    double side;          // units
    double cornerRadius;  // of the stage's outline
    // Line widths are in units, which are pixels at 32 pixels; drawn smaller, a line
    // keeps this many pixels, so that it does not fade away.
    double frameWidth;
    COLORREF frameColour;
    COLORREF stageColour;
    IconDisc bodies[3];
    // The arrow: a shaft with square ends, and a round tip cut off at `tipBottom`.
    IconPoint shaftFrom, shaftTo;
    double shaftWidth;
    IconDisc tip;
    double tipBottom;
};

inline constexpr IconDesign kAppIconDesign = {
    .side = 32,
    .cornerRadius = 4,
    .frameWidth = 1,
    .frameColour = RGB(0x80, 0x80, 0x80),
    .stageColour = RGB(0xC0, 0xC0, 0xC0),
    .bodies = {{{10, 11}, 6, RGB(0xFF, 0, 0)},
               {{22, 9}, 4.5, RGB(0, 0xFF, 0)},
               {{18, 23}, 5.5, RGB(0xFF, 0xFF, 0)}},
    .shaftFrom = {18, 23},
    .shaftTo = {25, 30},
    .shaftWidth = 1.8,
    .tip = {{26, 29}, 2.6, RGB(0, 0, 0xFF)},
    .tipBottom = 30.5,
};

}  // namespace app
