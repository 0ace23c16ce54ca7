#include "platform/qt/InputFilter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/InputRelay.h"
#include "platform/qt/KeyMap.h"

namespace platform::qt {

InputFilter::InputFilter(InputRelay& relay, Lookup lookup) : relay_(relay), lookup_(std::move(lookup)) {}

void InputFilter::ReportKey(InputRelay& relay, HWND hwnd, const QKeyEvent& event, bool down) {
    const UINT vk = VirtualKeyOf(event);
    if (vk == 0)
        return;
    if (down)
        relay.KeyDown(hwnd, vk, ModifiersOf(event));
    else
        relay.KeyUp(hwnd, vk, ModifiersOf(event));
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return false;
    if (!watched->isWidgetType())
        return false;
    const HWND hwnd = lookup_.windowOf(static_cast<QWidget*>(watched));
    if (!hwnd)
        return false;

    if (type == QEvent::FocusIn) {
        // Focus the program moved, or that Qt gives back on activation, is known already.
        // Either is keyboard focus, which the style shows (activation clears Qt's mark).
        auto* widget = static_cast<QWidget*>(watched);
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            relay_.FocusChanged(hwnd);
        else
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }

    auto* key = static_cast<QKeyEvent*>(event);
    // The edit box keeps its editing keys and hands over the rest itself (LineEdit).
    if (lookup_.isEdit(hwnd) && !IsDialogKey(key->key()))
        return false;
    // Held keys repeat as presses, as the platform does; the releases in between are Qt's.
    if (!(type == QEvent::KeyRelease && key->isAutoRepeat()))
        ReportKey(relay_, hwnd, *key, type == QEvent::KeyPress);
    key->accept();
    return true;
}

}  // namespace platform::qt
