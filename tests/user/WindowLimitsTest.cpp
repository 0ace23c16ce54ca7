// Windows at the limits: stale handles after endless reuse, the window quota, and
// positions near the ends of the int range.
#include <climits>
#include <vector>

#include "WindowTest.h"
#include "platform/user/Window.h"

namespace nimbrel_test {
namespace {

TEST_F(WindowTest, AStaleWindowHandleStaysStaleHoweverOftenItsSlotIsReused) {
    const HWND stale = MakeWindow(1, 1);
    ASSERT_TRUE(DestroyWindow(stale));
    // 70000 is more than 2^16 = 65536, so a reuse count of only 16 bits would come round within
    // the loop and could bring the stale handle back.
    for (int cycle = 0; cycle < 70000; ++cycle) {
        const HWND live = MakeWindow(0, 0);
        ASSERT_NE(live, nullptr);
        ASSERT_NE(live, stale) << "cycle " << cycle;
        ASSERT_FALSE(IsWindow(stale)) << "cycle " << cycle;
        // Destroying through the stale handle must fail without touching the live window, which
        // the next line still has to destroy successfully.
        ASSERT_FALSE(DestroyWindow(stale)) << "cycle " << cycle;
        ASSERT_TRUE(DestroyWindow(live)) << "cycle " << cycle;
    }
}

TEST_F(WindowTest, CreationBeyondTheWindowQuotaFailsAndLiveWindowsKeepTheirHandles) {
    std::vector<HWND> windows;
    // No window is destroyed along the way, so the loop fills the quota exactly; it relies on the
    // fixture starting with no live windows.
    for (std::size_t i = 0; i < platform::user::kWindowQuota; ++i) {
        windows.push_back(MakeWindow(0, 0, nullptr, 0));
        ASSERT_NE(windows.back(), nullptr) << i;
    }
    EXPECT_EQ(MakeWindow(0, 0), nullptr);
    // A child counts against the same quota as a top-level window.
    EXPECT_EQ(MakeWindow(0, 0, windows.front(), 5), nullptr);
    // The two refused creations must leave no half-made window behind in the backend.
    EXPECT_EQ(headless->LiveWindows(), platform::user::kWindowQuota);
    // Samples the first, a middle and the last handle; the fixed index needs a quota above 4321.
    for (HWND w : {windows.front(), windows[4321], windows.back()})
        EXPECT_TRUE(IsWindow(w));
    SetWindowTextW(windows[4321], L"still mine");
    wchar_t text[16];
    GetWindowTextW(windows[4321], text, 16);
    EXPECT_STREQ(text, L"still mine");

    // One destroyed window makes room for exactly one more. The vector keeps the old handle value,
    // so the new window can be checked to have a different one.
    ASSERT_TRUE(DestroyWindow(windows.back()));
    const HWND again = MakeWindow(0, 0);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, windows.back());
}

// A position near INT_MAX plus a size: the far edge stops at INT_MAX instead of
// overflowing, wherever a rectangle is made from a position and a size. (INT_MIN itself is
// CW_USEDEFAULT.)
TEST_F(WindowTest, EdgesPastTheIntRangeStopAtItsEnd) {
    struct Case {
        const char* name;
        int x, y, width, height;
        RECT expected;
    };
    // In the first case the left edge is INT_MAX - 5, so a width of 100 is cut to 5. From INT_MIN
    // + 1 nothing is cut: the right edge is INT_MIN + 101. A negative width or height counts as
    // zero, which puts the right and bottom edges on the left and top ones.
    const Case cases[] = {
        {"near INT_MAX", INT_MAX - 5, INT_MAX - 1, 100, 50, RECT{INT_MAX - 5, INT_MAX - 1, INT_MAX, INT_MAX}},
        {"at INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX, RECT{INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {"from INT_MIN + 1", INT_MIN + 1, INT_MIN + 1, 100, 7, RECT{INT_MIN + 1, INT_MIN + 1, INT_MIN + 101, INT_MIN + 8}},
        {"negative size", 10, 20, -5, INT_MIN, RECT{10, 20, 10, 20}},
    };
    const wchar_t* cls = L"Static";
    for (const Case& c : cases) {
        const HWND created = CreateWindowExW(0, cls, L"", WS_POPUP, c.x, c.y, c.width, c.height, nullptr,
                                             nullptr, nullptr, nullptr);
        ASSERT_NE(created, nullptr) << c.name;
        RECT r;
        GetWindowRect(created, &r);
        // Compared as vectors so that a failure prints the four edges together.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "CreateWindowExW " << c.name;

        // The same rectangle is reached a second way, by moving a small existing window, since
        // creation and moving must cut edges alike.
        const HWND moved = MakeWindow(3, 3);
        ASSERT_TRUE(MoveWindow(moved, c.x, c.y, c.width, c.height, TRUE));
        GetWindowRect(moved, &r);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "MoveWindow " << c.name;
        GetClientRect(moved, &r);
        // The client area begins at 0, so its right edge is the width left after the cut: 5 in the
        // first case, not the 100 asked for.
        EXPECT_EQ(r.right, c.expected.right - c.expected.left) << c.name;
        DestroyWindow(created);
        DestroyWindow(moved);
    }

    // A child near INT_MAX inside a parent near INT_MAX: its screen edges stop there too.
    const HWND parent = MakeWindow(10, 10);
    MoveWindow(parent, INT_MAX - 10, INT_MAX - 10, 10, 10, FALSE);
    const HWND child = MakeWindow(4, 4, parent, 1);
    // The child's position is relative to its parent, so the sum of the two can overflow before
    // any size is added. Across, INT_MAX - 10 plus INT_MAX - 2 stops at INT_MAX, leaving no width.
    // Down, INT_MAX - 10 + 3 gives INT_MAX - 7, and the height of 4 still fits, ending at INT_MAX
    // - 3.
    MoveWindow(child, INT_MAX - 2, 3, 4, 4, FALSE);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{INT_MAX, INT_MAX - 7, INT_MAX, INT_MAX - 3}));
}

}  // namespace
}  // namespace nimbrel_test
