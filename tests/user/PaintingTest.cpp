/*
 * Checks the painting side of windows: when WM_PAINT comes, what BeginPaint covers, how device
 * contexts are released, and how surfaces and icons keep or change pixels. The fixture supplies
 * one visible window whose first paint is already done and logged away, so later paints come from
 * the test's own invalidation. Pixel tests draw through GetDC and read the result back with
 * GetPixel.
 */
#include <string>
#include <vector>

#include "WindowTest.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Resources.h"

namespace nimbrel_test {
namespace {

class PaintingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = MakeWindow(100, 80);
        // Without this the pending first paint would add to the counts of the tests.
        Pump();  // the paint that showing asks for
        Log().clear();
    }
    HWND window = nullptr;
};

struct UpdateCase {
    const char* name;
    bool invalidate;
    bool validateFirst;
    // WM_PAINT messages expected after the first UpdateWindow, and still after the second.
    std::size_t paints;
};

class UpdateWindowTest : public PaintingTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateWindowTest, SendsWmPaintOnlyWhenSomethingIsPending) {
    const UpdateCase c = GetParam();
    if (c.invalidate)
        InvalidateRect(window, nullptr, FALSE);
    if (c.validateFirst)
        ValidateRect(window, nullptr);
    // No message loop runs here, so a WM_PAINT in the log was sent directly by UpdateWindow.
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(MessagesOf(window, {WM_PAINT}).size(), c.paints);
    // Painted now, so a second call has nothing to do.
    UpdateWindow(window);
    EXPECT_EQ(MessagesOf(window, {WM_PAINT}).size(), c.paints);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateWindowTest,
                         ::testing::Values(UpdateCase{"Clean", false, false, 0}, UpdateCase{"Invalidated", true, false, 1},
                                           UpdateCase{"InvalidatedThenValidated", true, true, 0}),
                         [](const ::testing::TestParamInfo<UpdateCase>& p) { return std::string(p.param.name); });

TEST_F(PaintingTest, BeginPaintValidatesTheUnionOfInvalidatedRects) {
    const RECT a{10, 10, 20, 20};
    const RECT b{30, 5, 40, 15};
    InvalidateRect(window, &a, FALSE);
    InvalidateRect(window, &b, FALSE);
    RECT pending;
    ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(window, &ps), nullptr);
    // The paint rectangle is the bounding box of both: left min(10, 30), top min(10, 5), right
    // max(20, 40), bottom max(20, 15).
    EXPECT_EQ((std::vector<LONG>{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}),
              (std::vector<LONG>{10, 5, 40, 20}));
    // BeginPaint has already emptied the update region, before EndPaint is called.
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
    EXPECT_TRUE(EndPaint(window, &ps));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintingTest, WmPaintWaitsForPostedMessagesAndHiddenWindowsAreNotPainted) {
    // Created without WS_VISIBLE, so its invalidation must not produce a WM_PAINT.
    HWND hidden = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    InvalidateRect(hidden, nullptr, FALSE);
    InvalidateRect(window, nullptr, FALSE);
    // Posted after the invalidation, yet taken first, because WM_PAINT is held back until the
    // queue has nothing else.
    PostMessageW(window, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, window);
    // The window paints and validates itself here; otherwise the next peek would find WM_PAINT
    // again.
    DispatchMessageW(&msg);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The drawing area keeps what was drawn into it: its own painting does not clear it.
TEST_F(PaintingTest, StaticSurfaceKeepsItsPixelsThroughRepaint) {
    HWND stage = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, window,
                                 reinterpret_cast<HMENU>(1002), nullptr, nullptr);
    HDC dc = GetDC(stage);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetPixel(dc, 20, 15), COLORREF(0xF0F0F0));  // the dialog colour to begin with
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    // The ellipse fills the 40 x 30 surface, so its centre is the pixel 20, 15 probed below.
    Ellipse(dc, 0, 0, 40, 30);
    // The old brush goes back in first, since a brush should not be deleted while selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(red);
    EXPECT_EQ(ReleaseDC(stage, dc), 1);

    // TRUE asks for the background to be erased as well, and even that must leave the ellipse in
    // place.
    InvalidateRect(stage, nullptr, TRUE);
    UpdateWindow(stage);
    dc = GetDC(stage);
    EXPECT_EQ(GetPixel(dc, 20, 15), RGB(255, 0, 0));
    ReleaseDC(stage, dc);
    const platform::headless::NativeWindow* shown = headless->Find(stage);
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(shown->presents, 1);
}

TEST_F(PaintingTest, DcIsReleasedOnceOnlyAndOnlyByItsWindow) {
    HWND other = MakeWindow();
    HDC dc = GetDC(window);
    // A release through the wrong window fails and leaves the device context alive, so the proper
    // release below still succeeds.
    EXPECT_EQ(ReleaseDC(other, dc), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
}

TEST_F(PaintingTest, DrawIconBlitsTheLargeImageWithItsMask) {
    // Static because registration keeps this very address: IconGroupOf returns it further down.
    static const platform::IconGroup group = [] {
        platform::IconGroup g;
        g.id = 128;
        platform::IconImage image;
        image.id = 1;
        image.width = 2;
        image.height = 1;
        image.palette.assign(16, RGB(0, 0, 0));
        image.palette[3] = RGB(0, 0, 255);
        // Both pixels use the blue palette entry, so the mask alone accounts for the different
        // results.
        image.indices = {3, 3};
        image.transparent = {false, true};
        g.images.push_back(image);
        return g;
    }();
    platform::RegisterIconGroup(&group);
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(128)), icon);  // shared
    EXPECT_EQ(platform::IconGroupOf(icon), &group);

    HDC dc = GetDC(window);
    ASSERT_TRUE(DrawIcon(dc, 5, 6, icon));
    // The image is drawn pixel for pixel from 5, 6, so its second, transparent pixel falls on 6,
    // 6.
    EXPECT_EQ(GetPixel(dc, 5, 6), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 6, 6), COLORREF(0xF0F0F0));  // masked: left as it was
    ReleaseDC(window, dc);
}

TEST_F(PaintingTest, SystemMetricsOfIcons) {
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
}

}  // namespace
}  // namespace nimbrel_test
