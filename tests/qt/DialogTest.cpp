// The program on the real Qt widgets: what the user sees and what the keys, the mouse
// and the close box do.
#include <cstdlib>
#include <optional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "experiment/GustExperiment.h"
#include "platform/framework/AppEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/SurfaceView.h"
#include "platform/user/User.h"
#include "platform/gdi/Surface.h"

namespace qt_test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kArrowBlue = 0xFF0000FFu;

const platform::gdi::Surface& ShownSurface(QtProgram& program, int id) {
    auto* view = static_cast<platform::qt::SurfaceView*>(
        program.Backend().SurfaceWidgetOf(GetDlgItem(program.Dialog(), id)));
    return *view->Surface();
}

// What a top-level window is as it is shown, before the desktop maps it: a compositor reads
// its type, parent and modality then, and places it by them.
class ShownAs : public QObject {
public:
    struct Window {
        QWidget* widget = nullptr;
        QWindow* transientParent = nullptr;
        Qt::WindowFlags flags;
        Qt::WindowModality modality = Qt::NonModal;
    };
    ShownAs() { qApp->installEventFilter(this); }
    ~ShownAs() override { qApp->removeEventFilter(this); }
    const Window* Of(const QWidget* widget) const {
        for (const Window& w : shown_)
            if (w.widget == widget)
                return &w;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !Of(widget))
            shown_.push_back({widget, widget->windowHandle() ? widget->windowHandle()->transientParent() : nullptr,
                              widget->windowFlags(), widget->windowModality()});
        return false;
    }

private:
    std::vector<Window> shown_;
};

int CountPixels(const platform::gdi::Surface& surface, const RECT& box, std::uint32_t argb) {
    int count = 0;
    for (int y = std::max(0, int(box.top)); y < std::min(surface.Height(), int(box.bottom)); ++y)
        for (int x = std::max(0, int(box.left)); x < std::min(surface.Width(), int(box.right)); ++x)
            count += surface.At(x, y) == argb;
    return count;
}

TEST(QtDialog, OpensWithFocusOnOkAndLeavesKeysToTheDialogManager) {
    QtProgram program;
    HWND dialog = nullptr;
    program
        .Then([&] {
            dialog = program.Dialog();
            ASSERT_NE(dialog, nullptr);
            QWidget* frame = program.Frame();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(frame->windowTitle(), QStringLiteral("physics simulation"));
            EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

            auto* ok = qobject_cast<QPushButton*>(program.Control(IDOK));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
            EXPECT_EQ(QApplication::focusWidget(), ok);
            EXPECT_TRUE(ok->isDefault());
            EXPECT_FALSE(qobject_cast<QPushButton*>(program.Control(IDCANCEL))->isDefault());

            auto* slider = qobject_cast<QSlider*>(program.Control(IDC_WIND_SLIDER));
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->orientation(), Qt::Horizontal);
            EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
            EXPECT_EQ(slider->minimum(), 0);
            EXPECT_EQ(slider->maximum(), 100);
            EXPECT_EQ(slider->value(), 0);
        })
        // A click on the trackbar's groove pages it and gives it the focus; the arrow key
        // then moves it through the window layer, which the slider follows.
        .Then([&] {
            QWidget* slider = program.Control(IDC_WIND_SLIDER);
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
        })
        .Then([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); })
        .Then([&] {
            HWND trackbar = GetDlgItem(dialog, IDC_WIND_SLIDER);
            auto* slider = qobject_cast<QSlider*>(program.Control(IDC_WIND_SLIDER));
            EXPECT_EQ(GetFocus(), trackbar);
            EXPECT_GT(slider->value(), 1);
            EXPECT_EQ(SendMessageW(trackbar, TBM_GETPOS, 0, 0), slider->value());
        })
        // Minimised and restored by the desktop: the window layer follows.
        .Then([&] { program.Frame()->showMinimized(); })
        .Then([&] {
            EXPECT_TRUE(IsIconic(dialog));
            program.Frame()->showNormal();
        })
        .Then([&] { EXPECT_FALSE(IsIconic(dialog)); })
        // Tab is the dialog manager's: from the trackbar, the last tab stop, round to OK
        // and on to Cancel, and Qt's focus goes along.
        .Then([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); })
        .Then([&] {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        })
        .Then([&] {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
            EXPECT_EQ(QApplication::focusWidget(), program.Control(IDCANCEL));
        })
        // Enter presses the button that has the focus: Cancel ends the program.
        .Then([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    program.Run([] { return AfxWinMain(); });

    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(program.Backend().WidgetOf(dialog), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << "a window is left after the program ended";
}

// The style draws keyboard focus only for a widget that has it from the keyboard.
bool ShowsKeyboardFocus(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    return widget->hasFocus() && option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

TEST(QtDialog, TabShowsTheFocusAndTheDefaultFollowsIt) {
    QtProgram program;
    QImage cancelBefore;
    HWND dialog = nullptr;
    program
        .Then([&] {
            dialog = program.Dialog();
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            EXPECT_TRUE(ShowsKeyboardFocus(program.Control(IDOK)));
            cancelBefore = program.Control(IDCANCEL)->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        })
        .Then([&] {
            auto* ok = qobject_cast<QPushButton*>(program.Control(IDOK));
            auto* cancel = qobject_cast<QPushButton*>(program.Control(IDCANCEL));
            EXPECT_TRUE(ShowsKeyboardFocus(cancel));
            EXPECT_FALSE(ok->hasFocus());
            EXPECT_TRUE(cancel->isDefault());
            EXPECT_FALSE(ok->isDefault());
            EXPECT_NE(cancel->grab().toImage(), cancelBefore);  // focused and default, drawn so
            // Arrow keys walk OK and Cancel, and the default goes along.
            QTest::keyClick(cancel, Qt::Key_Left);
        })
        .Then([&] {
            auto* ok = qobject_cast<QPushButton*>(program.Control(IDOK));
            EXPECT_TRUE(ShowsKeyboardFocus(ok));
            EXPECT_TRUE(ok->isDefault());
            EXPECT_FALSE(qobject_cast<QPushButton*>(program.Control(IDCANCEL))->isDefault());
            QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
        })
        .Then([&] {
            // Back past OK onto the trackbar: OK is the default again though it lost the focus.
            auto* slider = qobject_cast<QSlider*>(program.Control(IDC_WIND_SLIDER));
            EXPECT_TRUE(ShowsKeyboardFocus(slider));
            EXPECT_TRUE(qobject_cast<QPushButton*>(program.Control(IDOK))->isDefault());
            QTest::keyClick(slider, Qt::Key_PageDown);
        })
        .Then([&] {
            // A fifth of 0..100, not the slider's own page of 10: the window layer moved it.
            auto* slider = qobject_cast<QSlider*>(program.Control(IDC_WIND_SLIDER));
            EXPECT_EQ(slider->value(), 20);
            QTest::keyClick(slider, Qt::Key_End);
        })
        .Then([&] {
            EXPECT_EQ(qobject_cast<QSlider*>(program.Control(IDC_WIND_SLIDER))->value(), 100);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    program.Run([] { return AfxWinMain(); });
    EXPECT_FALSE(IsWindow(dialog));
}

TEST(QtDialog, TypingDrawsTheEllipseOverTheEditAndEnterThereStartsTheExperiment) {
    QtProgram program;
    QLineEdit* edit = nullptr;
    HWND dialog = nullptr;
    std::optional<ShownAs> shownAs;
    program
        .Then([&] {
            std::srand(20261216);  // the same bodies on every run
            dialog = program.Dialog();
            edit = qobject_cast<QLineEdit*>(program.Control(IDC_FORCE_EDIT));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(program.Frame()));
            QTest::mouseClick(edit, Qt::LeftButton);
        })
        .Then([&] {
            EXPECT_EQ(GetFocus(), GetDlgItem(program.Dialog(), IDC_FORCE_EDIT));
            QTest::keyClicks(edit, QStringLiteral("a"));
        })
        .Then([&] {
            EXPECT_EQ(edit->text(), QStringLiteral("a"));
            wchar_t text[8] = {};
            GetWindowTextW(GetDlgItem(program.Dialog(), IDC_FORCE_EDIT), text, 8);
            EXPECT_STREQ(text, L"a");

            // The ellipse inscribed in the edit box: white inside, a black outline, clear corners.
            const platform::gdi::Surface& overlay = ShownSurface(program, IDC_FORCE_EDIT);
            const int w = overlay.Width(), h = overlay.Height();
            ASSERT_EQ(QSize(w, h), edit->size());
            EXPECT_EQ(overlay.At(w / 2, h / 2), kWhite);
            EXPECT_EQ(overlay.At(0, h / 2), kBlack);
            EXPECT_EQ(overlay.At(w / 2, 0), kBlack);
            EXPECT_EQ(overlay.At(0, 0) >> 24, 0u);
            // ... and on the screen, above the edit box's own drawing.
            QWidget* window = edit->window();
            const QImage shown = window->grab(QRect(edit->mapTo(window, QPoint(0, 0)), edit->size())).toImage();
            EXPECT_EQ(shown.pixel(w / 2, h / 2), kWhite);
            EXPECT_EQ(shown.pixel(0, h / 2), kBlack);
            EXPECT_EQ(shown.pixel(w - 1, h / 2), kBlack);
        })
        // F1 is not the edit box's: it reaches the program, whose help opens above the dialog.
        .Then([&] {
            shownAs.emplace();
            QTest::keyClick(edit, Qt::Key_F1);
        })
        .Then([&] {
            HWND help = GetActiveWindow();
            ASSERT_NE(help, dialog);
            QWidget* helpFrame = program.Backend().WidgetOf(help);
            ASSERT_NE(helpFrame, nullptr);
            EXPECT_TRUE(helpFrame->isVisible());
            // Above its owner, the topmost dialog, whose input it holds while it is up; the
            // dialog's controls stay enabled (no change for each of them).
            QWidget* dialogFrame = program.Backend().WidgetOf(dialog);
            EXPECT_TRUE(helpFrame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            ASSERT_NE(helpFrame->windowHandle(), nullptr);
            EXPECT_EQ(helpFrame->windowHandle()->transientParent(), dialogFrame->windowHandle());
            EXPECT_EQ(helpFrame->windowModality(), Qt::WindowModal);
            // So it was when shown: a Wayland compositor reads it then, and Qt sends it no later.
            // A modal dialog of the dialog, with neither minimise nor maximise.
            const ShownAs::Window* shown = shownAs->Of(helpFrame);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->transientParent, dialogFrame->windowHandle());
            EXPECT_EQ(shown->flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_FALSE(shown->flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(shown->modality, Qt::WindowModal);
            shownAs.reset();
            EXPECT_FALSE(IsWindowEnabled(dialog));
            QWidget* cancel = program.Backend().WidgetOf(GetDlgItem(dialog, IDCANCEL));
            ASSERT_NE(cancel, nullptr);
            EXPECT_TRUE(cancel->isEnabled());
            QTest::mouseClick(cancel, Qt::LeftButton);
        })
        .Then([&] {
            EXPECT_TRUE(IsWindow(dialog)) << "Cancel was pressed while the help box was up";
            HWND help = GetActiveWindow();
            ASSERT_NE(help, dialog);
            QTest::keyClick(program.Backend().WidgetOf(help), Qt::Key_Return);
        })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_TRUE(IsWindowEnabled(dialog));
            EXPECT_EQ(edit->text(), QStringLiteral("a"));
            QTest::keyClick(edit, Qt::Key_Return);
        })
        .Then([&] {
            EXPECT_NE(g_pGustBodies, nullptr) << "Enter in the edit box did not press OK";
            EXPECT_TRUE(IsWindow(program.Dialog()));
        })
        .Wait(kGustTimerPeriodMs)
        .Then([&] {
            ASSERT_NE(g_pGustBodies, nullptr);
            const platform::gdi::Surface& stage = ShownSurface(program, IDC_STAGE);
            for (int i = 0; i < kGustBodyCount; ++i) {
                const CGustBody& body = g_pGustBodies[i];
                RECT box;
                body.GetBounds(body.m_vPosition, box);
                const RECT normal{box.left, std::min(box.top, box.bottom), box.right, std::max(box.top, box.bottom)};
                EXPECT_GT(CountPixels(stage, normal, platform::gdi::ToArgb(body.m_crColor)), 0) << "no disc of body " << i;
            }
            const RECT all{0, 0, stage.Width(), stage.Height()};
            EXPECT_GT(CountPixels(stage, all, kArrowBlue), 0) << "no arrow";

            // The widget shows the surface pixel for pixel, inside its one-pixel edge.
            QWidget* stageWidget = program.Control(IDC_STAGE);
            const QImage shown = stageWidget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(shown.size(), QSize(stage.Width(), stage.Height()));
            int differences = 0;
            for (int y = 1; y + 1 < stage.Height(); ++y)
                for (int x = 1; x + 1 < stage.Width(); ++x)
                    differences += shown.pixel(x, y) != stage.At(x, y);
            EXPECT_EQ(differences, 0);
        })
        .Then([&] { program.Frame()->close(); });
    program.Run([] { return AfxWinMain(); });
}

struct Ending {
    const char* name;
    std::function<void(QtProgram&)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class QtDialogEnding : public ::testing::TestWithParam<Ending> {};

// Each way out ends DoModal with IDCANCEL, also while the experiment runs.
TEST_P(QtDialogEnding, EndsTheDialogWithCancel) {
    QtProgram program;
    program.Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Return); })
        .Wait(kGustTimerPeriodMs)
        .Then([&] {
            EXPECT_TRUE(IsWindow(program.Dialog()));
            GetParam().act(program);
        });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QtDialogEnding,
    ::testing::Values(
        Ending{"Escape", [](QtProgram&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        Ending{"CancelButton", [](QtProgram& p) { QTest::mouseClick(p.Control(IDCANCEL), Qt::LeftButton); }},
        Ending{"CloseBox", [](QtProgram& p) { p.Frame()->close(); }}),
    [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qt_test
