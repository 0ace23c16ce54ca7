/*
 * Runs a set-up from its table: a start frees the old bodies, tells the set-up the drawing area's
 * centre, builds new bodies and sets the timer, whose ticks step and draw them. The three globals
 * carry the run from the start to the ticks. The timer id is the gust's too, so on the same window
 * one experiment's timer takes the other's place.
 */
#include "experiment/SetUpExperiment.h"

#include <memory>

#include "experiment/GustExperiment.h"
#include "platform/framework/Framework.h"
#include "platform/user/User.h"

CSetUpBody* g_pSetUpBodies = nullptr;
int g_nSetUpBodies = 0;
const SetUp* g_pSetUp = nullptr;

UINT_PTR StartSetUpExperiment(CWnd& owner, const SetUp& setUp) {
    if (g_pSetUpBodies) {
        CSetUpBody* previous = g_pSetUpBodies;
        g_pSetUpBodies = nullptr;
        g_nSetUpBodies = 0;
        delete[] previous;
    }

    RECT area{};
    GetClientRect(GetDlgItem(owner.GetSafeHwnd(), kGustStageControlId), &area);
    // A client rectangle starts at 0, 0, so half its right and bottom is the centre: a width of
    // 639 gives 319.5.
    const CVector2 centre(static_cast<float>(area.right / 2.0), static_cast<float>(area.bottom / 2.0));
    if (setUp.atStart)
        setUp.atStart(centre);

    const std::size_t count = setUp.bodies.size();
    std::unique_ptr<CSetUpBody[]> bodies(new CSetUpBody[count]);
    for (std::size_t i = 0; i < count; ++i) {
        // Init reads these three fields, so they come first. The pointer leads into the set-up's
        // own table, which must outlive the bodies.
        bodies[i].m_pStart = &setUp.bodies[i];
        bodies[i].m_vOrigin = setUp.fromCentre ? centre : CVector2();
        bodies[i].m_pGenerator = setUp.force;
        bodies[i].Init();
    }
    g_pSetUp = &setUp;
    g_nSetUpBodies = static_cast<int>(count);
    g_pSetUpBodies = bodies.release();

    return owner.SetTimer(kGustTimerId, kGustTimerPeriodMs, SetUpTimerProc);
}

void SetUpTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD time) {
    if (!g_pSetUpBodies)
        return;
    HWND stage = GetDlgItem(hwnd, kGustStageControlId);
    for (int i = 0; i < g_nSetUpBodies; ++i) {
        g_pSetUpBodies[i].Update(time);
        g_pSetUpBodies[i].Draw(stage);
    }
    if (g_pSetUp->afterTick)
        g_pSetUp->afterTick(stage);
}
