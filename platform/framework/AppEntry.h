// The framework's entry: finds the application object, runs InitInstance, then the
// message loop (Run) unless InitInstance returned FALSE, then ExitInstance. Returns the
// exit code of the exit processing; -1 when the program has no application object.
#pragma once

#include <optional>

int AfxWinMain();

// Called by a backend's main() before it opens a display: the application's answer to
// its command line (CWinApp::RunCommandLine). nullopt: go on to the desktop.
std::optional<int> AfxRunCommandLine(int argc, char** argv);
