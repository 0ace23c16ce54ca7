// A surface on a screen with two device pixels per logical pixel: each surface pixel
// becomes a sharp 2 x 2 block, so the rasterizer's exact edges survive scaling.
#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/qt/SurfaceView.h"
#include "platform/gdi/Surface.h"

namespace qt_test {
namespace {

TEST(SurfaceView, ScalesEachPixelToAWholeBlockWithoutSmoothing) {
    platform::gdi::Surface surface(4, 3, 0xFF000000u);
    const std::uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFFD4D4D4u};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            surface.Row(y)[x] = colours[(x + 2 * y) % 5];

    platform::qt::SurfaceView view(&surface, false, nullptr);
    view.resize(4, 3);
    QImage shown(8, 6, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(2.0);
    shown.fill(0);
    view.render(&shown);

    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(shown.pixel(x, y), surface.At(x / 2, y / 2)) << "at " << x << ", " << y;
}

// The edge lies on the view's outermost pixels, and on a scaled screen each of its pixels is
// a whole block too, as the surface's are: none of the surface shows past it.
TEST(SurfaceView, TheEdgeCoversTheOutermostPixelsAsWholeBlocks) {
    using Edge = platform::qt::SurfaceView::Edge;
    for (const Edge edge : {Edge::Line, Edge::Sunken}) {
        platform::gdi::Surface surface(12, 9, 0xFF203040u);
        surface.Row(4)[5] = 0xFFFF0000u;
        platform::qt::SurfaceView view(&surface, false, nullptr);
        view.SetEdge(edge);
        view.resize(12, 9);
        const QRgb dark = edge == Edge::Line ? 0xFF000000u : view.palette().color(QPalette::Mid).rgba();
        const QRgb light = edge == Edge::Line ? 0xFF000000u : view.palette().color(QPalette::Light).rgba();
        for (const int scale : {1, 2}) {
            QImage shown(12 * scale, 9 * scale, QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(scale);
            shown.fill(0xFF777777u);
            view.render(&shown);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const int sx = x / scale, sy = y / scale;
                    const QRgb expected = sx == 11 || sy == 8 ? light : sx == 0 || sy == 0 ? dark : surface.At(sx, sy);
                    ASSERT_EQ(shown.pixel(x, y), expected) << "edge " << int(edge) << ", scale " << scale << ", at " << x
                                                           << ", " << y;
                }
        }
    }
}

// A repaint of a few separate rectangles copies exactly the surface's pixels inside
// them and touches nothing between them.
TEST(SurfaceView, RepaintOfSeparateRectanglesCopiesOnlyThem) {
    platform::gdi::Surface surface(120, 80, 0xFF000000u);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            surface.Row(y)[x] = 0xFF000000u | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 3) << 8 | 0x40u;

    platform::qt::SurfaceView view(&surface, false, nullptr);
    view.resize(120, 80);
    QRegion changed;
    changed += QRect(2, 3, 10, 12);
    changed += QRect(60, 40, 25, 9);
    changed += QRect(100, 70, 20, 10);  // reaches the last column and row
    constexpr QRgb kUntouched = 0xFF123456u;
    QImage shown(120, 80, QImage::Format_ARGB32_Premultiplied);
    shown.fill(kUntouched);
    // render() puts the region's top left corner at the offset given.
    view.render(&shown, changed.boundingRect().topLeft(), changed);

    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb expected = changed.contains(QPoint(x, y)) ? surface.At(x, y) : kUntouched;
            ASSERT_EQ(shown.pixel(x, y), expected) << "at " << x << ", " << y;
        }
}

// Away from X11 (here Qt's offscreen platform; Wayland alike) the view is painted by Qt
// and is not given a window of its own, which would be a needless surface there.
TEST(SurfaceView, PresentsItselfOnlyOnX11) {
    platform::gdi::Surface surface(20, 10, 0xFF000000u);
    QWidget parent;
    auto* view = new platform::qt::SurfaceView(&surface, false, &parent);
    EXPECT_FALSE(view->PresentDirectly());
    EXPECT_FALSE(view->Direct());
    EXPECT_FALSE(view->testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(view->testAttribute(Qt::WA_PaintOnScreen));
}

}  // namespace
}  // namespace qt_test
