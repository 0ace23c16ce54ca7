#include "platform/qt/X11Framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QGuiApplication>
#include <QWidget>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::qt {
namespace {

constexpr std::size_t kPutImageHeader = 24;  // bytes before the pixels of a PutImage request

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // Linux 5.14's value, for older headers
#endif

xcb_connection_t* DisplayConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The visual `id` of the screen that holds `root`, if it is TrueColor with 8-bit red, green, blue.
bool IsRgb888(const xcb_setup_t* setup, xcb_window_t root, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root != root)
            continue;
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
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

// Whether a shared image of that size can be named in one request.
bool FitsShared(int width, int height) {
    return width > 0 && height > 0 && width <= UINT16_MAX && height <= UINT16_MAX;
}

// Makes `bytes` of memory at `mapped` resident and written once, keeping what it holds. A
// first write into a page of it otherwise costs a fault, which on a virtual machine was
// measured at 14-50 us (and at some 10 us more, unseen by the kernel, even after
// MADV_POPULATE_WRITE): a body reaching rows it had not reached before made a tick of
// 1-2.6 ms, where one is 50 us. Done once per buffer (3-5 ms for the drawing area's) it takes
// the timer procedure's slowest ticks down to its usual ones; the bodies reach every row
// within seconds, so no memory is made resident that the drawing would not have made so
// soon after.
void MakeResident(void* mapped, std::size_t bytes) {
    // Kernels before 5.14 say EINVAL; the writes below then fault the pages in one by one.
    madvise(mapped, bytes, kPopulateWrite);
    static const long page = sysconf(_SC_PAGESIZE);
    auto* bytesAt = static_cast<volatile unsigned char*>(mapped);
    for (std::size_t offset = 0; offset < bytes; offset += std::size_t(page))
        bytesAt[offset] = bytesAt[offset];
}

}  // namespace

// Pixel memory the X server reads in place. Each buffer is a memfd of its own, attached
// read-only; a surface kept here is put by naming the segment and the rectangle, and none
// of its bytes go through the socket.
class X11Framebuffer::SharedMemory final : public platform::gdi::PixelMemory {
public:
    explicit SharedMemory(xcb_connection_t* connection) : connection_(connection) {}

    std::uint32_t* Allocate(std::size_t count) override {
        if (!connection_ || count == 0 || count > SIZE_MAX / 4 || !ServerTakesFds())
            return nullptr;
        const std::size_t bytes = count * 4;
        const int fd = memfd_create("nimbrel-surface", MFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        void* mapped = MAP_FAILED;
        if (ftruncate(fd, off_t(bytes)) == 0)
            mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        const std::uint32_t id = xcb_generate_id(connection_);
        // xcb closes the descriptor once it is sent; the mapping does not need it.
        xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_shm_attach_fd_checked(connection_, id, fd, /*read_only=*/1));
        if (error) {
            // A server that cannot map it (on another machine): the heap will do.
            std::free(error);
            munmap(mapped, bytes);
            support_ = Support::No;
            return nullptr;
        }
        auto* pixels = static_cast<std::uint32_t*>(mapped);
        segments_.push_back(Segment{pixels, bytes, id});
        return pixels;
    }

    void Free(std::uint32_t* pixels, std::size_t) noexcept override {
        const auto it = std::find_if(segments_.begin(), segments_.end(),
                                     [pixels](const Segment& s) { return s.pixels == pixels; });
        if (it == segments_.end())
            return;
        // A put of it still on its way is carried out first: the server takes requests in
        // order, and keeps its own mapping until the detach.
        if (connection_ && it->id)
            xcb_shm_detach(connection_, it->id);
        munmap(it->pixels, it->bytes);
        segments_.erase(it);
    }

    // The segment that holds a buffer from Allocate; 0 for any other memory, or once the
    // server has let go of it.
    std::uint32_t SegmentOf(const std::uint32_t* pixels) const {
        const Segment* s = Find(pixels);
        return s ? s->id : 0;
    }

    // SegmentOf, for a put: a buffer is made resident at its first. Not when handed out: a
    // surface that moves its rows here from the heap then holds both at once, and the
    // drawing area's peak resident memory was 250 KiB higher for it.
    std::uint32_t SegmentToPut(const std::uint32_t* pixels) {
        Segment* s = Find(pixels);
        if (!s || !s->id)
            return 0;
        if (!s->resident) {
            MakeResident(s->pixels, s->bytes);
            s->resident = true;
        }
        return s->id;
    }

    // The window is going: the server lets go of every segment, and later buffers come from
    // the heap.
    void Disconnect() {
        if (!connection_)
            return;
        for (Segment& s : segments_)
            if (s.id) {
                xcb_shm_detach(connection_, s.id);
                s.id = 0;
            }
        connection_ = nullptr;
    }

private:
    struct Segment {
        std::uint32_t* pixels;
        std::size_t bytes;  // mapped
        std::uint32_t id;   // 0 once the server has let go of it
        bool resident = false;
    };

    const Segment* Find(const std::uint32_t* pixels) const {
        if (!connection_ || !pixels)
            return nullptr;
        for (const Segment& s : segments_)
            if (s.pixels == pixels)
                return &s;
        return nullptr;
    }
    Segment* Find(const std::uint32_t* pixels) { return const_cast<Segment*>(std::as_const(*this).Find(pixels)); }

    bool ServerTakesFds() {
        // Asked at the first buffer: a window that is never drawn into asks nothing.
        if (support_ == Support::Unknown) {
            xcb_shm_query_version_reply_t* version =
                xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr);
            // Memory passed as a file descriptor came with 1.2.
            const bool fds = version && (version->major_version > 1 ||
                                         (version->major_version == 1 && version->minor_version >= 2));
            std::free(version);
            support_ = fds ? Support::Yes : Support::No;
        }
        return support_ == Support::Yes;
    }

    xcb_connection_t* connection_;
    enum class Support { Unknown, Yes, No } support_ = Support::Unknown;
    std::vector<Segment> segments_;
};

bool X11Framebuffer::MayServe(const QWidget& widget) {
    return DisplayConnection() && widget.devicePixelRatioF() == 1.0;
}

std::unique_ptr<X11Framebuffer> X11Framebuffer::Create(QWidget& widget) {
    if (!MayServe(widget))
        return nullptr;
    xcb_connection_t* xcb = DisplayConnection();
    const auto window = static_cast<xcb_window_t>(widget.winId());
    // Asked once, when the window is made: the answers do not change.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr);
    const bool fits = geometry && attributes && HasWordPixels(xcb_get_setup(xcb), geometry->depth) &&
                      IsRgb888(xcb_get_setup(xcb), geometry->root, attributes->visual);
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    std::free(attributes);
    if (!fits)
        return nullptr;
    return std::unique_ptr<X11Framebuffer>(new X11Framebuffer(xcb, window, depth));
}

X11Framebuffer::X11Framebuffer(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth) {
    gc_ = xcb_generate_id(connection_);
    // In the order of the mask's bits: foreground, then graphics exposures.
    const std::uint32_t values[] = {foreground_, 0};
    xcb_create_gc(connection_, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    // In 4-byte units; BIG-REQUESTS, when the server has it, already raised it.
    maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(connection_)) * 4;
    // Qt's X11 plugin asked for the extension when it connected: this is its cached answer.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
    if (shm && shm->present)
        memory_ = std::make_shared<SharedMemory>(connection_);
}

X11Framebuffer::~X11Framebuffer() {
    if (memory_)
        memory_->Disconnect();
    xcb_free_gc(connection_, gc_);
    xcb_flush(connection_);
}

std::shared_ptr<platform::gdi::PixelMemory> X11Framebuffer::Memory() const { return memory_; }

bool X11Framebuffer::Shares(const std::uint32_t* pixels) const { return memory_ && memory_->SegmentOf(pixels) != 0; }

void X11Framebuffer::Put(const Image& image, std::span<const Piece> pieces) {
    const std::uint32_t segment =
        memory_ && FitsShared(image.width, image.height) ? memory_->SegmentToPut(image.pixels) : 0;
    for (const Piece& piece : pieces) {
        const QRect& area = piece.area;
        if (area.isEmpty())
            continue;
        if (piece.fill) {
            Fill(area, piece.colour);
        } else if (segment) {
            // The image changes under a put that the server has yet to read only where a
            // later put covers it again, so the window ends as the image is, with nothing
            // waited for.
            xcb_shm_put_image(connection_, window_, gc_, std::uint16_t(image.width), std::uint16_t(image.height),
                              std::uint16_t(area.x()), std::uint16_t(area.y()), std::uint16_t(area.width()),
                              std::uint16_t(area.height()), std::int16_t(area.x()), std::int16_t(area.y()), depth_,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, /*send_event=*/0, segment, /*offset=*/0);
        } else {
            PutCopied(image, area);
        }
    }
    xcb_flush(connection_);
}

void X11Framebuffer::PutCopied(const Image& image, const QRect& area) {
    // In bands of rows, each one request: a whole window can be more than a request may carry,
    // and a whole-area put needs no whole-area copy.
    constexpr std::size_t kBandPixels = 16 * 1024;
    const std::size_t width = std::size_t(area.width());
    const std::size_t rowBytes = width * 4;
    const std::size_t fitRows = std::max<std::size_t>(1, (maxRequestBytes_ - kPutImageHeader) / rowBytes);
    const int bandRows = int(std::min(fitRows, std::max<std::size_t>(1, kBandPixels / width)));
    scratch_.resize(width * std::size_t(std::min(bandRows, area.height())));
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, area.bottom() + 1 - top);
        std::uint32_t* out = scratch_.data();
        for (int y = top; y < top + rows; ++y, out += width) {
            const std::uint32_t* row = image.pixels + std::size_t(y) * std::size_t(image.width) + area.left();
            std::copy(row, row + width, out);
        }
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(width), std::uint16_t(rows),
                      std::int16_t(area.x()), std::int16_t(top), 0, depth_, std::uint32_t(rowBytes * std::size_t(rows)),
                      reinterpret_cast<const std::uint8_t*>(scratch_.data()));
    }
}

void X11Framebuffer::Fill(const QRect& area, std::uint32_t colour) {
    colour &= 0x00FFFFFFu;
    if (colour != foreground_) {
        xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &colour);
        foreground_ = colour;
    }
    const xcb_rectangle_t r{std::int16_t(area.x()), std::int16_t(area.y()), std::uint16_t(area.width()),
                            std::uint16_t(area.height())};
    xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &r);
}

}  // namespace platform::qt
