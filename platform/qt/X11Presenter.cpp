/*
 * Draws rectangles into one X11 window with xcb requests on Qt's own connection. The factory first
 * checks that the window's depth and visual match 32-bit 0xXXRRGGBB pixels, so the put calls can
 * hand memory over unconverted. Pixels travel inside the request or are named in a shared segment,
 * and single colours go out as filled rectangles; these share one graphics context, whose
 * foreground is remembered here. Drawing calls queue requests, and the caller ends a batch with
 * Flush.
 */
#include "platform/qt/X11Presenter.h"

#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::qt {

namespace {

constexpr std::size_t kPutImageHeader = 24;  // bytes before the pixels of a PutImage request

// The visual `id` of the screen that holds `root`, if it is TrueColor with 8-bit red, green, blue.
bool IsRgb888(const xcb_setup_t* setup, xcb_window_t root, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root != root)
            continue;
        // The root's default visual is not enough: a window may use another depth's visual, so the
        // search covers each depth of its screen.
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           visuals.data->red_mask == 0xff0000 && visuals.data->green_mask == 0x00ff00 &&
                           visuals.data->blue_mask == 0x0000ff;
    }
    return false;
}

// Whether a ZPixmap of `depth` stores a pixel as one little-endian 32-bit word, rows unpadded.
bool HasWordPixels(const xcb_setup_t* setup, std::uint8_t depth) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // The depth is not the storage size: depth 24 passes when stored in 32 bits and fails when
    // packed into 24. With 32-bit pixels a 32-bit pad adds nothing to a row.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

}  // namespace

namespace {

xcb_connection_t* DisplayConnection() {
    // Null before the application object exists and on platforms other than X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool X11Presenter::MayServe(const QWidget& widget) {
    // Areas go to the server unscaled, so at a ratio of 2 a widget 100 wide would fill half of its
    // 200 pixels.
    return DisplayConnection() && widget.devicePixelRatioF() == 1.0;
}

std::unique_ptr<X11Presenter> X11Presenter::For(QWidget& widget) {
    if (!MayServe(widget))
        return nullptr;
    xcb_connection_t* xcb = DisplayConnection();
    // winId() creates a native window if the widget has none, hence the MayServe test before it.
    const auto window = static_cast<xcb_window_t>(widget.winId());
    // Asked once, when the window is made: the answers do not change.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr);
    const bool fits = geometry && attributes && HasWordPixels(xcb_get_setup(xcb), geometry->depth) &&
                      IsRgb888(xcb_get_setup(xcb), geometry->root, attributes->visual);
    // Copied out before the reply is freed; a failed request gives a null reply, which free
    // accepts.
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    std::free(attributes);
    if (!fits)
        return nullptr;
    return std::unique_ptr<X11Presenter>(new X11Presenter(xcb, window, depth));
}

X11Presenter::X11Presenter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth) {
    xcb_connection_t* xcb = connection_;
    gc_ = xcb_generate_id(xcb);
    // In the order of the mask's bits: foreground, then graphics exposures.
    const std::uint32_t values[] = {foreground_, 0};
    xcb_create_gc(xcb, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    // In 4-byte units; BIG-REQUESTS, when the server has it, already raised it.
    maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(xcb)) * 4;
}

X11Presenter::~X11Presenter() {
    xcb_free_gc(connection_, gc_);
    // The connection is Qt's and stays open; the flush sends the release of the context.
    xcb_flush(connection_);
}

void X11Presenter::Put(const QRect& area, const std::uint32_t* pixels) {
    if (area.isEmpty())
        return;
    // With a limit of 262140 bytes and an area 500 wide, a row is 2000 bytes and a band 131 rows,
    // so 300 rows go as 131, 131 and 38. The minimum of one row keeps the loop advancing.
    const std::size_t rowBytes = std::size_t(area.width()) * 4;
    // A whole window can be more than one request may carry: send it in bands of rows.
    const int bandRows = int(std::max<std::size_t>(1, (maxRequestBytes_ - kPutImageHeader) / rowBytes));
    for (int top = 0; top < area.height(); top += bandRows) {
        const int rows = std::min(bandRows, area.height() - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(area.width()),
                      std::uint16_t(rows), std::int16_t(area.x()), std::int16_t(area.y() + top), 0, depth_,
                      std::uint32_t(rowBytes * std::size_t(rows)),
                      reinterpret_cast<const std::uint8_t*>(pixels + std::size_t(top) * std::size_t(area.width())));
    }
}

void X11Presenter::Fill(const QRect& area, std::uint32_t colour) {
    if (area.isEmpty())
        return;
    // Without the mask, 0xFF112233 and 0x00112233 would count as different colours and cost a
    // needless context change.
    colour &= 0x00FFFFFFu;
    if (colour != foreground_) {
        xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &colour);
        foreground_ = colour;
    }
    const xcb_rectangle_t r{std::int16_t(area.x()), std::int16_t(area.y()), std::uint16_t(area.width()),
                            std::uint16_t(area.height())};
    xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &r);
}

bool X11Presenter::FitsShared(int width, int height) {
    // The request carries the image's size in 16-bit fields; 65536 would wrap to 0.
    return width > 0 && height > 0 && width <= UINT16_MAX && height <= UINT16_MAX;
}

void X11Presenter::PutShared(const QRect& area, std::uint32_t segment, int width, int height) {
    if (area.isEmpty())
        return;
    // The area must lie inside the image, as a negative x would wrap in the unsigned source field.
    // The server reads the segment when it reaches the request, so the rows must stay valid after
    // this returns.
    xcb_shm_put_image(connection_, window_, gc_, std::uint16_t(width), std::uint16_t(height), std::uint16_t(area.x()),
                      std::uint16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()),
                      std::int16_t(area.x()), std::int16_t(area.y()), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                      /*send_event=*/0, segment, /*offset=*/0);
}

void X11Presenter::Flush() { xcb_flush(connection_); }

}  // namespace platform::qt
