/*
 * Scales rectangles in dialog units to pixels, each edge on its own, with one shared rounding
 * rule.
 */
#include "platform/user/DialogUnits.h"

#include "platform/user/Window.h"

namespace platform::user {

int MulDivRounded(int v, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(v) * numerator;
    // Half the divisor is added to the magnitude and the sign put back afterwards: 297 * 13 =
    // 3861, plus 4 is 3865, and 3865 / 8 gives 483. For -3 * 1 / 2, (3 + 1) / 2 gives 2, so the
    // result is -2.
    const long long half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = (product < 0 ? -product : product) + half;
    const long long quotient = magnitude / (denominator < 0 ? -denominator : denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

RECT DialogUnitsToPixels(const RECT& u, SIZE base) {
    return RECT{MulDivRounded(u.left, base.cx, 4), MulDivRounded(u.top, base.cy, 8),
                MulDivRounded(u.right, base.cx, 4), MulDivRounded(u.bottom, base.cy, 8)};
}

}  // namespace platform::user

// Converts in place; FALSE leaves the rectangle untouched.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    platform::user::Window* w = platform::user::Find(dialog);
    if (!w || !w->dialog || !rect)
        return FALSE;
    *rect = platform::user::DialogUnitsToPixels(*rect, w->dialog->baseUnits);
    return TRUE;
}
