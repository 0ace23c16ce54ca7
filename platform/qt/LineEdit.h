// The native edit box. It keeps the keys it uses for editing; every other key it would
// let go to its parent (F1, arrows up and down, keys with Alt) goes to the window layer.
//
// It keeps one level of undo, as the platform's edit control does: the text before the
// last change. Undo swaps it with the present text, so a second undo redoes. Qt's own
// history, which grows by a command per character changed for as long as the box lives,
// is dropped after every change.
#pragma once

#include <functional>
#include <set>

#include <QLineEdit>

namespace platform::qt {

class LineEdit : public QLineEdit {
public:
    using KeyReport = std::function<void(const QKeyEvent& event, bool down)>;

    LineEdit(KeyReport report, QWidget* parent);

    // Text set by the program: afterwards there is nothing to undo.
    void SetText(const QString& text);
    // Ctrl+Z and the context menu's Undo. Reports the change as an edit.
    void UndoLastChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Edited(const QString& text);
    void ForgetQtHistory();

    KeyReport report_;
    std::set<int> passedOn_;  // keys whose press went to the window layer
    QString current_;         // the text after the last change
    QString before_;          // the text before it: what undo brings back
    bool canUndo_ = false;
    bool undoing_ = false;
    bool forgetQueued_ = false;
};

}  // namespace platform::qt
