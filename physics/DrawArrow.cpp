/*
 * Draws a force's direction, not its strength, as a line with a disc at its end, rounding to
 * pixels only when drawing.
 */
#include "physics/DrawArrow.h"

#include "platform/core/PixelCoordinate.h"
#include "platform/gdi/Gdi.h"

using platform::ToPixel;

void DrawArrow(HDC dc, const CVector2& from, const CVector2& dir) {
    MoveToEx(dc, ToPixel(from.x), ToPixel(from.y), nullptr);
    if (dir.x == 0.0f && dir.y == 0.0f)
        return;  // no force, no arrow

    CVector2 shaft = dir;
    shaft.Normalize();
    // A direction of (3, 4) becomes (9, 12), 15 pixels long.
    shaft *= 15.0f;
    const CVector2 tip = from + shaft;
    LineTo(dc, ToPixel(tip.x), ToPixel(tip.y));

    Ellipse(dc, ToPixel(tip.x - 6.0), ToPixel(tip.y - 6.0), ToPixel(tip.x + 6.0), ToPixel(tip.y + 6.0));
}
