// Coulomb friction: a force of constant size mu * g against the body's velocity, whatever
// its mass (which cancels, as in free fall), and none at rest. A body slower than one step
// of 100 ms would take away is given exactly its speed against it instead, so that at that
// step it stops and stays stopped; a longer step turns it round by at most (dt - 1) times
// its speed, which the next step takes away.
#pragma once

#include "physics/ForceGenerator.h"

class CFrictionForce final : public CForceGenerator {
public:
    // `mu` without unit, `gravity` in pixels per time unit squared (a time unit is 100 ms).
    CFrictionForce(float mu, float gravity);

    // F = -mu g v / |v| while mu g < |v|; F = -v while 0 < |v| <= mu g; 0 at rest.
    CVector2 ComputeForce(const CBody& body) override;
    // The arrow runs along the force: against the motion.
    void Draw(HWND hwnd, const CBody& body) override;

    // The force at the body's present velocity; remembers nothing.
    CVector2 ForceOn(const CBody& body) const;

    float m_fMu;
    float m_fGravity;
    CVector2 m_vGiven;  // the force of the latest ComputeForce
};
