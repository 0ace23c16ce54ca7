// Whether Qt will find a display to open, checked before QApplication exists: Qt aborts
// the process when its platform plugin cannot connect, and the program should instead
// say what is missing.
#pragma once

#include <string>

namespace platform::qt {

// Empty when a display is there (or QT_QPA_PLATFORM names one that needs none, such as
// offscreen); otherwise one line saying what is missing and how to run the program
// (`invokedAs`, the program's path as it was started).
std::string MissingDisplay(const std::string& invokedAs);

}  // namespace platform::qt
