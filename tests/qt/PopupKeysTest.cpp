// A popup of a control (the edit box's context menu) gets its own keys and clicks, as in a
// plain Qt dialog: Escape closes it, Enter activates its item, Tab stays in it, and a click
// beside it closes it. None of them reaches the dialog.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "experiment/GustExperiment.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

struct PopupKey {
    const char* name;
    Qt::Key key;
    bool closesMenu;
};

void PrintTo(const PopupKey& key, std::ostream* out) { *out << key.name; }

class QtPopupKeys : public ::testing::TestWithParam<PopupKey> {};

// Opens the menu as a right click does; exec() runs its own loop, in which the steps go on.
void OpenContextMenu(QLineEdit* edit) {
    const QPoint inside(edit->width() / 2, edit->height() / 2);
    QCoreApplication::postEvent(edit,
                                new QContextMenuEvent(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside)));
}

// What the first steps find of the dialog once it is up.
struct Shown {
    HWND dialog = nullptr;
    QLineEdit* edit = nullptr;
};

// The first steps: the edit box clicked into, `typed` typed into it (when not empty), and
// its context menu opened.
void OpenTheEditBoxsMenu(QtProgram& program, Shown& shown, const QString& typed) {
    program.Then([&program, &shown] {
        shown.dialog = program.Dialog();
        shown.edit = qobject_cast<QLineEdit*>(program.Control(IDC_FORCE_EDIT));
        ASSERT_NE(shown.edit, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
        QTest::mouseClick(shown.edit, Qt::LeftButton);
    });
    if (!typed.isEmpty())
        program.Then([&shown, typed] { QTest::keyClicks(shown.edit, typed); });
    program.Then([&shown] { OpenContextMenu(shown.edit); });
}

// The last steps: what is left of the menu closed, then the dialog, which must end as
// Cancel ends it.
void CloseAndRun(QtProgram& program) {
    program
        .Then([] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        })
        .Then([&program] { program.Frame()->close(); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

TEST_P(QtPopupKeys, GoToTheMenuNotToTheDialog) {
    QtProgram program;
    Shown shown;
    const CGustBody* bodies = g_pGustBodies;  // an earlier run's, if any
    OpenTheEditBoxsMenu(program, shown, QStringLiteral("12"));
    program
        .Then([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no context menu";
            // Down to the first enabled item (Cut), whatever the menu starts on.
            QTest::keyClick(menu, Qt::Key_Down);
        })
        .Then([&] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr) << "Down closed the menu";
            QTest::keyClick(menu, GetParam().key);
        })
        .Then([&] {
            EXPECT_TRUE(IsWindow(shown.dialog)) << "the key ended the dialog";
            EXPECT_EQ(g_pGustBodies, bodies) << "the key started the experiment";
            EXPECT_EQ(QApplication::activePopupWidget() == nullptr, GetParam().closesMenu);
        });
    CloseAndRun(program);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtPopupKeys,
                         ::testing::Values(PopupKey{"Escape", Qt::Key_Escape, true},
                                           PopupKey{"Enter", Qt::Key_Return, true},
                                           PopupKey{"Tab", Qt::Key_Tab, false}),
                         [](const ::testing::TestParamInfo<PopupKey>& param) { return std::string(param.param.name); });

TEST(QtPopupKeys, EnterActivatesTheMenusItem) {
    QtProgram program;
    Shown shown;
    const CGustBody* bodies = g_pGustBodies;
    OpenTheEditBoxsMenu(program, shown, QStringLiteral("12"));
    program
        .Then([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // The last item is Select All.
            QTest::keyClick(menu, Qt::Key_Up);
        })
        .Then([&] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_Return);
        })
        .Then([&] {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(shown.edit->selectedText(), QStringLiteral("12"));
            EXPECT_EQ(g_pGustBodies, bodies) << "Enter in the menu started the experiment";
        });
    CloseAndRun(program);
}

TEST(QtPopupKeys, AClickBesideTheMenuClosesItAndLeavesTheDialogRunning) {
    QtProgram program;
    Shown shown;
    OpenTheEditBoxsMenu(program, shown, QString());
    program
        .Then([&] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            // Qt hands a press outside a popup to the popup, which closes.
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-20, -20));
        })
        .Then([&] {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_TRUE(IsWindow(shown.dialog));
        });
    CloseAndRun(program);
}

}  // namespace
}  // namespace qt_test
