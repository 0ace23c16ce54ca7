// The drawing area on a real X server puts its pixels into its own window, past Qt's
// repaint: what the window holds afterwards must be exactly the surface, edge included.
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/core/DirtyRegion.h"
#include "platform/gdi/Surface.h"
#include "platform/qt/SurfaceView.h"
#include "platform/qt/X11Framebuffer.h"

namespace qt_test {
namespace {

constexpr int kWidth = 300;  // big enough that a whole-area put goes in several bands
constexpr int kHeight = 200;

std::uint32_t Pattern(int x, int y, std::uint32_t salt) {
    return 0xFF000000u | ((std::uint32_t(x) * 7u + salt) & 0xFFu) << 16 | ((std::uint32_t(y) * 5u) & 0xFFu) << 8 |
           ((std::uint32_t(x + y) + salt) & 0xFFu);
}

void Paint(platform::gdi::Surface& surface, std::uint32_t salt) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.Row(y)[x] = Pattern(x, y, salt);
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's pixels as the X server holds them, 0x00RRGGBB.
std::vector<std::uint32_t> WindowPixels(const QWidget& widget) {
    xcb_connection_t* xcb = Connection();
    const auto window = static_cast<xcb_window_t>(widget.winId());
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        xcb, xcb_get_image(xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(widget.width()),
                           std::uint16_t(widget.height()), ~0u),
        nullptr);
    std::vector<std::uint32_t> pixels;
    if (!reply)
        return pixels;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    pixels.assign(data, data + std::size_t(widget.width()) * std::size_t(widget.height()));
    std::free(reply);
    for (std::uint32_t& p : pixels)
        p &= 0x00FFFFFFu;
    return pixels;
}

// What the view shows at (x, y): the surface, with a sunken edge on the outermost pixels;
// past a surface smaller than the view (a resize under way), its last pixel.
std::uint32_t Expected(const platform::gdi::Surface& surface, const QWidget& view, int x, int y) {
    const std::uint32_t dark = view.palette().color(QPalette::Mid).rgb() & 0x00FFFFFFu;
    const std::uint32_t light = view.palette().color(QPalette::Light).rgb() & 0x00FFFFFFu;
    if (y == view.height() - 1 || x == view.width() - 1)
        return light;
    if (y == 0 || x == 0)
        return dark;
    if (x >= surface.Width() || y >= surface.Height())
        return surface.At(surface.Width() - 1, surface.Height() - 1) & 0x00FFFFFFu;
    return surface.At(x, y) & 0x00FFFFFFu;
}

// Each case runs twice: with the surface's rows in memory the server reads in place, and
// with them copied into the requests.
class X11Present : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!Connection())
            GTEST_SKIP() << "not on an X11 display";
        frame_ = std::make_unique<QWidget>();
        frame_->resize(kWidth + 40, kHeight + 40);
        view_ = new platform::qt::SurfaceView(&surface_, false, frame_.get());
        view_->SetEdge(platform::qt::SurfaceView::Edge::Sunken);
        view_->setGeometry(20, 20, kWidth, kHeight);
        ASSERT_TRUE(view_->PresentDirectly());
        if (GetParam()) {
            ASSERT_TRUE(view_->Framebuffer()->Memory()) << "the X server has no MIT-SHM";
            surface_.SetMemory(view_->Framebuffer()->Memory());
        }
        Paint(surface_, 0);
        ExpectShared();
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        QTest::qWait(50);
    }

    // Every pixel of the view's window against `expected(x, y)`; stops at the first few faults.
    template <typename F>
    void ExpectWindow(F expected) {
        const std::vector<std::uint32_t> shown = WindowPixels(*view_);
        ASSERT_EQ(shown.size(), std::size_t(kWidth) * kHeight);
        int faults = 0;
        for (int y = 0; y < kHeight && faults < 5; ++y)
            for (int x = 0; x < kWidth && faults < 5; ++x)
                if (shown[std::size_t(y) * kWidth + std::size_t(x)] != expected(x, y)) {
                    ++faults;
                    ADD_FAILURE() << "at " << x << ", " << y << ": shown " << std::hex
                                  << shown[std::size_t(y) * kWidth + std::size_t(x)] << ", expected " << expected(x, y);
                }
    }

    // The case tests the way it says it does: the buffer lies in a segment only when shared.
    void ExpectShared() { EXPECT_EQ(view_->Framebuffer() && view_->Framebuffer()->Shares(surface_.Data()), GetParam()); }

    platform::gdi::Surface surface_{kWidth, kHeight, 0xFF000000u};
    std::unique_ptr<QWidget> frame_;
    platform::qt::SurfaceView* view_ = nullptr;
};

TEST_P(X11Present, ExposureShowsTheWholeSurfaceWithItsEdge) {
    ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
}

// Only the rectangles presented change on the screen: pixels drawn elsewhere stay unseen
// until they are presented, as on the platform. The rectangles touch every edge.
TEST_P(X11Present, PresentingPutsExactlyTheRectanglesGiven) {
    const platform::gdi::Surface before = surface_;
    Paint(surface_, 91);
    platform::DirtyRegion dirty;
    const RECT rects[] = {{0, 0, 30, 12}, {140, 90, 150, 200}, {250, 150, 300, 175}, {120, 0, 170, 40}};
    for (const RECT& r : rects)
        dirty.Add(r);
    view_->Show(dirty);
    ExpectWindow([&](int x, int y) {
        return Expected(dirty.Contains(x, y) ? surface_ : before, *view_, x, y);
    });
}

// A whole-area present (the experiment starting again) goes in bands of rows.
TEST_P(X11Present, AWholeAreaPresentArrivesComplete) {
    Paint(surface_, 17);
    platform::DirtyRegion dirty;
    dirty.Add(RECT{0, 0, kWidth, kHeight});
    view_->Show(dirty);
    ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
}

// Something on top (a label) is drawn by Qt into the same window: the view hands its
// pixels to Qt from then on, and Qt's repaint still shows the surface and its edge.
TEST_P(X11Present, AChildOnTopHandsPresentingBackToQt) {
    auto* label = new QLabel(view_);  // no text and no background: the surface shows through
    label->setGeometry(100, 100, 10, 10);
    label->show();
    EXPECT_FALSE(view_->Direct());
    Paint(surface_, 45);
    platform::DirtyRegion dirty;
    dirty.Add(RECT{20, 20, 60, 60});
    view_->Show(dirty);
    QTest::qWait(100);
    ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
}

// A new buffer (the surface resized) is a new segment, and a surface smaller than the view
// shows its last pixel beyond it, under the edge.
TEST_P(X11Present, AResizedSurfaceIsShownFromItsNewBuffer) {
    for (const auto& [width, height] : {std::pair{kWidth - 50, kHeight - 30}, std::pair{kWidth + 8, kHeight + 3}}) {
        surface_.Resize(width, height, 0xFF000000u);
        Paint(surface_, 203);
        ExpectShared();
        platform::DirtyRegion dirty;
        dirty.Add(RECT{0, 0, kWidth, kHeight});
        view_->Show(dirty);
        ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
    }
}

// Nothing has drawn into it: the surface holds no buffer, and is shown as its one colour.
TEST_P(X11Present, AnUndrawnSurfaceIsShownAsItsColour) {
    const platform::gdi::Surface blank(kWidth, kHeight, 0xFF336699u);
    ASSERT_TRUE(blank.IsUniform());
    view_->SetSurface(&blank);
    platform::DirtyRegion dirty;
    dirty.Add(RECT{0, 0, kWidth, kHeight});
    view_->Show(dirty);
    ExpectWindow([&](int x, int y) { return Expected(blank, *view_, x, y); });
    view_->SetSurface(&surface_);
}

// After a fill only the rows written since hold pixels: the others are shown as the fill's
// colour, never from the buffer, which still holds the old picture.
TEST_P(X11Present, RowsWrittenSinceAFillAreShownBesideTheFillsColour) {
    surface_.Fill(0xFF336699u);
    surface_.Row(5)[3] = 0xFF00FF00u;
    surface_.Row(150)[200] = 0xFFFF0000u;
    ASSERT_TRUE(surface_.RowHeld(5));
    ASSERT_FALSE(surface_.RowHeld(6));
    platform::DirtyRegion dirty;
    dirty.Add(RECT{0, 0, kWidth, kHeight});
    view_->Show(dirty);
    ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
}

// The edge's colours are looked up once, not on every present: a new palette must still show.
TEST_P(X11Present, ANewPaletteShowsTheEdgeInItsColours) {
    platform::DirtyRegion dirty;
    dirty.Add(RECT{0, 0, kWidth, kHeight});
    view_->Show(dirty);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Mid, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Light, QColor(0xAB, 0xCD, 0xEF));
    view_->setPalette(palette);
    view_->Show(dirty);
    ASSERT_EQ(Expected(surface_, *view_, 0, 0), 0x123456u);
    ASSERT_EQ(Expected(surface_, *view_, kWidth - 1, kHeight - 1), 0xABCDEFu);
    ExpectWindow([&](int x, int y) { return Expected(surface_, *view_, x, y); });
}

TEST_P(X11Present, AnOverlayNeverPutsItsOwnPixels) {
    platform::gdi::Surface overlaySurface(10, 10, 0u);
    platform::qt::SurfaceView overlay(&overlaySurface, true, frame_.get());
    EXPECT_FALSE(overlay.PresentDirectly());
}

// How many of the pages of `bytes` at `pixels` are resident.
std::size_t ResidentPages(const std::uint32_t* pixels, std::size_t bytes) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<std::uint32_t*>(pixels), bytes, resident.data()) != 0)
        return 0;
    std::size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}

// The memory it hands out is resident from its first put on, with what was drawn into it
// kept: a first write into each page, a fault each, would otherwise fall into the ticks
// that first reach its rows. Not before: a surface moving its rows into it from the heap
// would hold both at once.
TEST(X11Framebuffer, ItsMemoryIsResidentFromItsFirstPut) {
    if (!Connection())
        GTEST_SKIP() << "not on an X11 display";
    QWidget window;
    window.resize(kWidth, kHeight);
    const auto framebuffer = platform::qt::X11Framebuffer::Create(window);
    ASSERT_TRUE(framebuffer);
    const auto memory = framebuffer->Memory();
    ASSERT_TRUE(memory) << "the X server has no MIT-SHM";
    const std::size_t count = std::size_t(kWidth) * kHeight;
    std::uint32_t* pixels = memory->Allocate(count);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(framebuffer->Shares(pixels));
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (count * 4 + page - 1) / page;
    EXPECT_EQ(ResidentPages(pixels, count * 4), 0u) << "resident before its first put";
    const std::size_t drawn[] = {0, page / 4 * 7, count - 1};  // the first pixels of two pages, the last
    for (std::size_t i : drawn)
        pixels[i] = Pattern(int(i % kWidth), int(i / kWidth), 5);
    const platform::qt::X11Framebuffer::Piece piece{QRect(0, 0, 4, 4)};
    framebuffer->Put({pixels, kWidth, kHeight}, {&piece, 1});
    EXPECT_EQ(ResidentPages(pixels, count * 4), pages);
    for (std::size_t i : drawn)
        EXPECT_EQ(pixels[i], Pattern(int(i % kWidth), int(i / kWidth), 5)) << "pixel " << i;
    EXPECT_EQ(pixels[1], 0u);
    memory->Free(pixels, count);
}

INSTANTIATE_TEST_SUITE_P(Ways, X11Present, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "SharedMemory" : "Copied";
                         });

}  // namespace
}  // namespace qt_test
