/*
 * Checks how a dialog template turns into real windows: sizes in dialog units become pixels, and
 * styles, texts and control defaults reach the native side. The parameterised test creates the
 * dialog modeless and compares one rectangle per case, and the later tests cover MapDialogRect and
 * the native properties.
 */
#include "DialogFixture.h"

namespace nimbrel_test {
namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus, which the last test finds
// on OK.
INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

struct PixelCase {
    const char* name;
    int id;  // kClient: the dialog's client area; 0: the dialog's window rectangle
    RECT expected;  // relative to the dialog's window rectangle
};

// The label in the template also has ID -1, so a case cannot ask for the label.
constexpr int kClient = -1;

class DialogUnitsTest : public WindowTest, public ::testing::WithParamInterface<PixelCase> {};

// 6 x 13 base units: x * 6 / 4 and y * 13 / 8, rounded as the platform's MulDiv rounds.
TEST_P(DialogUnitsTest, TemplateUnitsBecomePixels) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    ASSERT_NE(dialog, nullptr);
    const PixelCase c = GetParam();
    RECT r;
    if (c.id == kClient) {
        ASSERT_TRUE(GetClientRect(dialog, &r));
    } else {
        RECT outer;
        GetWindowRect(dialog, &outer);
        ASSERT_TRUE(GetWindowRect(c.id ? GetDlgItem(dialog, c.id) : dialog, &r));
        // Taking off the dialog's own corner makes the result independent of where the dialog
        // stands on the screen.
        r = RECT{r.left - outer.left, r.top - outer.top, r.right - outer.left, r.bottom - outer.top};
    }
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DialogUnitsTest,
    ::testing::Values(PixelCase{"DialogWindow", 0, {0, 0, 861, 583}},  // 574 x 359
                      // Its scroll bars, 17 pixels each, take their room from the client area.
                      PixelCase{"DialogClient", kClient, {0, 0, 861 - 17, 583 - 17}},
                      PixelCase{"OkButton", IDOK, {288, 11, 288 + 75, 11 + 23}},  // 14 units high: 22.75 -> 23
                      PixelCase{"DrawingArea", kStageId, {9, 75, 9 + 825, 75 + 483}},  // 297 units: 482.625 -> 483
                      PixelCase{"Trackbar", kSliderId, {20, 37, 20 + 150, 37 + 24}}),
    [](const ::testing::TestParamInfo<PixelCase>& p) { return std::string(p.param.name); });

TEST(MapDialogRectTest, FailsForAWindowThatIsNoDialog) {
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(MapDialogRect(nullptr, &r));
}

TEST_F(WindowTest, DialogTakesTheTemplatesStylesAndTextsNatively) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    const platform::headless::NativeWindow* shown = headless->Find(dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->show, platform::NativeShow::Normal);
    EXPECT_EQ(shown->info.text, L"physics simulation");
    EXPECT_TRUE(shown->info.topmost);  // DS_SYSMODAL
    // One base unit each way: 4 * 6 / 4 = 6 and 8 * 13 / 8 = 13.
    RECT mapped{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.right, 6);
    EXPECT_EQ(mapped.bottom, 13);
    const platform::headless::NativeWindow* slider = headless->Find(GetDlgItem(dialog, kSliderId));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->info.kind, platform::NativeKind::Trackbar);
    // Nothing has sent the trackbar a range, so these are its starting values.
    EXPECT_EQ((std::vector<int>{slider->trackMin, slider->trackMax, slider->trackPos}), (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(headless->Focus(), GetDlgItem(dialog, IDOK));
}

}  // namespace
}  // namespace nimbrel_test
