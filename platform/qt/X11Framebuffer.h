// The pixels of one X11 window, put there past Qt's backing store.
//
// A tick changes ten small boxes of the drawing area. Through Qt each repaint composes them
// into the window's backing store, waits for the X server to finish reading the last frame
// and hands the frame over: most of a tick's CPU. Here a changed box is one request that
// names where its rows lie in memory the server reads in place (MIT-SHM, from a memfd), or,
// where the server cannot, one PutImage of its pixels; and nothing is waited for.
//
// Made for a window, given rectangles to put, destroyed with the window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QRect>

#include "platform/gdi/PixelMemory.h"

class QWidget;
struct xcb_connection_t;

namespace platform::qt {

class X11Framebuffer {
public:
    // Whether `widget` is on an X11 display and shows one screen pixel per pixel: asked
    // before it is given a window of its own, which elsewhere (Wayland) would be a needless
    // surface of its own.
    static bool MayServe(const QWidget& widget);
    // For `widget`'s own window, which this makes. Null unless MayServe and the window takes
    // 32-bit pixels laid out as 0xXXRRGGBB.
    static std::unique_ptr<X11Framebuffer> Create(QWidget& widget);
    // The server lets go of the shared memory; buffers still held stay valid, as plain
    // memory, until they are freed.
    ~X11Framebuffer();

    X11Framebuffer(const X11Framebuffer&) = delete;
    X11Framebuffer& operator=(const X11Framebuffer&) = delete;

    // Where the image put here should keep its pixels: buffers the server reads in place.
    // Without MIT-SHM (a display on another machine) it has none, and the image takes the heap.
    std::shared_ptr<platform::gdi::PixelMemory> Memory() const;
    // Whether `pixels` is a buffer from Memory() that the server can read.
    bool Shares(const std::uint32_t* pixels) const;

    // An image of `width` x `height` pixels, rows unpadded, its coordinates the window's.
    struct Image {
        const std::uint32_t* pixels;
        int width;
        int height;
    };
    // A rectangle of the window: the image's pixels there, or one colour (0xXXRRGGBB).
    struct Piece {
        QRect area;
        bool fill = false;
        std::uint32_t colour = 0;
    };
    // Puts each piece, in order, and sends them. An image's piece lies inside it.
    void Put(const Image& image, std::span<const Piece> pieces);

private:
    class SharedMemory;
    X11Framebuffer(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);
    void PutCopied(const Image& image, const QRect& area);
    void Fill(const QRect& area, std::uint32_t colour);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint8_t depth_;
    std::uint32_t gc_ = 0;
    std::uint32_t foreground_ = 0;  // the GC's, as last set
    std::size_t maxRequestBytes_ = 0;
    std::shared_ptr<SharedMemory> memory_;  // null without MIT-SHM
    std::vector<std::uint32_t> scratch_;    // a band of pixels on its way, without shared memory
};

}  // namespace platform::qt
