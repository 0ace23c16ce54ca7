// Loaded with LD_PRELOAD into a Qt Widgets program on X11, this notes three moments on the
// monotonic clock (the clock of Python's time.monotonic), one line each, in the file named
// by NIMBREL_PAINT_TRACE:
//   c <ns>   the program reads std::chrono::steady_clock (Qt itself never does)
//   u <ns>   it asks for part of a widget to be repainted (QWidget::update of a QRect or a QRegion)
//   p <ns>   pixels go to the X server (xcb_shm_put_image, xcb_put_image, xcb_copy_area,
//            xcb_poly_fill_rectangle)
// A timer tick shows as a burst of c lines (the program wakes and reads the time), then
// u lines (what it moved), then, a little later, the frame's p lines. Nimbrel and the plain
// Qt program are measured through the same calls this way, with no change to either.
// Without NIMBREL_PAINT_TRACE nothing is written.
//
// Lines are gathered in a small buffer and written when it is full and when the program
// exits: a write per line cost each program some microseconds per event, more for the one
// that makes more calls, and that is the measurement's cost, not the program's. A program
// that is killed loses the lines since the last full buffer.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

int g_fd = -1;
// Small, so that it adds next to nothing to either program's resident memory.
char g_buffer[16 * 1024];
std::size_t g_used = 0;
std::mutex g_mutex;  // some calls come from Qt's own threads

// With g_mutex held.
void WriteBuffer() {
    std::size_t done = 0;
    while (g_fd >= 0 && done < g_used) {
        const ssize_t n = write(g_fd, g_buffer + done, g_used - done);
        if (n < 0)
            g_fd = -1;
        else
            done += static_cast<std::size_t>(n);
    }
    g_used = 0;
}

void Note(char kind) {
    if (g_fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[40];
    const int n = std::snprintf(line, sizeof line, "%c %lld\n", kind,
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n <= 0)
        return;
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (g_used + static_cast<std::size_t>(n) > sizeof g_buffer)
        WriteBuffer();
    std::memcpy(g_buffer + g_used, line, static_cast<std::size_t>(n));
    g_used += static_cast<std::size_t>(n);
}

__attribute__((constructor)) void Open() {
    const char* path = std::getenv("NIMBREL_PAINT_TRACE");
    if (path && *path)
        g_fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

__attribute__((destructor)) void Close() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    WriteBuffer();
}

// Qt's X11 plugin is opened with its libraries in a scope of their own, where RTLD_NEXT
// does not look: then the function is taken from its library, which is loaded by then.
template <typename F>
F Next(const char* name, const char* library) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol && library)
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD))
            symbol = dlsym(handle, name);
    F next = reinterpret_cast<F>(symbol);
    if (!next) {
        std::fprintf(stderr, "paint_trace: %s not found\n", name);
        std::abort();
    }
    return next;
}

// Only the request's sequence number comes back; the layout matches xcb_void_cookie_t.
struct Cookie {
    unsigned int sequence;
};

}  // namespace

// std::chrono::steady_clock::now(): its time_point comes back in a register, as an int64 would.
extern "C" long long TraceSteadyNow() __asm__("_ZNSt6chrono3_V212steady_clock3nowEv");
extern "C" long long TraceSteadyNow() {
    using Now = long long (*)();
    static const Now next = Next<Now>("_ZNSt6chrono3_V212steady_clock3nowEv", "libstdc++.so.6");
    Note('c');
    return next();
}

// QWidget::update(const QRect&), by its mangled name: no Qt header is needed.
extern "C" void TraceWidgetUpdate(void* widget, const void* rect) __asm__("_ZN7QWidget6updateERK5QRect");
extern "C" void TraceWidgetUpdate(void* widget, const void* rect) {
    using Update = void (*)(void*, const void*);
    static const Update next = Next<Update>("_ZN7QWidget6updateERK5QRect", "libQt6Widgets.so.6");
    Note('u');
    next(widget, rect);
}

extern "C" void TraceWidgetUpdateRegion(void* widget, const void* region) __asm__("_ZN7QWidget6updateERK7QRegion");
extern "C" void TraceWidgetUpdateRegion(void* widget, const void* region) {
    using Update = void (*)(void*, const void*);
    static const Update next = Next<Update>("_ZN7QWidget6updateERK7QRegion", "libQt6Widgets.so.6");
    Note('u');
    next(widget, region);
}

extern "C" Cookie xcb_shm_put_image(void* c, uint32_t drawable, uint32_t gc, uint16_t totalWidth,
                                    uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth,
                                    uint16_t srcHeight, int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format,
                                    uint8_t sendEvent, uint32_t shmseg, uint32_t offset) {
    using Put = Cookie (*)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                           int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    static const Put next = Next<Put>("xcb_shm_put_image", "libxcb-shm.so.0");
    Note('p');
    return next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth, format,
                sendEvent, shmseg, offset);
}

extern "C" Cookie xcb_put_image(void* c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width,
                                uint16_t height, int16_t dstX, int16_t dstY, uint8_t leftPad, uint8_t depth,
                                uint32_t dataLength, const uint8_t* data) {
    using Put = Cookie (*)(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                           uint32_t, const uint8_t*);
    static const Put next = Next<Put>("xcb_put_image", "libxcb.so.1");
    Note('p');
    return next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
}

extern "C" Cookie xcb_copy_area(void* c, uint32_t src, uint32_t dst, uint32_t gc, int16_t srcX, int16_t srcY,
                                int16_t dstX, int16_t dstY, uint16_t width, uint16_t height) {
    using Copy = Cookie (*)(void*, uint32_t, uint32_t, uint32_t, int16_t, int16_t, int16_t, int16_t, uint16_t,
                            uint16_t);
    static const Copy next = Next<Copy>("xcb_copy_area", "libxcb.so.1");
    Note('p');
    return next(c, src, dst, gc, srcX, srcY, dstX, dstY, width, height);
}

extern "C" Cookie xcb_poly_fill_rectangle(void* c, uint32_t drawable, uint32_t gc, uint32_t count,
                                          const void* rectangles) {
    using Fill = Cookie (*)(void*, uint32_t, uint32_t, uint32_t, const void*);
    static const Fill next = Next<Fill>("xcb_poly_fill_rectangle", "libxcb.so.1");
    Note('p');
    return next(c, drawable, gc, count, rectangles);
}
