// A window-layer rectangle (right and bottom exclusive) as Qt's, which holds a size.
#pragma once

#include <QRect>

#include "platform/core/WinTypes.h"

namespace platform::qt {

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace platform::qt
