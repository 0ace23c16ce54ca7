#include "platform/qt/X11SharedPixels.h"

#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::qt {
namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // Linux 5.14's value, for older headers
#endif

}  // namespace

std::shared_ptr<X11SharedPixels> X11SharedPixels::ForDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    // Qt's X11 plugin asked for the extension when it connected: this is its cached answer.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return nullptr;
    return std::shared_ptr<X11SharedPixels>(new X11SharedPixels(connection));
}

bool X11SharedPixels::ServerTakesFds() {
    // Asked at the first buffer, not at start-up: a window that is never drawn into asks nothing.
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

std::uint32_t* X11SharedPixels::Allocate(std::size_t count) {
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

void X11SharedPixels::Free(std::uint32_t* pixels, std::size_t) noexcept {
    const auto it = std::find_if(segments_.begin(), segments_.end(),
                                 [pixels](const Segment& s) { return s.pixels == pixels; });
    if (it == segments_.end())
        return;
    // A put of it that is still on its way is carried out first: the server takes requests
    // in order, and keeps its own mapping until the detach.
    if (connection_ && it->id)
        xcb_shm_detach(connection_, it->id);
    munmap(it->pixels, it->bytes);
    segments_.erase(it);
}

void X11SharedPixels::Populate(std::uint32_t* pixels, std::size_t count) noexcept {
    // A page fault each costs many times more: a new disc reaches some thirty rows at once.
    // Kernels before 5.14 say EINVAL, and the pages then come one fault at a time.
    static const long page = sysconf(_SC_PAGESIZE);
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels) & ~std::uintptr_t(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(pixels + count);
    madvise(reinterpret_cast<void*>(begin), end - begin, kPopulateWrite);
}

std::uint32_t X11SharedPixels::SegmentOf(const std::uint32_t* pixels) const {
    if (!connection_)
        return 0;
    for (const Segment& s : segments_)
        if (s.pixels == pixels)
            return s.id;
    return 0;
}

void X11SharedPixels::Disconnect() {
    if (!connection_)
        return;
    for (Segment& s : segments_)
        if (s.id) {
            xcb_shm_detach(connection_, s.id);
            s.id = 0;
        }
    xcb_flush(connection_);
    connection_ = nullptr;
}

}  // namespace platform::qt
