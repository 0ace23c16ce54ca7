// A window-layer rectangle (right and bottom exclusive) as Qt's, which holds a size, and back.
#pragma once

#include <QRect>

#include "platform/core/WinTypes.h"

namespace platform::qt {

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT ToRECT(const QRect& r) {
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace platform::qt
