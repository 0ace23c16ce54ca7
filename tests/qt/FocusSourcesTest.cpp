// Focus that Qt moves from any source (a screen reader's grabFocus is QWidget::setFocus) is
// the window layer's focus: the default button follows it, Enter presses what has it, and
// it is the focus given back when a modal box closes.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "platform/framework/AppEntry.h"
#include "platform/qt/QtBackend.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

struct FocusSource {
    const char* name;
    Qt::FocusReason reason;
};

void PrintTo(const FocusSource& source, std::ostream* out) { *out << source.name; }

class QtFocusSources : public ::testing::TestWithParam<FocusSource> {};

const auto kSources = ::testing::Values(FocusSource{"ScreenReader", Qt::OtherFocusReason},
                                        FocusSource{"Shortcut", Qt::ShortcutFocusReason},
                                        FocusSource{"Mouse", Qt::MouseFocusReason});

QPushButton* Button(QtProgram& program, int id) { return qobject_cast<QPushButton*>(program.Control(id)); }

TEST_P(QtFocusSources, CancelFocusedByQtIsTheDefaultAndEnterPressesIt) {
    QtProgram program;
    program
        .Then([&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            ASSERT_TRUE(Button(program, IDOK)->isDefault());
            program.Control(IDCANCEL)->setFocus(GetParam().reason);
        })
        .Then([&] {
            EXPECT_EQ(GetFocus(), GetDlgItem(program.Dialog(), IDCANCEL));
            EXPECT_TRUE(Button(program, IDCANCEL)->isDefault());
            EXPECT_FALSE(Button(program, IDOK)->isDefault());
            EXPECT_EQ(SendMessageW(program.Dialog(), DM_GETDEFID, 0, 0), LRESULT(IDCANCEL | (DC_HASDEFID << 16)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL) << "Enter did not press Cancel";
}

INSTANTIATE_TEST_SUITE_P(Sources, QtFocusSources, kSources,
                         [](const ::testing::TestParamInfo<FocusSource>& param) {
                             return std::string(param.param.name);
                         });

struct Target {
    const char* name;
    int id;
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class QtFocusAfterHelp : public ::testing::TestWithParam<Target> {};

// F1's help box takes the focus while it is up; when it closes the focus goes back to the
// control that had it, moved there by Qt, not to the one the keyboard last reached (OK).
TEST_P(QtFocusAfterHelp, ReturnsToTheControlThatReallyHadIt) {
    QtProgram program;
    HWND dialog = nullptr;
    program
        .Then([&] {
            dialog = program.Dialog();
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            program.Control(GetParam().id)->setFocus(Qt::OtherFocusReason);
        })
        .Then([&] {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, GetParam().id));
            EXPECT_EQ(QApplication::focusWidget(), program.Control(GetParam().id));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        })
        .Then([&] {
            HWND help = GetActiveWindow();
            ASSERT_NE(help, dialog);
            QWidget* helpFrame = program.Backend().WidgetOf(help);
            ASSERT_TRUE(QTest::qWaitForWindowActive(helpFrame));
            EXPECT_EQ(GetFocus(), GetDlgItem(help, IDOK));
            QTest::keyClick(helpFrame, Qt::Key_Return);
        })
        .Then([&] {
            ASSERT_EQ(GetActiveWindow(), dialog);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, GetParam().id));
            // Once the desktop has made the dialog active again, Qt agrees.
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            EXPECT_EQ(QApplication::focusWidget(), program.Control(GetParam().id));
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, GetParam().id));
            program.Frame()->close();
        });
    // The whole program: F1 is the application's help.
    program.Run([] { return AfxWinMain(); });
    EXPECT_FALSE(IsWindow(dialog));
}

INSTANTIATE_TEST_SUITE_P(Controls, QtFocusAfterHelp,
                         ::testing::Values(Target{"Cancel", IDCANCEL}, Target{"EditBox", IDC_FORCE_EDIT},
                                           Target{"Trackbar", IDC_WIND_SLIDER}),
                         [](const ::testing::TestParamInfo<Target>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qt_test
