/*
 * Checks what destroying a window leaves behind: the order of the teardown messages, dead handles,
 * posted messages, device contexts and the focus. The tests create windows through the shared
 * fixture, act on them, and then compare the fixture's message log with what should have arrived.
 * The log is usually emptied just before the step under test, so that creation traffic does not
 * count.
 */
#include <utility>
#include <vector>

#include "WindowTest.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/LiveCounts.h"

namespace nimbrel_test {
namespace {

using DestroyWindowTest = WindowTest;

// WM_DESTROY goes down the tree parent first; WM_NCDESTROY comes back up after the
// children are gone.
TEST_F(DestroyWindowTest, DestroyGoesParentFirstAndNcDestroyChildrenFirst) {
    HWND parent = MakeWindow();
    HWND a = MakeWindow(10, 10, parent, 1);
    HWND a1 = MakeWindow(5, 5, a, 2);
    HWND b = MakeWindow(10, 10, parent, 3);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(parent));

    std::vector<std::pair<HWND, UINT>> seen;
    for (const Logged& l : Log())
        if (l.message == WM_DESTROY || l.message == WM_NCDESTROY)
            seen.emplace_back(l.hwnd, l.message);
    // The walk is depth first: a's whole subtree is finished, a1 included, before b hears
    // WM_DESTROY.
    const std::vector<std::pair<HWND, UINT>> expected{
        {parent, WM_DESTROY}, {a, WM_DESTROY},   {a1, WM_DESTROY},   {a1, WM_NCDESTROY},
        {a, WM_NCDESTROY},    {b, WM_DESTROY},   {b, WM_NCDESTROY},  {parent, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    for (HWND h : {parent, a, a1, b})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(headless->LiveWindows(), 0u);
}

TEST_F(DestroyWindowTest, StaleHandleReachesNothing) {
    HWND old = MakeWindow();
    ASSERT_TRUE(DestroyWindow(old));
    HWND fresh = MakeWindow();  // may take the freed slot; never the old handle
    ASSERT_NE(fresh, old);
    // Cleared after fresh exists, so a call on the old handle that reached the new window would
    // show up as an entry.
    Log().clear();

    EXPECT_EQ(SendMessageW(old, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(old, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(old));
    EXPECT_EQ(SetTimer(old, 1, 100, nullptr), 0u);
    EXPECT_EQ(GetDC(old), nullptr);
    EXPECT_FALSE(InvalidateRect(old, nullptr, TRUE));
    EXPECT_TRUE(Log().empty());
}

TEST_F(DestroyWindowTest, PostedMessagesDieWithTheWindow) {
    HWND doomed = MakeWindow();
    HWND survivor = MakeWindow();
    Pump();
    PostMessageW(doomed, WM_USER + 1, 0, 0);
    PostMessageW(survivor, WM_USER + 2, 0, 0);
    MSG early;
    PostMessageW(doomed, WM_USER + 3, 0, 0);
    // The filter admits WM_USER + 3 alone, so WM_USER + 1 stays queued for doomed although it was
    // posted earlier.
    ASSERT_TRUE(PeekMessageW(&early, doomed, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    DestroyWindow(doomed);
    // Created after the destruction, so it would receive the leftovers if they were matched by
    // slot instead of by full handle.
    HWND reuser = MakeWindow();
    Log().clear();

    DispatchMessageW(&early);  // taken before the window went
    Pump();
    EXPECT_EQ(MessagesOf(nullptr, {WM_USER + 1, WM_USER + 2, WM_USER + 3}), (std::vector<UINT>{WM_USER + 2}));
    EXPECT_TRUE(MessagesOf(reuser, {WM_USER + 1, WM_USER + 3}).empty());
}

TEST_F(DestroyWindowTest, DcNeverReleasedIsReportedAndFreed) {
    expectBreaks = true;
    // Compared as a difference, since other device contexts may be alive already.
    const std::size_t before = platform::gdi::CountLive().dcs;
    HWND w = MakeWindow();
    ASSERT_NE(GetDC(w), nullptr);
    EXPECT_EQ(platform::gdi::CountLive().dcs, before + 1);
    DestroyWindow(w);
    EXPECT_EQ(breaks.size(), 1u);
    EXPECT_EQ(platform::gdi::CountLive().dcs, before);
}

TEST_F(DestroyWindowTest, WmCloseDestroysAPlainWindow) {
    HWND w = MakeWindow();
    // The system command has to turn into WM_CLOSE, whose default handling destroys the window.
    SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(MessagesOf(nullptr, {WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
}

TEST_F(DestroyWindowTest, FocusLeavesTheDestroyedTree) {
    HWND parent = MakeWindow();
    HWND child = MakeWindow(10, 10, parent, 1);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    // Destroying the parent must also clear a focus held by its child, both in the window layer
    // and in the headless platform.
    DestroyWindow(parent);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(headless->Focus(), nullptr);
}

}  // namespace
}  // namespace nimbrel_test
