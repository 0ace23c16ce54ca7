// What the window layer tells a screen reader: which label names which control (from the
// dialog's order and layout, whatever the texts), the message box as an alert, and the
// program's own name and description of a window.
#include "DialogFixture.h"
#include "WindowTest.h"

namespace nimbrel_test {
namespace {

// The dialog procedure answers 0 to every message, so what a test sees comes from the window layer
// alone. The dialog is modeless: the call returns at once, and the test destroys the window
// itself.
HWND CreateTestDialog(const DialogTemplate& t) {
    return CreateDialogIndirectParamW(nullptr, &t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; },
                                      0);
}

TEST_F(WindowTest, TheLabelNamesTheTrackbarBelowItNotTheEditBoxFarToItsRight) {
    HWND dialog = CreateTestDialog(TestDialog());
    ASSERT_NE(dialog, nullptr);
    // The label carries the id -1, so it is found by walking the dialog's children. Were there
    // several such children, the loop would keep the last.
    HWND label = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == -1)
            label = child;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(headless->Find(GetDlgItem(dialog, kSliderId))->accessible.label, label);
    EXPECT_EQ(headless->Find(GetDlgItem(dialog, kEditId))->accessible.label, nullptr);
    EXPECT_EQ(headless->Find(GetDlgItem(dialog, IDOK))->accessible.label, nullptr);
    DestroyWindow(dialog);
}

struct Layout {
    const char* name;
    std::vector<DialogItemTemplate> items;  // label 10 among other controls
    int labelled;                           // the id label 10 names, 0 for none
};

// googletest finds this by overload and prints a failing case by its name instead of its raw
// bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class LabelLayout : public WindowTest, public ::testing::WithParamInterface<Layout> {};

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr DWORD kTrackbar = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Every control but label 10 is checked, so a case fails both when the right control lacks the
// label and when another one has it. With `labelled` 0 no control may point at label 10.
TEST_P(LabelLayout, NamesTheNearestControlBelowOrRight) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 200;
    t.cy = 100;
    t.items = GetParam().items;
    HWND dialog = CreateTestDialog(t);
    ASSERT_NE(dialog, nullptr);
    HWND label = GetDlgItem(dialog, 10);
    for (const DialogItemTemplate& item : t.items) {
        if (item.id == 10)
            continue;
        // Compared with label 10's own handle: a control named by another label counts as not
        // named here. In NotAcrossAnotherLabel, edit box 12 may thus belong to label 11 without
        // failing the case.
        const bool named = headless->Find(GetDlgItem(dialog, item.id))->accessible.label == label;
        EXPECT_EQ(named, item.id == GetParam().labelled) << "control " << item.id;
    }
    DestroyWindow(dialog);
}

// The numbers after each text are x, y, width and height. In BelowBeatsFarRight the label spans x
// 5 to 35 and y 5 to 13: the trackbar starts 3 units below it, the edit box 115 to its right, so
// 12 wins though 11 comes first in the order. In NothingBesideIt the edit box at 100, 50 shares
// neither rows nor columns with the label, and stays unnamed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LabelLayout,
    ::testing::Values(
        Layout{"Right",
               {Item(L"Static", 10, L"Name:", 5, 5, 30, 8, kLabel), Item(L"Edit", 11, L"", 40, 4, 60, 12, kEdit)},
               11},
        Layout{"BelowBeatsFarRight",
               {Item(L"Static", 10, L"Force", 5, 5, 30, 8, kLabel), Item(L"Edit", 11, L"", 150, 5, 40, 12, kEdit),
                Item(L"msctls_trackbar32", 12, L"", 5, 16, 60, 12, kTrackbar)},
               12},
        Layout{"NotAcrossAnotherLabel",
               {Item(L"Static", 10, L"First", 5, 5, 30, 8, kLabel), Item(L"Static", 11, L"Second", 5, 40, 30, 8, kLabel),
                Item(L"Edit", 12, L"", 5, 50, 60, 12, kEdit)},
               0},
        Layout{"NotAboveOrLeft",
               {Item(L"Edit", 11, L"", 5, 5, 60, 12, kEdit), Item(L"Static", 10, L"After", 5, 20, 30, 8, kLabel),
                Item(L"Edit", 12, L"", 5, 40, 60, 12, kEdit)},
               12},
        Layout{"NothingBesideIt",
               {Item(L"Static", 10, L"Lonely", 5, 5, 30, 8, kLabel), Item(L"Edit", 11, L"", 100, 50, 60, 12, kEdit)},
               0},
        Layout{"ButtonsNameThemselves",
               {Item(L"Static", 10, L"Choose", 5, 5, 30, 8, kLabel),
                Item(L"Button", 11, L"Go", 5, 16, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP)},
               0}),
    [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

TEST_F(WindowTest, TheMessageBoxIsAnAlertAndItsOwnerIsNot) {
    HWND owner = MakeWindow();
    bool alert = false;
    // Queued before the call because MessageBoxW does not return until the box closes. The first
    // step looks while the box is the top window; the Enter after it closes the box and lets the
    // test go on.
    headless->Run([&] { alert = headless->Find(headless->TopWindow())->accessible.alert; }).PressKey(VK_RETURN);
    MessageBoxW(owner, L"Text", L"Caption", MB_OK);
    EXPECT_TRUE(alert);
    EXPECT_FALSE(headless->Find(owner)->accessible.alert);
}

TEST_F(WindowTest, AccessibleTextReachesTheBackendAndNullKeepsAPart) {
    HWND stage = MakeWindow();
    EXPECT_TRUE(SetAccessibleText(stage, L"drawing area", nullptr));
    EXPECT_EQ(headless->Find(stage)->accessible.name, L"drawing area");
    EXPECT_EQ(headless->Find(stage)->accessible.description, L"");
    EXPECT_TRUE(SetAccessibleText(stage, nullptr, L"3 bodies"));
    EXPECT_EQ(headless->Find(stage)->accessible.name, L"drawing area") << "a null name keeps the name";
    EXPECT_EQ(headless->Find(stage)->accessible.description, L"3 bodies");
    EXPECT_FALSE(SetAccessibleText(nullptr, L"x", L"y"));
}

}  // namespace
}  // namespace nimbrel_test
