// A wind with a direction and a strength. Its push on a body grows with the body's
// radius and speed and falls with its mass; it draws its direction as an arrow.
#pragma once

#include "physics/ForceGenerator.h"

class CWindForce : public CForceGenerator {
public:
    CWindForce();

    // F = D * r * S * (|v| - cos(D, v)) / m, step by step in float as stored.
    CVector2 ComputeForce(const CBody& body) override;
    // Both the arrow painted over and the new one run along the present direction.
    void Draw(HWND hwnd, const CBody& body) override;

    CVector2 m_vDirection;
    float m_fStrength;

protected:
    ~CWindForce() = default;
};
