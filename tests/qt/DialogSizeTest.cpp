// The dialog as designed: laid out with the classic base units, text fitting its controls.
#include <QFontMetrics>
#include <QPushButton>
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
            GetClientRect(dialog, &client);
            EXPECT_EQ(client.right - client.left, 861);
            EXPECT_EQ(client.bottom - client.top, 583);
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
