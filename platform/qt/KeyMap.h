// Qt keys as the platform's virtual-key codes.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/user/Backend.h"

class QKeyEvent;

namespace platform::qt {

// 0 for a key the platform has no code for. Backtab comes out as VK_TAB with Shift.
UINT VirtualKeyOf(const QKeyEvent& event);
KeyModifiers ModifiersOf(const QKeyEvent& event);

// Keys that go to the dialog manager even from an edit box, before the edit sees them:
// the edit would otherwise take them for itself (Tab) or pass them to Qt's own dialog
// handling (Enter, Escape).
bool IsDialogKey(int qtKey);

}  // namespace platform::qt
