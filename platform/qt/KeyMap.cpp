/*
 * Translates Qt key events into the platform's virtual keys and modifier state, and picks out the
 * keys a dialog handles itself. VirtualKeyOf and ModifiersOf belong together: Shift+Tab is
 * complete only with both results.
 */
#include "platform/qt/KeyMap.h"

#include <QKeyEvent>

namespace platform::qt {

UINT VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for letters and digits are their upper-case ASCII values, as on the platform.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key);
    // Both ranges are consecutive, so Key_F5 gives VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    // Qt reports Shift+Tab as Backtab, which has no virtual key of its own; ModifiersOf supplies
    // the shift.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    // Zero means no mapping, and InputFilter::ReportKey drops such a key.
    default: return 0;
    }
}

KeyModifiers ModifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    KeyModifiers result;
    // Backtab implies shift even if the flag is not set; otherwise it would look like a forward
    // Tab.
    result.shift = m.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    result.control = m.testFlag(Qt::ControlModifier);
    result.alt = m.testFlag(Qt::AltModifier);
    return result;
}

// Takes Qt's key code, not a virtual key. InputFilter relays these keys even from an edit box,
// which keeps all others.
bool IsDialogKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: return false;
    }
}

}  // namespace platform::qt
