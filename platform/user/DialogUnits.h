// Dialog units to pixels, from the dialog font's base units. Internal to platform/user.
#pragma once

#include "platform/core/WinTypes.h"

namespace platform::user {

// v * numerator / denominator rounded half away from zero, in 64 bits, as the platform's
// MulDiv does; the dialog manager converts with it, so 297 units at 13 pixels per 8
// units are 483 pixels, not 482.
int MulDivRounded(int v, int numerator, int denominator);
// x and widths scale by base.cx / 4, y and heights by base.cy / 8.
RECT DialogUnitsToPixels(const RECT& units, SIZE base);

}  // namespace platform::user
