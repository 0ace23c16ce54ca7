// The gust experiment: ten gust bodies advanced and drawn by a 100 ms window timer of the
// dialog that runs it, in the dialog's drawing area.
#pragma once

#include "experiment/GustBody.h"
#include "platform/core/WinTypes.h"

class CWnd;

constexpr int kGustBodyCount = 10;
constexpr UINT_PTR kGustTimerId = 1;
constexpr UINT kGustTimerPeriodMs = 100;
constexpr int kGustStageControlId = 1002;  // the dialog's drawing area

// The ten bodies of the current run, or null before the first start (and while a start
// is under way, so that no tick meets destroyed or half-made bodies).
extern CGustBody* g_pGustBodies;

// Replaces the bodies with ten new ones and (re)sets timer 1 of `owner`, which restarts
// its period. The gust force carries on as it was. Returns what setting the timer gave.
UINT_PTR StartGustExperiment(CWnd& owner);

// The timer procedure: each body in index order is advanced to `time` and drawn.
void GustTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
