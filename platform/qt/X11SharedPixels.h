// Pixel memory that the X server reads in place (MIT-SHM).
//
// A surface kept here is put into a window by naming the segment and the rectangle: none
// of its bytes go through the socket, which is most of what a tick costs on either side of
// it. Each buffer is a memfd of its own, attached read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/PixelMemory.h"

struct xcb_connection_t;

namespace platform::qt {

class X11SharedPixels final : public platform::gdi::PixelMemory {
public:
    // Null unless Qt runs on an X11 display with MIT-SHM; a display that cannot attach
    // memory of ours (one on another machine) makes every Allocate come back empty instead.
    static std::shared_ptr<X11SharedPixels> ForDisplay();
    // Only when no buffer is left, since every buffer holds its memory.
    ~X11SharedPixels() override = default;

    X11SharedPixels(const X11SharedPixels&) = delete;
    X11SharedPixels& operator=(const X11SharedPixels&) = delete;

    std::uint32_t* Allocate(std::size_t count) override;
    void Free(std::uint32_t* pixels, std::size_t count) noexcept override;
    void Populate(std::uint32_t* pixels, std::size_t count) noexcept override;

    // The segment that holds a buffer from Allocate, 0 when `pixels` is none of them (or
    // the display is gone).
    std::uint32_t SegmentOf(const std::uint32_t* pixels) const;

    // The connection is about to close: the server lets go of every segment. Buffers stay
    // valid for their surfaces until freed, as plain memory.
    void Disconnect();

private:
    explicit X11SharedPixels(xcb_connection_t* connection) : connection_(connection) {}
    bool ServerTakesFds();

    struct Segment {
        std::uint32_t* pixels;
        std::size_t bytes;  // mapped
        std::uint32_t id;   // 0 once the server has let go of it
    };

    xcb_connection_t* connection_;
    enum class Support { Unknown, Yes, No } support_ = Support::Unknown;
    std::vector<Segment> segments_;
};

}  // namespace platform::qt
