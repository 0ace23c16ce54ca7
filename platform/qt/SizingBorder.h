// A top-level window without a sizing border, on desktops where Qt gives every one of them
// such a border.
#pragma once

class QWidget;

namespace platform::qt {

// Asks an X11 window manager, through the Motif hints that window managers read, to offer
// no resizing for `window` (no border handles, no resize function) and to leave moving,
// closing, minimising and maximising as Qt set them. `window` must have its native window
// already, and not yet be mapped. Elsewhere (Wayland, offscreen) it does nothing.
void RemoveSizingBorder(QWidget& window);

}  // namespace platform::qt
