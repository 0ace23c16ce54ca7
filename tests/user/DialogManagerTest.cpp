/*
 * Drives the test dialog with scripted keyboard and mouse input and checks the commands, focus
 * moves and default button that result. Modal tests queue their input and probes on the headless
 * platform first and then call Run(), which blocks until the dialog ends. Modeless tests create
 * the dialog themselves, keep its handles and pump messages by hand. Both kinds use EndOnCommand,
 * which records button commands in globals that the fixture resets before each test.
 */
#include <functional>
#include <vector>

#include "DialogFixture.h"

namespace nimbrel_test {
namespace {

using platform::KeyModifiers;

// Global because the dialog procedure is a plain function and has no object to store results in.
std::vector<int> g_commands;
HWND g_dialog = nullptr;

// Ends the dialog with the first button command it gets.
INT_PTR EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Run() hands back just the dialog's result, so probes and later checks take the window
        // from here.
        g_dialog = dialog;
        return TRUE;
    case WM_COMMAND:
        // Edit box notifications also arrive as WM_COMMAND and are filtered out here. BN_CLICKED
        // is 0, so commands made from Enter or Escape, with a zero high word, pass as well.
        if (HIWORD(wParam) == BN_CLICKED) {
            g_commands.push_back(LOWORD(wParam));
            // The button's ID becomes the result, so Run() returns IDOK or IDCANCEL.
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
        // Leftovers from an earlier test would end the hand-written loops at once, as they run
        // while this list is empty.
        g_commands.clear();
        g_dialog = nullptr;
    }
    // Blocks until the dialog ends, so input and probes must be queued before the call. It has no
    // owner.
    INT_PTR Run() { return DialogBoxIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0); }
};

enum class Action { Key, CloseBox };

struct KeyCase {
    const char* name;
    int focus;  // control that has the focus when the key comes
    Action action;
    // Not read when the action is CloseBox; that row passes 0.
    UINT vk;
    int command;  // what the dialog hears
};

class DialogKeyTest : public DialogManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, KeyBecomesCommand) {
    const KeyCase c = GetParam();
    // Names the control by ID, because the dialog does not exist until Run().
    headless->FocusControl(c.focus);
    if (c.action == Action::Key)
        headless->PressKey(c.vk);
    else
        headless->CloseBox();
    EXPECT_EQ(Run(), c.command);
    // Comparing the whole list also catches a key that presses a button twice.
    EXPECT_EQ(g_commands, std::vector<int>{c.command});
    EXPECT_FALSE(IsWindow(g_dialog));  // the modal loop destroys it
    EXPECT_EQ(headless->LiveWindows(), 0u);
}

// Enter presses the default, which is OK unless Cancel has the focus. Escape and the close box
// give IDCANCEL even while OK has the focus.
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
    // Records the starting focus before the first Tab, which is the leading IDOK in the expected
    // list.
    headless->Run(note);
    // Four Tabs visit Cancel, the edit box, the trackbar and, after wrapping, OK. The two
    // Shift+Tabs below then step back to the trackbar and the edit box, which makes seven entries
    // in all.
    for (int i = 0; i < 4; ++i)
        headless->PressKey(VK_TAB).Run(note);
    headless->PressKey(VK_TAB, KeyModifiers{true, false, false}).Run(note);
    headless->PressKey(VK_TAB, KeyModifiers{true, false, false}).Run(note);
    // Ends the modal loop; without it Run() would have nothing left to wait for.
    headless->PressKey(VK_ESCAPE);
    Run();
    // The label and the drawing area are no tab stops.
    EXPECT_EQ(focus, (std::vector<int>{IDOK, IDCANCEL, kEditId, kSliderId, IDOK, kSliderId, kEditId}));
}

// What shows which push button is the default, seen while the dialog runs.
struct DefaultSeen {
    int defId = 0;           // DM_GETDEFID
    bool okStyled = false;   // BS_DEFPUSHBUTTON in the style
    bool cancelStyled = false;
    bool okDrawn = false;    // the native button is drawn as the default
    bool cancelDrawn = false;
    // Lets one EXPECT_EQ compare all five members at once.
    bool operator==(const DefaultSeen&) const = default;
};

struct DefaultCase {
    const char* name;
    int tabs;        // Tab presses from the start (focus on OK); negative: Shift+Tab
    int focus;       // where the focus is then
    int defaultId;   // the default button then, which Enter presses
};

class DefaultFollowsFocusTest : public DialogManagerTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultFollowsFocusTest, PushButtonWithTheFocusIsTheDefault) {
    const DefaultCase c = GetParam();
    // A count of -3 becomes three Shift+Tab presses: from OK to the trackbar, then the edit box,
    // then Cancel.
    for (int i = 0; i < (c.tabs < 0 ? -c.tabs : c.tabs); ++i)
        headless->PressKey(VK_TAB, KeyModifiers{c.tabs < 0, false, false});
    int focus = 0;
    DefaultSeen seen;
    // The snapshot is taken inside the modal loop, after the Tabs and before Enter, because the
    // controls exist only while the dialog runs.
    headless->Run([&] {
        HWND ok = headless->Control(IDOK);
        HWND cancel = headless->Control(IDCANCEL);
        focus = GetDlgCtrlID(GetFocus());
        // The low word holds the button's ID; the high word carries the DC_HASDEFID flag.
        seen.defId = LOWORD(WPARAM(SendMessageW(g_dialog, DM_GETDEFID, 0, 0)));
        // The button type is a number in the low style bits, not a flag, so it must be masked out
        // before comparing.
        seen.okStyled = (GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        seen.cancelStyled = (GetWindowLongPtrW(cancel, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        seen.okDrawn = headless->Find(ok)->info.defaultButton;
        seen.cancelDrawn = headless->Find(cancel)->info.defaultButton;
    });
    headless->PressKey(VK_RETURN);
    EXPECT_EQ(Run(), c.defaultId);
    EXPECT_EQ(focus, c.focus);
    // One of the two buttons is the default at a time, so the four flags follow from the ID:
    // IDCANCEL gives false, true, false, true.
    const bool onOk = c.defaultId == IDOK;
    EXPECT_EQ(seen, (DefaultSeen{c.defaultId, onOk, !onOk, onOk, !onOk}));
    EXPECT_EQ(g_commands, std::vector<int>{c.defaultId});
}

// The edit box and the trackbar are no push buttons, so while they have the focus the default
// falls back to OK.
INSTANTIATE_TEST_SUITE_P(Table, DefaultFollowsFocusTest,
                         ::testing::Values(DefaultCase{"AtStartOk", 0, IDOK, IDOK},
                                           DefaultCase{"TabToCancel", 1, IDCANCEL, IDCANCEL},
                                           DefaultCase{"OnToTheEditBox", 2, kEditId, IDOK},
                                           DefaultCase{"OnToTheTrackbar", 3, kSliderId, IDOK},
                                           DefaultCase{"AroundToOk", 4, IDOK, IDOK},
                                           DefaultCase{"ShiftTabBackToCancel", -3, IDCANCEL, IDCANCEL}),
                         [](const ::testing::TestParamInfo<DefaultCase>& p) { return std::string(p.param.name); });

// The dialog's own default comes back however the focus leaves the push button.
TEST_F(DialogManagerTest, ClickingIntoTheEditBoxGivesTheDefaultBackToOk) {
    // Created modeless so that the test can read styles between the steps.
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // Focus on Cancel takes the default style away from OK, which the next three checks confirm.
    SetFocus(cancel);
    EXPECT_EQ(GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_PUSHBUTTON));
    EXPECT_EQ(SendMessageW(ok, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    EXPECT_EQ(SendMessageW(cancel, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    headless->FocusControl(kEditId).PressKey(VK_RETURN);
    MSG msg;
    // Ends as soon as EndOnCommand has recorded a command, or when GetMessageW reports WM_QUIT.
    while (g_commands.empty() && GetMessageW(&msg, nullptr, 0, 0))
        IsDialogMessageW(dialog, &msg);
    EXPECT_EQ(g_commands, std::vector<int>{IDOK});
    // The controls can still be read after EndDialog, since it leaves a modeless dialog's window
    // alive here.
    EXPECT_EQ(GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_DEFPUSHBUTTON));
    EXPECT_EQ(GetWindowLongPtrW(cancel, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_PUSHBUTTON));
    EXPECT_TRUE(headless->Find(ok)->info.defaultButton);
    EXPECT_FALSE(headless->Find(cancel)->info.defaultButton);
}

TEST_F(DialogManagerTest, DmSetDefIdRestylesTheButtons) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // The focus must be off the push buttons first, because a focused one is the default whatever
    // DM_SETDEFID says.
    SetFocus(GetDlgItem(dialog, kEditId));
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_TRUE(headless->Find(cancel)->info.defaultButton);
    EXPECT_FALSE(headless->Find(ok)->info.defaultButton);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), LRESULT(MAKELPARAM(IDCANCEL, DC_HASDEFID)));
    SetFocus(ok);  // a focused push button still wins
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), LRESULT(MAKELPARAM(IDOK, DC_HASDEFID)));
    // With OK focused the drawn default has moved too, not just the answer to DM_GETDEFID.
    EXPECT_FALSE(headless->Find(cancel)->info.defaultButton);
}

struct ArrowCase {
    const char* name;
    int focus;  // control that has the focus when the key comes
    UINT vk;
    int after;  // control that has it afterwards
};

class ArrowKeyTest : public DialogManagerTest, public ::testing::WithParamInterface<ArrowCase> {};

// OK and Cancel form the first group; the label starts the edit box's, the drawing area the
// trackbar's. The edit box and the trackbar keep the arrows for themselves.
TEST_P(ArrowKeyTest, ArrowsWalkTheGroup) {
    const ArrowCase c = GetParam();
    int after = 0;
    // The probe is queued behind the key, so it reads the focus after the arrow has been handled.
    headless->FocusControl(c.focus).PressKey(c.vk).Run([&] { after = GetDlgCtrlID(GetFocus()); });
    // An arrow ends nothing, so Escape has to close the dialog; that is where the single IDCANCEL
    // comes from.
    headless->PressKey(VK_ESCAPE);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});  // an arrow presses nothing
}

// The button group has two members, so any arrow leads to the other one. Right from Cancel and
// Left from OK get there by wrapping round the end.
INSTANTIATE_TEST_SUITE_P(Table, ArrowKeyTest,
                         ::testing::Values(ArrowCase{"RightFromOk", IDOK, VK_RIGHT, IDCANCEL},
                                           ArrowCase{"DownFromOk", IDOK, VK_DOWN, IDCANCEL},
                                           ArrowCase{"RightFromCancelWraps", IDCANCEL, VK_RIGHT, IDOK},
                                           ArrowCase{"LeftFromOkWraps", IDOK, VK_LEFT, IDCANCEL},
                                           ArrowCase{"UpFromCancel", IDCANCEL, VK_UP, IDOK},
                                           ArrowCase{"EditKeepsLeft", kEditId, VK_LEFT, kEditId},
                                           ArrowCase{"EditKeepsDown", kEditId, VK_DOWN, kEditId},
                                           ArrowCase{"TrackbarKeepsRight", kSliderId, VK_RIGHT, kSliderId},
                                           ArrowCase{"TrackbarKeepsUp", kSliderId, VK_UP, kSliderId}),
                         [](const ::testing::TestParamInfo<ArrowCase>& p) { return std::string(p.param.name); });

TEST_F(DialogManagerTest, ArrowOntoCancelMakesItTheDefault) {
    // The focus starts on OK, so Down moves it to Cancel, and Enter then presses Cancel instead of
    // the template's default.
    headless->PressKey(VK_DOWN).PressKey(VK_RETURN);
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(DialogManagerTest, GroupItemsWrapInsideTheirGroup) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    auto item = [dialog](int id) { return GetDlgItem(dialog, id); };
    HWND label = GetDlgItem(dialog, -1);
    // FALSE asks for the next item and TRUE for the previous one; with two members both give
    // Cancel.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDOK), FALSE), item(IDCANCEL));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDOK), TRUE), item(IDCANCEL));
    // The edit box is the last of its group, so the next item wraps back to the label that starts
    // it.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(kEditId), FALSE), label);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, label, TRUE), item(kEditId));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(kSliderId), FALSE), item(kStageId));
    EnableWindow(item(IDCANCEL), FALSE);  // a disabled control is passed over
    // With Cancel skipped, the search comes all the way round to the control it started from.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDOK), FALSE), item(IDOK));
    // The dialog itself is not one of its own controls, so there is no group to search.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, dialog, FALSE), nullptr);
}

TEST_F(DialogManagerTest, ClickSendsTheButtonsCommand) {
    // Queued by control ID before the dialog exists, like the keys.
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
    // Stops after the two F1 presses; waiting for more would find no input.
    while (f1.size() < 2 && GetMessageW(&msg, nullptr, 0, 0)) {
        // The Shift state is read right after the message is taken, while it still belongs to that
        // key press. GetKeyState sets the top bit for a held key, which makes the result negative.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1)
            f1.emplace_back(msg.hwnd, GetKeyState(int(VK_SHIFT)) < 0);
        IsDialogMessageW(dialog, &msg);
    }
    HWND ok = GetDlgItem(dialog, IDOK);
    // Both presses go to OK, which has the focus from the start; only the second has Shift held.
    EXPECT_EQ(f1, (std::vector<std::pair<HWND, bool>>{{ok, false}, {ok, true}}));
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogManagerTest, WmCloseOfTheDialogIsCancel) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    MSG msg;
    // Emptying the queue before the check lets a command arrive even if WM_CLOSE posts it rather
    // than sending it.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(IsWindow(dialog));  // ending is the dialog procedure's business
}

TEST_F(DialogManagerTest, DefaultIdFollowsDmSetDefId) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, EndOnCommand, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), LRESULT(MAKELPARAM(IDOK, DC_HASDEFID)));
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    // Moving the focus to the edit box makes Enter depend on the default set above, not on a
    // focused button.
    headless->FocusControl(kEditId).PressKey(VK_RETURN);
    MSG msg;
    while (g_commands.empty() && GetMessageW(&msg, nullptr, 0, 0))
        IsDialogMessageW(dialog, &msg);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogManagerTest, ALoopThatWouldWaitForeverEndsWithAContractBreak) {
    expectBreaks = true;
    // No input is queued, so the loop cannot finish by a command; it returns 0, which is no
    // button's ID.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(breaks.size(), 1u);
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));  // the quit is passed on to the outer loop
    EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
}  // namespace nimbrel_test
