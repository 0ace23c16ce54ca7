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

TEST_P(QtPopupKeys, GoToTheMenuNotToTheDialog) {
    QtProgram program;
    QLineEdit* edit = nullptr;
    HWND dialog = nullptr;
    const CGustBody* bodies = g_pGustBodies;  // an earlier run's, if any
    program
        .Then([&] {
            dialog = program.Dialog();
            edit = qobject_cast<QLineEdit*>(program.Control(IDC_FORCE_EDIT));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            QTest::mouseClick(edit, Qt::LeftButton);
        })
        .Then([&] { QTest::keyClicks(edit, QStringLiteral("12")); })
        .Then([&] { OpenContextMenu(edit); })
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
            EXPECT_TRUE(IsWindow(dialog)) << "the key ended the dialog";
            EXPECT_EQ(g_pGustBodies, bodies) << "the key started the experiment";
            EXPECT_EQ(QApplication::activePopupWidget() == nullptr, GetParam().closesMenu);
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        })
        .Then([&] { program.Frame()->close(); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtPopupKeys,
                         ::testing::Values(PopupKey{"Escape", Qt::Key_Escape, true},
                                           PopupKey{"Enter", Qt::Key_Return, true},
                                           PopupKey{"Tab", Qt::Key_Tab, false}),
                         [](const ::testing::TestParamInfo<PopupKey>& param) { return std::string(param.param.name); });

TEST(QtPopupKeys, EnterActivatesTheMenusItem) {
    QtProgram program;
    QLineEdit* edit = nullptr;
    const CGustBody* bodies = g_pGustBodies;
    program
        .Then([&] {
            edit = qobject_cast<QLineEdit*>(program.Control(IDC_FORCE_EDIT));
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            QTest::mouseClick(edit, Qt::LeftButton);
        })
        .Then([&] { QTest::keyClicks(edit, QStringLiteral("12")); })
        .Then([&] { OpenContextMenu(edit); })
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
            EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));
            EXPECT_EQ(g_pGustBodies, bodies) << "Enter in the menu started the experiment";
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        })
        .Then([&] { program.Frame()->close(); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

TEST(QtPopupKeys, AClickBesideTheMenuClosesItAndLeavesTheDialogRunning) {
    QtProgram program;
    QLineEdit* edit = nullptr;
    HWND dialog = nullptr;
    program
        .Then([&] {
            dialog = program.Dialog();
            edit = qobject_cast<QLineEdit*>(program.Control(IDC_FORCE_EDIT));
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            QTest::mouseClick(edit, Qt::LeftButton);
        })
        .Then([&] { OpenContextMenu(edit); })
        .Then([&] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            // Qt hands a press outside a popup to the popup, which closes.
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-20, -20));
        })
        .Then([&] {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_TRUE(IsWindow(dialog));
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        })
        .Then([&] { program.Frame()->close(); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

}  // namespace
}  // namespace qt_test
