// The program without a display: the dialog on the headless backend in virtual time.
// OK is pressed at time 0, the experiment's timer ticks every 100 ms for the number of
// ticks asked for, then the dialog is closed. Nothing sleeps: it runs as fast as it can.
#pragma once

#include "app/HeadlessOptions.h"

// Writes the outputs asked for (without any, a line on stdout says how the run ended) and
// returns the exit status: 0; 1 after one line on stderr when an output cannot be written,
// and then nothing of the run is left behind; 2 when two outputs would land on one another.
// A signal that ends the run takes its files away too (RunCleanup).
int RunHeadless(const HeadlessOptions& options);
