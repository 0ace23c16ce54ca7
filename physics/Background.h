// The drawing area's background: the colour that bodies and arrows are painted over in,
// and the brush and pen of that colour with which force generators erase their arrows.
// Whoever shows the drawing area (the simulation dialog) creates the two objects before
// anything draws and deletes them when its window goes.
#pragma once

#include "platform/core/WinTypes.h"

constexpr COLORREF kBackgroundColor = 13948116;  // 0xD4D4D4: red, green and blue 212

extern HBRUSH g_hBackgroundBrush;
extern HPEN g_hBackgroundPen;
