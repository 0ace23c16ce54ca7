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

namespace {

bool IsPointerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool pointer = IsPointerInput(type);
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn && !pointer)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const HWND hwnd = lookup_.windowOf(widget);
    if (!hwnd)
        return false;
    // A disabled window takes no input, though its controls stay enabled: disabling each of
    // them would tell a screen reader of every control each time a modal box opens.
    if (type != QEvent::FocusIn && lookup_.isDisabled(lookup_.windowOf(widget->window()))) {
        event->accept();
        return true;
    }
    if (pointer)
        return false;

    if (type == QEvent::FocusIn) {
        // Focus from any source (a click, a screen reader, Qt giving it back on activation) is
        // the window layer's; what the program moved itself is known there already. Except
        // from a click it is keyboard focus, which the style shows (activation clears Qt's mark).
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        relay_.FocusChanged(hwnd);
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
