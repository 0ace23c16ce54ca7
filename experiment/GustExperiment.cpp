/*
 * Keeps the ten gust bodies in one global array that a start replaces and the timer procedure
 * steps and draws. Since the timer procedure gets no pointer of its own, that global is the only
 * link between the two.
 */
#include "experiment/GustExperiment.h"

#include <memory>

#include "platform/framework/Framework.h"
#include "platform/user/User.h"

CGustBody* g_pGustBodies = nullptr;

UINT_PTR StartGustExperiment(CWnd& owner) {
    if (g_pGustBodies) {
        CGustBody* previous = g_pGustBodies;
        g_pGustBodies = nullptr;
        delete[] previous;
    }

    // Held here until each Init has run, so an exception frees the array and leaves the global
    // null.
    std::unique_ptr<CGustBody[]> bodies(new CGustBody[kGustBodyCount]);
    for (int i = 0; i < kGustBodyCount; ++i)
        bodies[i].Init();
    g_pGustBodies = bodies.release();

    return owner.SetTimer(kGustTimerId, kGustTimerPeriodMs, GustTimerProc);
}

void GustTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD time) {
    if (!g_pGustBodies)
        return;
    HWND stage = GetDlgItem(hwnd, kGustStageControlId);
    for (int i = 0; i < kGustBodyCount; ++i) {
        g_pGustBodies[i].Update(time);
        g_pGustBodies[i].Draw(stage);
    }
}
