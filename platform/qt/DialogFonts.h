// The dialog font as a Qt font, and the base units dialog units are converted with.
#pragma once

#include <functional>
#include <optional>

#include <QFont>

#include "platform/user/Backend.h"

namespace platform::qt {

// The requested face when the system has it; otherwise the system's sans-serif font: for
// "MS Sans Serif" 8 pt at the pixel size whose base units come closest to 6 x 13 (never
// wider), for other faces at the requested size. No face: the system font.
QFont DialogQFont(const DialogFont& font);

// The classic base units of "MS Sans Serif" 8 pt at 96 dpi (device pixels follow the
// desktop's scale factor).
constexpr SIZE kClassicBaseUnits{6, 13};

// The base units a dialog is laid out with: the classic 6 x 13 for "MS Sans Serif" 8 pt
// where that face is missing (its controls then show the installed sans-serif at the size
// whose metrics come closest, see DialogQFont), else those of the font shown.
SIZE DialogLayoutUnits(const DialogFont& font, const QFont& shown);

// Average character width and height, as the platform measures them: the width is the
// rounded half of the average advance of "a".."z" and "A".."Z" taken twice, the height
// is ascent plus descent.
SIZE BaseUnitsOf(const QFont& font);

// How far base units are from the classic ones: any wider is worse than every narrower,
// a pixel of width counts four of height.
int ClassicDistance(SIZE units);

// Of the pixel sizes smallest..largest, the one whose base units (height(p), width(p)) are
// nearest the classic ones by ClassicDistance, the smallest of equals. Asks every size's
// height, and a size's width only while that size could still be the nearest.
int ClosestToClassicSize(int smallest, int largest, const std::function<LONG(int)>& height,
                         const std::function<LONG(int)>& width);

// The same search with every height first from `quickHeight`, which is cheaper and nearly
// always agrees (nothing: it cannot tell). A size measured across is measured with `height`
// too; where the two disagree, the search is repeated with `height` alone.
int ClosestToClassicSize(int smallest, int largest, const std::function<std::optional<LONG>(int)>& quickHeight,
                         const std::function<LONG(int)>& height, const std::function<LONG(int)>& width);

}  // namespace platform::qt
