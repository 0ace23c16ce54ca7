// A clipboard owner that never answers:
//
//   silent_clipboard
//
// Connects to $DISPLAY, takes the CLIPBOARD selection, prints "ready", then one line for each
// request another client makes of it, "request TARGET" (the name of the target asked for),
// and never sends the data or a refusal: the asker waits until it gives up by itself. Exits 0
// when another client takes the selection, 1 when the display goes away.
//
// A paste from such an owner shows how many requests a paste makes, each one a wait.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

#include "XcbAtom.h"
#include "XcbEvents.h"

namespace {

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), std::size_t(xcb_get_atom_name_name_length(reply)))
                             : std::to_string(atom);
    std::free(reply);
    return name;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "silent_clipboard: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    if (!owns) {
        std::fprintf(stderr, "silent_clipboard: could not take the clipboard\n");
        return 1;
    }
    return WatchEvents(connection, [connection](const xcb_generic_event_t& event) {
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
            std::printf("request %s\n", AtomName(connection, request.target).c_str());
            std::fflush(stdout);
        }
        return type == XCB_SELECTION_CLEAR;
    });
}
