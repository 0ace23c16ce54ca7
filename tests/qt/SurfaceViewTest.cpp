// A surface on a screen with two device pixels per logical pixel: each surface pixel
// becomes a sharp 2 x 2 block, so the rasterizer's exact edges survive scaling.
#include <QImage>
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

}  // namespace
}  // namespace qt_test
