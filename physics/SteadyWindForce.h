// A wind of fixed direction and strength, pushing by the wind's formula unchanged. Its arrow
// shows the force on the body, not the wind's direction: against the wind for a body slower
// than speed 1 along it, none at rest or at exactly speed 1 along it.
#pragma once

#include "physics/WindForce.h"

class CSteadyWindForce final : public CWindForce {
public:
    CSteadyWindForce(CVector2 direction, float strength);

    // The wind's force, remembered for the next Draw.
    CVector2 ComputeForce(const CBody& body) override;
    void Draw(HWND hwnd, const CBody& body) override;

    CVector2 m_vGiven;  // the force of the latest ComputeForce
};
