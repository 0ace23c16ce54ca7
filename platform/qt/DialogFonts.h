// The dialog font as a Qt font, and the base units dialog units are converted with.
#pragma once

#include <QFont>

#include "platform/user/Backend.h"

namespace platform::qt {

// The requested face when the system has it; otherwise the system's sans-serif font at the
// requested size (so "MS Sans Serif" 8 pt becomes the desktop's sans-serif 8 pt). No face:
// the system font.
QFont DialogQFont(const DialogFont& font);

// Average character width and height, as the platform measures them: the width is the
// rounded half of the average advance of "a".."z" and "A".."Z" taken twice, the height
// is ascent plus descent.
SIZE BaseUnitsOf(const QFont& font);

}  // namespace platform::qt
