/*
 * Checks that window state stays consistent when the desktop or the program changes it:
 * minimising, placing, dragging, subclassing and stored window values. Desktop events enter
 * through platform::WindowInput(); the tests then read the state back through the window calls
 * and, after pumping, look at the messages in the shared log. Tests that compare messages pump and
 * clear the log after setting up, so that only the effects of the step under test remain. Dialogs
 * do not use the logging procedure, so their messages are watched in the queue or by a subclass.
 */
#include <algorithm>
#include <vector>

#include "DialogFixture.h"

namespace nimbrel_test {
namespace {

// TRUE for WM_INITDIALOG lets the dialog set its default focus; FALSE leaves the other messages to
// the default dialog handling.
INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

enum class MinimizeBy { Desktop, SysCommand };

class MinimizeTest : public WindowTest, public ::testing::WithParamInterface<MinimizeBy> {
protected:
    // The desktop reports a change to the window layer, while the system command asks for one
    // through the dialog's own procedure. Both must end in the same state, so the test body does
    // not depend on which was used.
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
    // Uses up the first paint, so that a WM_PAINT seen later comes from the minimising.
    Pump();
    Minimize(dialog, true);
    EXPECT_TRUE(IsIconic(dialog));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{0, 0}));
    MSG msg;
    bool painted = false;
    // Written out instead of calling Pump because the dialog's messages are not logged. It goes on
    // after the paint is found, so the queue is empty before the dialog is restored.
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

// A place from the desktop: the window's rectangle, client area, style and surface follow at
// once, and WM_MOVE and WM_SIZE say what changed.
struct PlaceCase {
    const char* name;
    RECT rect;
    bool maximized;
    std::vector<Logged> posted;  // hwnd left null: the window's own
};

// The window starts at 0, 0 with a size of 861 x 583, and each case gives the place the desktop
// then reports.
class PlacedByTheDesktop : public WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacedByTheDesktop, TheWindowLayerFollows) {
    const PlaceCase& c = GetParam();
    HWND window = MakeWindow();
    // The scroll bars make the client area smaller than the window, by 17 pixels each way, so a
    // mix-up of the two sizes shows.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
    MoveWindow(window, 0, 0, 861, 583, FALSE);
    Pump();
    // Drops the messages of creation and of the move to the starting place, which would otherwise
    // be counted with those of the placing.
    Log().clear();
    platform::WindowInput().Placed(window, c.rect, c.maximized);
    // From here to the style check nothing is pumped: the state must be right as soon as Placed
    // returns, before the window has handled any message about it.
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
    const LONG clientW = c.rect.right - c.rect.left - 17;
    const LONG clientH = c.rect.bottom - c.rect.top - 17;
    GetClientRect(window, &r);
    EXPECT_EQ((std::vector<LONG>{r.right, r.bottom}), (std::vector<LONG>{clientW, clientH}));
    // The surface covers the client area only, so the scroll bars are left out of its size too.
    const platform::gdi::Surface* surface = headless->Find(window)->info.surface;
    EXPECT_EQ((std::vector<int>{surface->Width(), surface->Height()}), (std::vector<int>{int(clientW), int(clientH)}));
    EXPECT_EQ((GetWindowLongPtrW(window, GWL_STYLE) & WS_MAXIMIZE) != 0, c.maximized);
    Pump();
    std::vector<std::vector<LPARAM>> seen, expected;
    // Only moves and sizes are kept, in order of arrival; paints are checked separately below.
    for (const Logged& l : Log())
        if (l.message == WM_MOVE || l.message == WM_SIZE)
            seen.push_back({LPARAM(l.message), LPARAM(l.wParam), l.lParam});
    for (const Logged& l : c.posted)
        expected.push_back({LPARAM(l.message), LPARAM(l.wParam), l.lParam});
    EXPECT_EQ(seen, expected);
    // Whatever changed size is painted again.
    const bool sized = std::any_of(c.posted.begin(), c.posted.end(), [](const Logged& l) { return l.message == WM_SIZE; });
    // A window that only moved must not be painted again, so the check runs both ways.
    EXPECT_EQ(!MessagesOf(window, {WM_PAINT}).empty(), sized);
}

// Message sizes are client sizes: 1000 x 700 gives 983 x 683, and the maximised place is 1280 x
// 1024 in all, giving 1263 x 1007. Its negative corner travels as 16-bit words. Maximising at the
// same size still sends WM_SIZE, because the state in wParam changed although 844 x 566 did not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedByTheDesktop,
    ::testing::Values(
        PlaceCase{"Larger", {0, 0, 1000, 700}, false, {{nullptr, WM_SIZE, SIZE_RESTORED, MAKELPARAM(983, 683)}}},
        PlaceCase{"Maximised",
                  {-4, -20, 1276, 1004},
                  true,
                  {{nullptr, WM_MOVE, 0, MAKELPARAM(WORD(-4), WORD(-20))},
                   {nullptr, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1263, 1007)}}},
        PlaceCase{"MaximisedAtItsOwnSize", {0, 0, 861, 583}, true,
                  {{nullptr, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(844, 566)}}},
        PlaceCase{"Moved", {40, 30, 901, 613}, false, {{nullptr, WM_MOVE, 0, MAKELPARAM(40, 30)}}},
        PlaceCase{"Unchanged", {0, 0, 861, 583}, false, {}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

// The steps of a drag that come before the program looks are seen as the last one.
TEST_F(WindowTest, ADragIsSeenAtItsLatestPlace) {
    HWND window = MakeWindow(861, 583);
    Pump();
    Log().clear();
    // The last step places the window from (-5, -5) to (961, 633), which is 966 x 638. With no
    // scroll bars that is also the client size, and the four earlier steps must leave no messages
    // of their own.
    for (int step = 1; step <= 5; ++step)
        platform::WindowInput().Placed(window, RECT{-step, -step, 861 + 20 * step, 583 + 10 * step}, false);
    Pump();
    std::vector<std::vector<LPARAM>> seen;
    for (const Logged& l : Log())
        if (l.message == WM_MOVE || l.message == WM_SIZE)
            seen.push_back({LPARAM(l.message), LPARAM(l.wParam), l.lParam});
    EXPECT_EQ(seen, (std::vector<std::vector<LPARAM>>{{WM_MOVE, 0, MAKELPARAM(WORD(-5), WORD(-5))},
                                                       {WM_SIZE, SIZE_RESTORED, MAKELPARAM(966, 638)}}));
}

// Minimised, a window takes its new place but reports its size when it is restored, with
// the state it has then.
TEST_F(WindowTest, APlaceWhileMinimisedIsReportedOnRestore) {
    HWND window = MakeWindow(861, 583);
    Pump();
    platform::WindowInput().Minimized(window, true);
    // Gets the messages of the minimising itself out of the way before the log is cleared.
    Pump();
    Log().clear();
    // The maximised flag arrives while the window is still minimised, so it has to be remembered
    // until the restore.
    platform::WindowInput().Placed(window, RECT{0, 0, 1280, 1024}, true);
    Pump();
    EXPECT_TRUE(MessagesOf(window, {WM_SIZE}).empty());
    platform::WindowInput().Minimized(window, false);
    Pump();
    // Stops the test when there is no WM_SIZE, since the search below would then return the end of
    // the log and must not be dereferenced.
    ASSERT_EQ(MessagesOf(window, {WM_SIZE}).size(), 1u);
    const auto size = std::find_if(Log().begin(), Log().end(), [](const Logged& l) { return l.message == WM_SIZE; });
    EXPECT_EQ(size->wParam, WPARAM(SIZE_MAXIMIZED));
    EXPECT_EQ(size->lParam, MAKELPARAM(1280, 1024));
}

// The procedure that Subclass replaced. It must be set before Subclass passes a message on, as it
// is called without a check.
WNDPROC g_original = nullptr;
std::vector<UINT> g_seen;

LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back(message);
    if (message == WM_USER + 9)
        return 77;  // handled here; the original never sees it
    return CallWindowProcW(g_original, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingPutsAProcedureInFrontOfTheClass) {
    // The list is global and would otherwise carry over messages from an earlier run in the same
    // process.
    g_seen.clear();
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    HWND bar = GetDlgItem(dialog, kSliderId);
    // SetWindowLongPtrW returns the value it replaces, here the trackbar's own procedure, and that
    // is the only link back to it.
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    ASSERT_NE(g_original, nullptr);
    SendMessageW(bar, TBM_SETPOS, TRUE, 40);
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 40);  // passed on to the trackbar
    EXPECT_EQ(SendMessageW(bar, WM_USER + 9, 0, 0), 77);
    // An exact match: nothing is pumped after the subclassing, and setting the position must not
    // send the bar further messages straight away.
    EXPECT_EQ(g_seen, (std::vector<UINT>{TBM_SETPOS, TBM_GETPOS, WM_USER + 9}));
}

TEST_F(WindowTest, WindowLongsKeepWhatIsStored) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, QuietProc, 0);
    HWND plain = MakeWindow();
    for (HWND h : {dialog, plain}) {
        // The return value is the previous one, so 0 shows that the slot starts out empty on a
        // dialog and on a plain window alike.
        EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 5), 0);
        EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 5);
    }
    // The DWLP_ slots exist only on dialogs, so the plain window is left out. Different values in
    // the two slots show that they do not share storage.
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
