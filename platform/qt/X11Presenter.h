// Puts pixels straight into one X11 window, past Qt's backing store.
//
// A tick changes ten small boxes of the drawing area. Through Qt each repaint composes
// them into the window's backing store, waits for the X server to finish reading the
// last frame from shared memory, and hands the frame over: most of a tick's CPU. Here a
// changed box is one PutImage request of its pixels, and nothing is waited for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QRect>

class QWidget;
struct xcb_connection_t;

namespace platform::qt {

class X11Presenter {
public:
    // Whether `widget` is on an X11 display and shows one screen pixel per pixel: asked
    // before it is given a window of its own, which elsewhere (Wayland) would be a needless
    // surface of its own.
    static bool MayServe(const QWidget& widget);
    // Null unless MayServe, `widget` has a window of its own, and that window takes 32-bit
    // pixels laid out as 0xXXRRGGBB.
    static std::unique_ptr<X11Presenter> For(QWidget& widget);
    ~X11Presenter();

    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // `pixels` holds area.height() rows of area.width() pixels, one after the other.
    void Put(const QRect& area, const std::uint32_t* pixels);
    // The same, from rows the server reads in place: `area` of an image of `width` x
    // `height` pixels at the start of shared memory segment `segment`, rows unpadded.
    // The coordinates in the image are the window's.
    void PutShared(const QRect& area, std::uint32_t segment, int width, int height);
    // `area` in one colour (0xXXRRGGBB): a request of a few bytes, whatever its size.
    void Fill(const QRect& area, std::uint32_t colour);
    // Whether an image of that size can be named in one such request.
    static bool FitsShared(int width, int height);
    // Sends what was put.
    void Flush();

private:
    X11Presenter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t gc_ = 0;
    std::uint32_t foreground_ = 0;  // the GC's, as last set
    std::uint8_t depth_;
    std::size_t maxRequestBytes_ = 0;
};

}  // namespace platform::qt
