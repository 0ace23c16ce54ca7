// The desktop program's main on Qt: checks for a display, starts Qt, installs the Qt
// backend and runs the framework's entry. The command line stays the program's: Qt
// never sees it. Returns the exit status.
#pragma once

namespace platform::qt {

int DesktopMain();

}  // namespace platform::qt
