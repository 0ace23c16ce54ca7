// Running a fixed set-up: its bodies advanced and drawn by the same 100 ms timer of the
// dialog, in the same drawing area, as the gust's. One experiment runs at a time.
#pragma once

#include "experiment/SetUp.h"
#include "experiment/SetUpBody.h"

class CWnd;

// The bodies of the current run and their number, or null and 0 before the first start
// (and while a start is under way, so that no tick meets destroyed or half-made bodies).
extern CSetUpBody* g_pSetUpBodies;
extern int g_nSetUpBodies;
// The set-up of the current run, or null before the first start.
extern const SetUp* g_pSetUp;

// Replaces the bodies with new ones from `setUp` and (re)sets timer 1 of `owner`, which
// restarts its period. Returns what setting the timer gave.
UINT_PTR StartSetUpExperiment(CWnd& owner, const SetUp& setUp);

// The timer procedure: each body in index order is advanced to `time` and drawn, then
// the set-up draws what stays put.
void SetUpTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
