#include "platform/qt/LineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace platform::qt {

LineEdit::LineEdit(KeyReport report, QWidget* parent) : QLineEdit(parent), report_(std::move(report)) {
    // Connected before the window layer's own handler, so the change is noted first.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Edited(text); });
}

void LineEdit::SetText(const QString& text) {
    setText(text);
    current_ = this->text();
    before_.clear();
    canUndo_ = false;
}

void LineEdit::Edited(const QString& text) {
    if (undoing_)
        return;
    before_ = current_;
    current_ = text;
    canUndo_ = true;
    // Changes come from keys, the mouse, drops and input methods; Qt is still inside the
    // change here, so its history is dropped once it has finished.
    if (!forgetQueued_) {
        forgetQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { ForgetQtHistory(); }, Qt::QueuedConnection);
    }
}

void LineEdit::ForgetQtHistory() {
    forgetQueued_ = false;
    if (!isUndoAvailable() && !isRedoAvailable())
        return;
    // setText is the one public way to empty it; the caret and selection are put back.
    const int cursor = cursorPosition();
    const int selected = selectionStart();
    const int selectionLength = selectedText().size();
    setText(text());
    if (selected >= 0)
        setSelection(selected, selectionLength);
    else
        setCursorPosition(cursor);
}

void LineEdit::UndoLastChange() {
    if (!canUndo_ || isReadOnly())
        return;
    const QString undone = text();
    setText(before_);
    before_ = undone;
    current_ = text();
    undoing_ = true;
    emit textEdited(current_);
    undoing_ = false;
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        UndoLastChange();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {  // one level only: undo again is the redo
        event->accept();
        return;
    }
    event->accept();
    QLineEdit::keyPressEvent(event);
    ForgetQtHistory();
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

// Qt names the menu's actions only in newer versions; every version shows the shortcut
// after a tab, whatever the language.
static bool IsMenuAction(const QAction& action, const char* name, QKeySequence::StandardKey key) {
    return action.objectName() == QLatin1String(name) ||
           action.text().endsWith(QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (IsMenuAction(*action, "edit-undo", QKeySequence::Undo)) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this, [this] { UndoLastChange(); });
            action->setEnabled(canUndo_ && !isReadOnly());
        } else if (IsMenuAction(*action, "edit-redo", QKeySequence::Redo)) {
            menu->removeAction(action);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace platform::qt
