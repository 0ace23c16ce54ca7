// Float to pixel coordinate, as the 32-bit platform converts: truncation toward zero,
// and the "integer indefinite" INT_MIN for NaN or anything outside the int range.
// A plain cast would be undefined behaviour there, and bodies do run off to infinity.
#pragma once

#include <climits>
#include <cmath>

namespace platform {

constexpr int ToPixel(double v) {
    // The comparisons are false for NaN, which falls through to INT_MIN.
    if (v > -2147483649.0 && v < 2147483648.0)
        return static_cast<int>(v);
    return INT_MIN;
}

}  // namespace platform
