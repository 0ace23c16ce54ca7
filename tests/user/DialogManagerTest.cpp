#include <functional>
#include <vector>

#include "DialogFixture.h"

namespace nimbrel_test {
namespace {

using platform::KeyModifiers;

std::vector<int> g_commands;
HWND g_dialog = nullptr;

// Ends the dialog with the first button command it gets.
INT_PTR EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        g_dialog = dialog;
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            g_commands.push_back(LOWORD(wParam));
            EndDialog(dialog, LOWORD(wParam));
        }
        return TRUE;
    default:
        return FALSE;
    }
}

class DialogManagerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_commands.clear();
        g_dialog = nullptr;
    }
    INT_PTR Run() { return DialogBoxIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0); }
};

enum class Action { Key, CloseBox };

struct KeyCase {
    const char* name;
    int focus;  // control that has the focus when the key comes
    Action action;
    UINT vk;
    int command;  // what the dialog hears
};

class DialogKeyTest : public DialogManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, KeyBecomesCommand) {
    const KeyCase c = GetParam();
    headless->FocusControl(c.focus);
    if (c.action == Action::Key)
        headless->PressKey(c.vk);
    else
        headless->CloseBox();
    EXPECT_EQ(Run(), c.command);
    EXPECT_EQ(g_commands, std::vector<int>{c.command});
    EXPECT_FALSE(IsWindow(g_dialog));  // the modal loop destroys it
    EXPECT_EQ(headless->LiveWindows(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogKeyTest,
    ::testing::Values(KeyCase{"EnterInEditPressesDefault", kEditId, Action::Key, VK_RETURN, IDOK},
                      KeyCase{"EnterOnTrackbarPressesDefault", kSliderId, Action::Key, VK_RETURN, IDOK},
                      KeyCase{"EnterOnOk", IDOK, Action::Key, VK_RETURN, IDOK},
                      KeyCase{"EnterOnFocusedCancel", IDCANCEL, Action::Key, VK_RETURN, IDCANCEL},
                      KeyCase{"SpaceOnFocusedCancel", IDCANCEL, Action::Key, VK_SPACE, IDCANCEL},
                      KeyCase{"EscapeInEdit", kEditId, Action::Key, VK_ESCAPE, IDCANCEL},
                      KeyCase{"EscapeOnOk", IDOK, Action::Key, VK_ESCAPE, IDCANCEL},
                      KeyCase{"CloseBox", IDOK, Action::CloseBox, 0, IDCANCEL}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST_F(DialogManagerTest, TabWalksTheTabStopsInTemplateOrder) {
    std::vector<int> focus;
    auto note = [&focus] { focus.push_back(GetDlgCtrlID(GetFocus())); };
    headless->Run(note);
    for (int i = 0; i < 4; ++i)
        headless->PressKey(VK_TAB).Run(note);
    headless->PressKey(VK_TAB, KeyModifiers{true, false, false}).Run(note);
    headless->PressKey(VK_TAB, KeyModifiers{true, false, false}).Run(note);
    headless->PressKey(VK_ESCAPE);
    Run();
    // The label and the drawing area are no tab stops.
    EXPECT_EQ(focus, (std::vector<int>{IDOK, IDCANCEL, kEditId, kSliderId, IDOK, kSliderId, kEditId}));
}

TEST_F(DialogManagerTest, ClickSendsTheButtonsCommand) {
    headless->Click(IDCANCEL);
    EXPECT_EQ(Run(), IDCANCEL);
}

// Keys other than the dialog keys reach the program's loop, with their modifiers.
TEST_F(DialogManagerTest, F1ReachesTheLoopWithItsModifiers) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    ASSERT_NE(dialog, nullptr);
    headless->PressKey(VK_F1).PressKey(VK_F1, KeyModifiers{true, false, false});
    std::vector<std::pair<HWND, bool>> f1;
    MSG msg;
    while (f1.size() < 2 && GetMessageW(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1)
            f1.emplace_back(msg.hwnd, GetKeyState(int(VK_SHIFT)) < 0);
        IsDialogMessageW(dialog, &msg);
    }
    HWND ok = GetDlgItem(dialog, IDOK);
    EXPECT_EQ(f1, (std::vector<std::pair<HWND, bool>>{{ok, false}, {ok, true}}));
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogManagerTest, WmCloseOfTheDialogIsCancel) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(IsWindow(dialog));  // ending is the dialog procedure's business
}

TEST_F(DialogManagerTest, DefaultIdFollowsDmSetDefId) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), LRESULT(MAKELPARAM(IDOK, DC_HASDEFID)));
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    headless->FocusControl(kEditId).PressKey(VK_RETURN);
    MSG msg;
    while (g_commands.empty() && GetMessageW(&msg, nullptr, 0, 0))
        IsDialogMessageW(dialog, &msg);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogManagerTest, ALoopThatWouldWaitForeverEndsWithAContractBreak) {
    expectBreaks = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(breaks.size(), 1u);
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));  // the quit is passed on to the outer loop
    EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
}  // namespace nimbrel_test
