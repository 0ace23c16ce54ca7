/*
 * Turns a body's velocity into the friction that opposes it; ComputeForce keeps its result because
 * Draw needs it to paint over the previous arrow.
 */
#include "physics/FrictionForce.h"

#include <cmath>

#include "physics/Body.h"

// Orange.
CFrictionForce::CFrictionForce(float mu, float gravity)
    : CForceGenerator(0x0070E0), m_fMu(mu), m_fGravity(gravity) {}

CVector2 CFrictionForce::ForceOn(const CBody& body) const {
    const CVector2& v = body.m_vVelocity;
    const float speed = v.Length();
    if (speed == 0.0f || !std::isfinite(speed))
        return CVector2();
    const float most = static_cast<float>(static_cast<double>(m_fMu) * m_fGravity);
    // Negated, not scaled from the unit vector: v + F is then exactly 0.
    if (speed <= most)
        return CVector2(-v.x, -v.y);
    // With mu * g = 2 and v = (3, 4), the unit vector (0.6, 0.8) becomes the force (-1.2, -1.6).
    CVector2 force = v;
    force.Normalize();
    force *= -most;
    return force;
}

CVector2 CFrictionForce::ComputeForce(const CBody& body) {
    m_vGiven = ForceOn(body);
    return m_vGiven;
}

void CFrictionForce::Draw(HWND hwnd, const CBody& body) { RedrawForceArrows(hwnd, body, m_vGiven, ForceOn(body)); }
