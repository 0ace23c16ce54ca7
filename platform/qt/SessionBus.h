// The session bus the program may use. Without DBUS_SESSION_BUS_ADDRESS, libdbus (which
// Qt loads for the screen reader bridge) would start a bus of its own through dbus-launch
// where that is installed: files in the home folder and two processes left running after
// the program ends. The program uses a bus only where the desktop has one.
#pragma once

#include <string>

namespace platform::qt {

// What DBUS_SESSION_BUS_ADDRESS should be, from its value (null when unset) and
// XDG_RUNTIME_DIR's: the value itself when there is one; else the user's bus in the runtime
// folder when `userBusExists`; else an address on which libdbus connects to nothing.
std::string SessionBusAddress(const char* address, const char* runtimeDir, bool userBusExists);

// Sets DBUS_SESSION_BUS_ADDRESS as above, before anything loads libdbus.
void UseOnlyTheDesktopsBus();

}  // namespace platform::qt
