/*
 * Derives a wind's push from its direction and the body's velocity, and draws the direction as the
 * arrow.
 */
#include "physics/WindForce.h"

#include "physics/Body.h"
#include "platform/gdi/Gdi.h"

// The kind that derives sets the strength.
CWindForce::CWindForce() : m_fStrength(0.0f) {
    m_vDirection = CVector2(0.0f, 0.0f);
    m_crColor = 0xFF0000;  // blue
    m_hPen = CreatePen(PS_SOLID, 1, m_crColor);
    m_hBrush = CreateSolidBrush(m_crColor);
}

CVector2 CWindForce::ComputeForce(const CBody& body) {
    const float c = m_vDirection.CosAngle(body.m_vVelocity);
    // Straight along the wind c is 1: speed 3 gives k = -2, which the negative f below turns into
    // a push downwind. At rest both terms are 0.
    const float k = static_cast<float>(static_cast<double>(c) - body.m_vVelocity.Length());
    CVector2 force = m_vDirection * body.m_fRadius * m_fStrength * k;
    const float f = static_cast<float>(-1.0 / body.m_fMass);
    force *= f;
    return force;
}

void CWindForce::Draw(HWND hwnd, const CBody& body) {
    m_vOldFrom = body.m_vOldPosition;
    m_vOldDir = m_vDirection;
    m_vNewFrom = body.m_vPosition;
    m_vNewDir = m_vDirection;
    RedrawArrows(hwnd);
}
