// The edit box's undo: one level, as the platform's edit control keeps it. Ctrl+Z brings
// back the text before the last change; a second Ctrl+Z brings the change back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

// Reads at most 63 characters plus the terminator, enough for the short texts here; the test of
// the length cap asks for the length instead.
std::wstring WindowText(HWND hwnd) {
    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    return text;
}

// The fixture owns the program and the edit box pointer that the steps share. The pointer is null
// until the first step of RunWithEdit has run, so tests may use it only inside their steps, which
// read it through the fixture when they play.
class QtEditUndo : public ::testing::Test {
protected:
    // Clicks into the edit box, then plays `steps` and closes the dialog.
    void RunWithEdit(const std::vector<std::function<void()>>& steps) {
        program_.Then([&] {
            edit_ = qobject_cast<QLineEdit*>(program_.Control(IDC_FORCE_EDIT));
            ASSERT_NE(edit_, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(program_.Frame()));
            QTest::mouseClick(edit_, Qt::LeftButton);
        });
        // Each entry becomes a step of its own, so one step can press a key and the next can look
        // at the result.
        for (const auto& step : steps)
            program_.Then(step);
        program_.Then([&] { program_.Frame()->close(); });
        CSimulationDlg dlg(nullptr);
        EXPECT_EQ(program_.Run([&] { return dlg.DoModal(); }), IDCANCEL);
    }
    // Replaces the clipboard's text and inserts it at the cursor as a single change, so one undo
    // takes back the whole paste, however long it is.
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
    }
    void Undo() { QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier); }
    // Looked up on each call, and of use only while the dialog is open.
    HWND EditWindow() { return GetDlgItem(program_.Dialog(), IDC_FORCE_EDIT); }

    QtProgram program_;
    QLineEdit* edit_ = nullptr;
};

TEST_F(QtEditUndo, CtrlZUndoesThePasteAndASecondCtrlZRedoesIt) {
    RunWithEdit({
        [&] { QTest::keyClicks(edit_, QStringLiteral("12")); },
        [&] { Paste(QStringLiteral("34")); },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("1234"));
            Undo();
        },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("12"));
            EXPECT_EQ(WindowText(EditWindow()), L"12") << "the window layer hears of the undo";
            Undo();
        },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("1234"));
            EXPECT_EQ(WindowText(EditWindow()), L"1234");
        },
    });
}

// The pastes build "5", "56" and "567". The first undo swaps "567" for the kept "56", and the
// second swaps them back; a deeper history would have gone on to "5".
TEST_F(QtEditUndo, KeepsOneLevelOnlyAndNoHistoryOfQtsOwn) {
    RunWithEdit({
        [&] { Paste(QStringLiteral("5")); },
        [&] { Paste(QStringLiteral("6")); },
        [&] { Paste(QStringLiteral("7")); },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("567"));
            // Qt's history would hold every character ever changed; ours holds one text.
            EXPECT_FALSE(edit_->isUndoAvailable());
            Undo();
        },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("56"));
            Undo();
        },
        [&] { EXPECT_EQ(edit_->text(), QStringLiteral("567")) << "undo twice goes back to where it was, not two levels"; },
        // A text the program sets leaves nothing to undo.
        [&] { SetWindowTextW(EditWindow(), L"9"); },
        [&] {
            // Neither "567" nor "56" may come back here: the text set by the program also dropped
            // the kept one.
            Undo();
        },
        [&] {
            EXPECT_EQ(edit_->text(), QStringLiteral("9"));
            EXPECT_EQ(WindowText(EditWindow()), L"9");
        },
    });
}

TEST_F(QtEditUndo, TheContextMenuUndoesTheSameWayAndOffersNoRedo) {
    // Both start at the value that fails the test, so it cannot pass if the look at the menu never
    // happens. They live out here because one step writes them and a later one reads them.
    bool undoEnabled = false, redoOffered = true;
    RunWithEdit({
        [&] { Paste(QStringLiteral("8")); },
        [&] { Paste(QStringLiteral("9")); },
        [&] {
            // The menu runs its own loop: look at it, and choose Undo, from inside that loop.
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                QAction* undo = nullptr;
                redoOffered = false;
                for (QAction* action : menu->actions()) {
                    // The shortcut after the tab identifies the action, so the check does not
                    // depend on the wording of the label.
                    if (action->text().endsWith(QStringLiteral("\tCtrl+Z")))
                        undo = action;
                    redoOffered |= action->text().endsWith(QStringLiteral("\tCtrl+Y"));
                }
                // The assertion below leaves the callback, so the menu has to be closed first or
                // its loop would be left waiting for a choice.
                if (!undo)
                    menu->close();
                ASSERT_NE(undo, nullptr);
                // Read before the trigger, since undoing changes the state being checked.
                undoEnabled = undo->isEnabled();
                menu->close();
                undo->trigger();
            });
            // sendEvent delivers the event before it returns, so the timer had to be set
            // beforehand to fire within the menu's loop.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit_->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit_, &event);
        },
        [&] {
            EXPECT_TRUE(undoEnabled);
            EXPECT_FALSE(redoOffered);
            EXPECT_EQ(edit_->text(), QStringLiteral("8"));
            EXPECT_EQ(WindowText(EditWindow()), L"8");
        },
    });
}

// Of the 40000 characters pasted the first 32767 fit and 7233 are dropped. The length is checked
// in the widget and in the window layer, which must agree on the cut.
TEST_F(QtEditUndo, TheTextStaysCappedAt32767Characters) {
    RunWithEdit({
        [&] { Paste(QString(40000, QLatin1Char('x'))); },
        [&] {
            EXPECT_EQ(edit_->text().size(), 32767);
            EXPECT_EQ(GetWindowTextLengthW(EditWindow()), 32767);
        },
    });
}

}  // namespace
}  // namespace qt_test
