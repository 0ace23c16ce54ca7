// The dialog as designed: laid out with the classic base units, text fitting its controls.
#include <QFontMetrics>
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
            EXPECT_EQ(client.right - client.left, 861 - GetSystemMetrics(SM_CXVSCROLL));
            EXPECT_EQ(client.bottom - client.top, 583 - GetSystemMetrics(SM_CYHSCROLL));
            EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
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
                const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
                EXPECT_LE(text + 8, button->width()) << button->text().toStdString() << " is cut off";
            }
        })
        .Then([&] { QTest::keyClick(program.Control(IDOK), Qt::Key_Escape); });
    CSimulationDlg dlg(nullptr);
    EXPECT_EQ(program.Run([&] { return dlg.DoModal(); }), IDCANCEL);
}

}  // namespace
}  // namespace qt_test
