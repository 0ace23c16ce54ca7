/*
 * Computes a fixed wind's push and keeps it for drawing.
 */
#include "physics/SteadyWindForce.h"

#include "physics/Body.h"

CSteadyWindForce::CSteadyWindForce(CVector2 direction, float strength) {
    m_vDirection = direction;
    m_fStrength = strength;
}

CVector2 CSteadyWindForce::ComputeForce(const CBody& body) {
    m_vGiven = CWindForce::ComputeForce(body);
    return m_vGiven;
}

void CSteadyWindForce::Draw(HWND hwnd, const CBody& body) {
    // The override would overwrite m_vGiven, the force to be painted over.
    RedrawForceArrows(hwnd, body, m_vGiven, CWindForce::ComputeForce(body));
}
