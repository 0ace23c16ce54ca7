// The program without a display: the dialog on the headless backend in virtual time.
// OK is pressed at time 0, the experiment's timer ticks every 100 ms for the number of
// ticks asked for, then the dialog is closed. Nothing sleeps: it runs as fast as it can.
#pragma once

#include "app/HeadlessOptions.h"

// Writes the outputs asked for and returns the exit status: 0, or 1 after one line on
// stderr when an output cannot be written (and then no output is left behind).
int RunHeadless(const HeadlessOptions& options);
