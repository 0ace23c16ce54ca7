// The dialog as designed: laid out with the classic base units, text fitting its controls;
// and as the desktop may size it: larger, never smaller.
#include <functional>
#include <map>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "QtProgram.h"
#include "app/Resource.h"
#include "app/SimulationDlg.h"
#include "platform/qt/QtBackend.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

// The steps are queued first and play while DoModal holds the dialog open inside Run. An ASSERT
// returns only from the lambda it stands in, so closing the dialog is a step of its own.
TEST(QtDialogSize, TheClassicBaseUnitsGiveTheDesignedDrawingAreaAndTheTextFits) {
    QtProgram program;
    program
        .Then([&] {
            HWND dialog = program.Dialog();
            ASSERT_NE(dialog, nullptr);
            RECT client{};
            GetClientRect(GetDlgItem(dialog, IDC_STAGE), &client);
            EXPECT_EQ(client.right - client.left, 825);
            EXPECT_EQ(client.bottom - client.top, 483);
            QWidget* stage = program.Backend().SurfaceWidgetOf(GetDlgItem(dialog, IDC_STAGE));
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->size(), QSize(825, 483));
            // The window is the template's 861 x 583; its scroll bars take their room from
            // the client area, inside the frame.
            RECT window{};
            GetWindowRect(dialog, &window);
            EXPECT_EQ(window.right - window.left, 861);
            EXPECT_EQ(window.bottom - window.top, 583);
            GetClientRect(dialog, &client);
            // With scroll bars 17 pixels thick, the client area is 861 - 17 = 844 wide and 583 -
            // 17 = 566 high. Those are the literals the surface widget is held to below, which is
            // why the metric itself is pinned to 17 as well.
            EXPECT_EQ(client.right - client.left, 861 - GetSystemMetrics(SM_CXVSCROLL));
            EXPECT_EQ(client.bottom - client.top, 583 - GetSystemMetrics(SM_CYHSCROLL));
            EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
            // The dialog's surface widget covers the client area alone; window() climbs from it to
            // the top-level widget, which has the full 861 x 583 and holds the scroll bars too.
            QWidget* frame = program.Backend().SurfaceWidgetOf(dialog)->window();
            EXPECT_EQ(frame->size(), QSize(861, 583));
            EXPECT_EQ(program.Backend().SurfaceWidgetOf(dialog)->size(), QSize(844, 566));
            const QList<QScrollBar*> bars = frame->findChildren<QScrollBar*>();
            ASSERT_EQ(bars.size(), 2);
            for (const QScrollBar* bar : bars)
                EXPECT_TRUE(frame->rect().contains(bar->geometry())) << "a scroll bar outside the window";
            for (int id : {IDOK, IDCANCEL}) {
                auto* button = qobject_cast<QPushButton*>(program.Control(id));
                ASSERT_NE(button, nullptr) << id;
                // The width is measured in the button's own font, and eight pixels are kept over
                // for the button's edges: a 60 pixel text needs a button at least 68 wide.
                const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
                EXPECT_LE(text + 8, button->width()) << button->text().toStdString() << " is cut off";
            }
        })
        .Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Escape); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

struct SizeSeen {
    WPARAM kind;
    int width;
    int height;
};
// File-level because a window procedure gets no context pointer. The cases of the suite share it,
// so each one clears it before it starts logging.
std::vector<SizeSeen> g_sizes;
WNDPROC g_dialogProc = nullptr;

// Stands in front of the dialog's own procedure, notes each WM_SIZE and passes every message on,
// so the dialog still behaves as it would without the log. WM_SIZE packs the client width in the
// low word of lParam and the height in the high word.
LRESULT LogSizes(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE)
        g_sizes.push_back({wParam, LOWORD(lParam), HIWORD(lParam)});
    return CallWindowProcW(g_dialogProc, hwnd, message, wParam, lParam);
}

// RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel.
// Building from width and height avoids the difference: left 100 and right 961 give a QRect 861
// wide.
QRect WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A control's rectangle in its dialog's client area.
QRect PlaceInDialog(HWND dialog, int id) {
    // Both rectangles are in screen coordinates, so subtracting the dialog's corner leaves the
    // offset: a control at (110, 220) in a dialog at (100, 200) is at (10, 20). This is a client
    // position because the client area starts at the window's top left corner.
    return WindowRectOf(GetDlgItem(dialog, id)).translated(-WindowRectOf(dialog).topLeft());
}

struct DesktopSizeCase {
    const char* name;
    std::function<void(QWidget& frame)> ask;
    // False means the request must leave the frame at 861 x 583 and bring no WM_SIZE at all.
    bool grows;
    WPARAM kind;  // of the WM_SIZE it brings
};

class QtDesktopSize : public ::testing::TestWithParam<DesktopSizeCase> {};

// The window layer and the frame agree on the window's place, its client area and its scroll
// bars, and the controls stay where the template put them.
TEST_P(QtDesktopSize, TheWindowLayerAndTheFrameAgreeAndTheControlsStay) {
    const DesktopSizeCase& c = GetParam();
    const QSize designed(861, 583);
    const int ids[] = {IDOK, IDCANCEL, IDC_FORCE_EDIT, IDC_STAGE, IDC_WIND_SLIDER};
    // Taken before the size is asked for and compared again in the last check.
    std::map<int, QRect> controls, widgets;  // as the window layer has them, and the widgets
    QtProgram program;
    HWND dialog = nullptr;
    program
        .Then([&] {
            dialog = program.Dialog();
            ASSERT_NE(dialog, nullptr);
            // Emptied before the logging procedure goes in, so the log holds only what the request
            // below brings about.
            g_sizes.clear();
            g_dialogProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LogSizes)));
            for (int id : ids) {
                controls[id] = PlaceInDialog(dialog, id);
                widgets[id] = program.Control(id)->geometry();
                // Widget geometry is relative to the parent widget, so equality here also shows
                // that both sides count from the same origin.
                ASSERT_EQ(widgets[id], controls[id]) << id;
            }
            c.ask(*program.Frame());
        })
        .Then([&] {
            QWidget* frame = program.Frame();
            if (c.grows) {
                // A new size may arrive some time after the request, so this keeps events running
                // for up to two seconds until it does. A refused request has nothing to wait for.
                ASSERT_TRUE(QTest::qWaitFor([&] { return frame->size() != designed; }, 2000)) << "no new size came";
            }
        })
        .Then([&] {
            QWidget* frame = program.Frame();
            const QSize size = frame->size();
            EXPECT_EQ(size == designed, !c.grows) << size.width() << " x " << size.height();
            EXPECT_EQ(WindowRectOf(dialog), QRect(frame->pos(), size));
            RECT client{};
            GetClientRect(dialog, &client);
            // The 17 pixels of each scroll bar come off whatever the size is: a frame of 1100 x
            // 760 leaves a client area of 1083 x 743.
            EXPECT_EQ(QSize(client.right, client.bottom), size - QSize(17, 17));
            EXPECT_EQ(program.Backend().SurfaceWidgetOf(dialog)->geometry(), QRect(QPoint(0, 0), size - QSize(17, 17)));
            EXPECT_EQ((GetWindowLongPtrW(dialog, GWL_STYLE) & WS_MAXIMIZE) != 0, c.kind == SIZE_MAXIMIZED);
            if (c.grows) {
                // Exactly one message for one change of size; a second would mean the window layer
                // was told twice.
                ASSERT_EQ(g_sizes.size(), 1u);
                EXPECT_EQ(g_sizes[0].kind, c.kind);
                EXPECT_EQ(QSize(g_sizes[0].width, g_sizes[0].height), size - QSize(17, 17));
            } else {
                EXPECT_TRUE(g_sizes.empty());
            }
            // Two scroll bars, at the window's edges; where the designed window had them,
            // now the dialog's background.
            const QList<QScrollBar*> bars = frame->findChildren<QScrollBar*>();
            ASSERT_EQ(bars.size(), 2);
            // QRect::right() and bottom() are the last pixel inside, so in a frame 1100 wide the
            // vertical bar must end at 1099.
            for (const QScrollBar* bar : bars)
                EXPECT_EQ(bar->orientation() == Qt::Vertical ? bar->geometry().right() : bar->geometry().bottom(),
                          bar->orientation() == Qt::Vertical ? size.width() - 1 : size.height() - 1);
            const QImage shot = frame->grab().toImage();
            int stray = 0;
            // Columns 844 to 860 are the 17 where the vertical bar stood in the designed window.
            // When the frame did not grow the bar is still there, so the loop is skipped and the
            // count stays 0.
            for (int y = 10; c.grows && y < 480; ++y)
                for (int x = 844; x < 861; ++x)
                    stray += shot.pixel(x, y) != qRgb(0xF0, 0xF0, 0xF0);
            EXPECT_EQ(stray, 0) << "pixels of a scroll bar where the designed window had it";
            for (int id : ids) {
                EXPECT_EQ(PlaceInDialog(dialog, id), controls[id]) << id;
                EXPECT_EQ(program.Control(id)->geometry(), widgets[id]) << id;
            }
        })
        .Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Escape); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

// The maximised size is the desktop's choice, so the checks derive their numbers from the frame
// instead of expecting fixed ones. 600 x 400 is below the designed size in both directions and has
// to be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtDesktopSize,
    ::testing::Values(DesktopSizeCase{"Maximised", [](QWidget& f) { f.showMaximized(); }, true, SIZE_MAXIMIZED},
                      DesktopSizeCase{"Larger", [](QWidget& f) { f.resize(1100, 760); }, true, SIZE_RESTORED},
                      DesktopSizeCase{"Smaller", [](QWidget& f) { f.resize(600, 400); }, false, SIZE_RESTORED}),
    [](const ::testing::TestParamInfo<DesktopSizeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qt_test
