// The framework's entry: finds the application object, runs InitInstance, then the
// message loop (Run) unless InitInstance returned FALSE, then ExitInstance. Returns the
// exit code of the exit processing; -1 when the program has no application object.
#pragma once

int AfxWinMain();
