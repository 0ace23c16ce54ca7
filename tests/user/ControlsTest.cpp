/*
 * Checks the trackbar, the edit box and the button by what their parent is told and what the
 * headless backend shows. Most dialog tests queue their input first and then run a modal dialog
 * that plays it, so the queue must end with a key that closes the dialog. ControlsProc records the
 * notifications in globals, which the fixture empties before each test. The other tests send
 * messages straight to a control and read the result back.
 */
#include <vector>

#include "DialogFixture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace nimbrel_test {
namespace {

struct TrackbarCase {
    const char* name;
    std::vector<std::pair<UINT, LPARAM>> sent;  // wParam is always "redraw"
    int min, max, pos;
};

class TrackbarTest : public WindowTest, public ::testing::WithParamInterface<TrackbarCase> {};

// The messages go out in the order of the table, then the range and position are read twice:
// through the control's own messages and from the backend's window, which must agree.
TEST_P(TrackbarTest, RangeAndClampedPosition) {
    HWND parent = MakeWindow(200, 100);
    HWND bar = CreateWindowExW(0, L"msctls_trackbar32", L"", WS_CHILD | WS_VISIBLE, 0, 0, 150, 24, parent,
                               reinterpret_cast<HMENU>(kSliderId), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    for (const auto& [message, value] : GetParam().sent)
        SendMessageW(bar, message, TRUE, value);
    const TrackbarCase& c = GetParam();
    EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0), c.min);
    EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0), c.max);
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), c.pos);
    const platform::headless::NativeWindow* shown = headless->Find(bar);
    EXPECT_EQ((std::vector<int>{shown->trackMin, shown->trackMax, shown->trackPos}),
              (std::vector<int>{c.min, c.max, c.pos}));
}

// A position outside the range is pulled to the nearer end, also when the range moves and the
// position does not: at 50, lowering the maximum to 10 leaves 10. MAKELPARAM(5, 60) packs the
// minimum in the low word and the maximum in the high one, so a later 70 becomes 60.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackbarTest,
    ::testing::Values(TrackbarCase{"Fresh", {}, 0, 100, 0},
                      TrackbarCase{"SetRange0To100", {{TBM_SETRANGEMIN, 0}, {TBM_SETRANGEMAX, 100}}, 0, 100, 0},
                      TrackbarCase{"PosAboveMax", {{TBM_SETPOS, 150}}, 0, 100, 100},
                      TrackbarCase{"PosBelowMin", {{TBM_SETPOS, -5}}, 0, 100, 0},
                      TrackbarCase{"MinRaisedPastPos", {{TBM_SETRANGEMIN, 20}}, 20, 100, 20},
                      TrackbarCase{"MaxLoweredUnderPos", {{TBM_SETPOS, 50}, {TBM_SETRANGEMAX, 10}}, 0, 10, 10},
                      TrackbarCase{"SetRangePacked", {{TBM_SETRANGE, LPARAM(MAKELPARAM(5, 60))}, {TBM_SETPOS, 70}},
                                   5, 60, 60}),
    [](const ::testing::TestParamInfo<TrackbarCase>& p) { return std::string(p.param.name); });

std::vector<std::pair<WORD, int>> g_scrolls;
std::vector<std::wstring> g_changes;
std::vector<std::uint32_t> g_overlayAtChange;  // the edit box's centre pixel as EN_CHANGE arrives

// Draws the ellipse over the edit box on every change, as the simulation dialog does.
INT_PTR ControlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_HSCROLL) {
        // The position is asked of the trackbar, not taken from the high word of wParam, which
        // carries it only for the thumb codes and not for TB_ENDTRACK.
        g_scrolls.emplace_back(LOWORD(wParam), int(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == kEditId) {
        HWND edit = reinterpret_cast<HWND>(lParam);
        wchar_t text[32];
        GetWindowTextW(edit, text, 32);
        g_changes.push_back(text);
        PAINTSTRUCT ps;
        BeginPaint(edit, &ps);
        HDC dc = GetDC(edit);
        RECT r;
        GetClientRect(edit, &r);
        // Read before the new ellipse is drawn, so it tells whether the previous one was cleared:
        // 0 where nothing is drawn, 0xFFFFFFFF where the white fill is still there.
        g_overlayAtChange.push_back(platform::gdi::SurfaceOf(dc)->At(r.right / 2, r.bottom / 2));
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        ReleaseDC(edit, dc);
        EndPaint(edit, &ps);
        return TRUE;
    }
    // BN_CLICKED is 0, so this also takes the IDCANCEL command that Escape sends, whose high word
    // is 0. The EN_CHANGE case has returned by now; the id of the control becomes the dialog's
    // result.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class ControlsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_scrolls.clear();
        g_changes.clear();
        g_overlayAtChange.clear();
    }
    // Blocks until ControlsProc ends the dialog, so all input has to be queued before this call.
    INT_PTR Run() { return DialogBoxIndirectParamW(nullptr, &TestDialog(), nullptr, ControlsProc, 0); }
};

TEST_F(ControlsTest, TypingSendsEnChangePerCharacterAndTheEllipseStays) {
    std::uint32_t centre = 0;
    // The edit box exists only while the dialog runs, so it is looked up inside the step, after
    // both characters have been typed.
    headless->FocusControl(kEditId).TypeText(L"ab").Run([&] {
        HWND edit = headless->Control(kEditId);
        const platform::gdi::Surface* overlay = headless->Find(edit)->info.surface;
        centre = overlay->At(overlay->Width() / 2, overlay->Height() / 2);
    });
    headless->PressKey(VK_ESCAPE);
    Run();
    EXPECT_EQ(g_changes, (std::vector<std::wstring>{L"a", L"ab"}));
    // Each change repaints the edit box, clearing the last ellipse before EN_CHANGE.
    EXPECT_EQ(g_overlayAtChange, (std::vector<std::uint32_t>{0u, 0u}));
    EXPECT_EQ(centre, 0xFFFFFFFFu);  // white fill of the ellipse, above the edit box
}

// No message loop runs here: EN_CHANGE has to arrive within the SetWindowTextW call itself, or
// g_changes would still be empty at the check.
TEST_F(ControlsTest, SetWindowTextOfAnEditSendsEnChange) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, ControlsProc, 0);
    HWND edit = GetDlgItem(dialog, kEditId);
    SetWindowTextW(edit, L"42");
    EXPECT_EQ(g_changes, std::vector<std::wstring>{L"42"});
    EXPECT_EQ(headless->Find(edit)->info.text, L"42");
    EXPECT_EQ(GetWindowTextLengthW(edit), 2);
}

TEST_F(ControlsTest, DraggingTheTrackbarTellsTheParentClamped) {
    // The range is still the fresh 0 to 100, so the drag to 400 is reported as 100. Each drag
    // gives two notifications, the position and then the end of tracking.
    headless->MoveTrackbar(kSliderId, 30).MoveTrackbar(kSliderId, 400).PressKey(VK_ESCAPE);
    Run();
    const std::vector<std::pair<WORD, int>> expected{
        {TB_THUMBPOSITION, 30}, {TB_ENDTRACK, 30}, {TB_THUMBPOSITION, 100}, {TB_ENDTRACK, 100}};
    EXPECT_EQ(g_scrolls, expected);
}

TEST_F(ControlsTest, ArrowKeysMoveAFocusedTrackbar) {
    headless->FocusControl(kSliderId).PressKey(VK_RIGHT).PressKey(VK_RIGHT).PressKey(VK_LEFT).PressKey(VK_ESCAPE);
    Run();
    // Three keys with two notifications each; the position goes 1, 2, 1. The assertion also keeps
    // back() from being called on an empty vector.
    ASSERT_EQ(g_scrolls.size(), 6u);
    EXPECT_EQ(g_scrolls.back(), (std::pair<WORD, int>{TB_ENDTRACK, 1}));
}

struct TrackbarKeysCase {
    const char* name;
    short rangeMax;  // of 0..rangeMax, set before the keys
    std::vector<UINT> keys;
    std::vector<std::pair<WORD, int>> moves;  // each key's code and position, before its TB_ENDTRACK
};

class TrackbarKeysTest : public ControlsTest, public ::testing::WithParamInterface<TrackbarKeysCase> {};

// A page is a fifth of the range; Home and End go to the ends; every key ends with TB_ENDTRACK.
TEST_P(TrackbarKeysTest, PageHomeAndEndMoveAFocusedTrackbar) {
    const TrackbarKeysCase c = GetParam();
    // The range is set in a step of its own, since the trackbar does not exist until the dialog
    // runs, and before the keys, since the size of a page depends on it.
    headless->FocusControl(kSliderId).Run([&] {
        SendMessageW(headless->Control(kSliderId), TBM_SETRANGE, TRUE, LPARAM(MAKELPARAM(0, c.rangeMax)));
    });
    for (UINT vk : c.keys)
        headless->PressKey(vk);
    headless->PressKey(VK_ESCAPE);
    Run();
    // Each move in the table stands for two notifications: {TB_PAGEDOWN, 20} is followed by
    // {TB_ENDTRACK, 20}.
    std::vector<std::pair<WORD, int>> expected;
    for (const auto& move : c.moves) {
        expected.push_back(move);
        expected.emplace_back(TB_ENDTRACK, move.second);
    }
    EXPECT_EQ(g_scrolls, expected);
}

// With a range of 50 a page is 10: two pages down give 10 and 20, End gives 50, and a page up from
// there 40. A key that cannot move the thumb still notifies: Page Down at 100 reports 100 again.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackbarKeysTest,
    ::testing::Values(
        TrackbarKeysCase{"PagesOfAFifth",
                         100,
                         {VK_NEXT, VK_NEXT, VK_PRIOR, VK_RIGHT},
                         {{TB_PAGEDOWN, 20}, {TB_PAGEDOWN, 40}, {TB_PAGEUP, 20}, {TB_LINEDOWN, 21}}},
        TrackbarKeysCase{"EndsAndClamping",
                         100,
                         {VK_END, VK_NEXT, VK_HOME, VK_PRIOR, VK_LEFT},
                         {{TB_BOTTOM, 100}, {TB_PAGEDOWN, 100}, {TB_TOP, 0}, {TB_PAGEUP, 0}, {TB_LINEUP, 0}}},
        TrackbarKeysCase{"PageFollowsTheRange", 50, {VK_NEXT, VK_NEXT, VK_END, VK_PRIOR},
                         {{TB_PAGEDOWN, 10}, {TB_PAGEDOWN, 20}, {TB_BOTTOM, 50}, {TB_PAGEUP, 40}}}),
    [](const ::testing::TestParamInfo<TrackbarKeysCase>& p) { return std::string(p.param.name); });

// The click reaches ControlsProc as BN_CLICKED, which calls EndDialog with IDCANCEL. As the dialog
// is modeless, no call returns that result, so it is read through IsDialogEnded; the ended dialog
// must also be hidden.
TEST_F(ControlsTest, BmClickTellsTheParent) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &TestDialog(), nullptr, ControlsProc, 0);
    SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    INT_PTR result = 0;
    EXPECT_TRUE(platform::IsDialogEnded(dialog, &result));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(dialog));
}

}  // namespace
}  // namespace nimbrel_test
