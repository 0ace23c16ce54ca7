// The measurement tools' event loop: "ready" on standard output (the caller starts what is
// measured after that line), then each event to `handle` until it says the watch is over.
// Returns the tool's exit status: 0 then, 1 when the display goes away first. Either way the
// connection is closed.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

template <class Handle>
int WatchEvents(xcb_connection_t* connection, Handle handle) {
    std::printf("ready\n");
    std::fflush(stdout);
    int status = 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool over = handle(*event);
        std::free(event);
        if (over) {
            status = 0;
            break;
        }
    }
    xcb_disconnect(connection);
    return status;
}
