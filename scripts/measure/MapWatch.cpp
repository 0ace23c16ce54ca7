// Tells when a top-level window of a given title is mapped, as the X server sees it:
//
//   map_watch TITLE
//
// Connects to $DISPLAY, asks the root window for its children's MapNotify, prints "ready"
// (the caller starts the program after that line), then, when a window named TITLE is mapped,
// prints the monotonic clock's time of that event in nanoseconds (the clock of Python's
// time.monotonic) and the window's id, and exits 0. Exits 1 when the display goes away first.
//
// compare.py measures exec-to-window with it. Polling with xdotool found the window only to
// within one poll, some 5-10 ms here, and each poll started a process beside the program
// being measured, which on a small machine took CPU from it.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <xcb/xcb.h>

#include "XcbAtom.h"
#include "XcbEvents.h"

namespace {

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The window's title: _NET_WM_NAME (UTF-8) where set, else WM_NAME.
std::string Title(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netName, xcb_atom_t utf8) {
    for (const auto& [property, type] : {std::pair{netName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME),
                                                                           xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
        std::string title;
        if (reply && reply->format == 8)
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!title.empty())
            return title;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: map_watch TITLE\n");
        return 2;
    }
    const std::string wanted = argv[1];
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        std::fprintf(stderr, "map_watch: the display has no screen %d\n", screenNumber);
        return 1;
    }
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected = xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, selected)) {
        std::fprintf(stderr, "map_watch: cannot watch the root window (error %d)\n", error->error_code);
        std::free(error);
        return 1;
    }
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    return WatchEvents(connection, [&](const xcb_generic_event_t& event) {
        // Read the clock before asking for the title: the answer takes a round trip.
        const std::int64_t at = MonotonicNs();
        if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (map.override_redirect || Title(connection, map.window, netName, utf8) != wanted)
            return false;
        std::printf("%lld %u\n", static_cast<long long>(at), unsigned(map.window));
        return true;
    });
}
