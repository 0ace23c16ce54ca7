#include <vector>

#include "DialogFixture.h"

namespace nimbrel_test {
namespace {

INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

enum class MinimizeBy { Desktop, SysCommand };

class MinimizeTest : public WindowTest, public ::testing::WithParamInterface<MinimizeBy> {
protected:
    void Minimize(HWND dialog, bool minimized) {
        if (GetParam() == MinimizeBy::Desktop)
            platform::WindowInput().Minimized(dialog, minimized);
        else
            SendMessageW(dialog, WM_SYSCOMMAND, minimized ? SC_MINIMIZE : SC_RESTORE, 0);
    }
};

// Minimised, a dialog has an empty client area and is asked to paint (its icon).
TEST_P(MinimizeTest, IconicStateAndRepaint) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    Pump();
    Minimize(dialog, true);
    EXPECT_TRUE(IsIconic(dialog));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{0, 0}));
    MSG msg;
    bool painted = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        painted = painted || (msg.message == WM_PAINT && msg.hwnd == dialog);
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(painted);
    Minimize(dialog, false);
    EXPECT_FALSE(IsIconic(dialog));
    GetClientRect(dialog, &client);
    // Less its two scroll bars.
    EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{861 - 17, 583 - 17}));
}

INSTANTIATE_TEST_SUITE_P(Ways, MinimizeTest, ::testing::Values(MinimizeBy::Desktop, MinimizeBy::SysCommand),
                         [](const ::testing::TestParamInfo<MinimizeBy>& p) {
                             return std::string(p.param == MinimizeBy::Desktop ? "Desktop" : "SysCommand");
                         });

WNDPROC g_original = nullptr;
std::vector<UINT> g_seen;

LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back(message);
    if (message == WM_USER + 9)
        return 77;  // handled here; the original never sees it
    return CallWindowProcW(g_original, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingPutsAProcedureInFrontOfTheClass) {
    g_seen.clear();
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    HWND bar = GetDlgItem(dialog, kSliderId);
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    ASSERT_NE(g_original, nullptr);
    SendMessageW(bar, TBM_SETPOS, TRUE, 40);
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 40);  // passed on to the trackbar
    EXPECT_EQ(SendMessageW(bar, WM_USER + 9, 0, 0), 77);
    EXPECT_EQ(g_seen, (std::vector<UINT>{TBM_SETPOS, TBM_GETPOS, WM_USER + 9}));
}

TEST_F(WindowTest, WindowLongsKeepWhatIsStored) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    HWND plain = MakeWindow();
    for (HWND h : {dialog, plain}) {
        EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 5), 0);
        EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 5);
    }
    SetWindowLongPtrW(dialog, DWLP_USER, 11);
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 12);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 11);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), 12);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(&QuietProc));
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, kEditId), GWLP_ID), kEditId);
    EXPECT_EQ(GetParent(GetDlgItem(dialog, kEditId)), dialog);
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
}

}  // namespace
}  // namespace nimbrel_test
