#include "platform/qt/LineEdit.h"

#include <QKeyEvent>

namespace platform::qt {

LineEdit::LineEdit(KeyReport report, QWidget* parent) : QLineEdit(parent), report_(std::move(report)) {}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    QLineEdit::keyPressEvent(event);
    if (event->isAccepted())
        return;
    passedOn_.insert(event->key());
    report_(*event, true);
    event->accept();
}

void LineEdit::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || passedOn_.erase(event->key()) == 0) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    report_(*event, false);
    event->accept();
}

}  // namespace platform::qt
