// One arrow: a 15-pixel line from `from` along `dir` with a 12-pixel disc at its tip,
// in whatever pen and brush the DC holds. Leaves the DC's position at the tip.
// A zero direction draws nothing: the position moves to `from`, which is then the tip.
#pragma once

#include "physics/Vector2.h"
#include "platform/core/WinTypes.h"

void DrawArrow(HDC dc, const CVector2& from, const CVector2& dir);
