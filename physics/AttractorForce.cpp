/*
 * Computes an inverse-square pull towards a centre and draws its arrow and the attractor's disc.
 * ComputeForce keeps its result in m_vGiven, which Draw takes as the force of the old arrow.
 * Bodies share the generator and so this one value: each body must be drawn after its own
 * ComputeForce and before the next body's.
 */
#include "physics/AttractorForce.h"

#include <algorithm>
#include <cmath>

#include "physics/Body.h"
#include "platform/core/PixelCoordinate.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

// Purple.
CAttractorForce::CAttractorForce(float gravitation, float mass, float radius)
    : CForceGenerator(0xA00080), m_fGravitation(gravitation), m_fMass(mass), m_fRadius(radius) {}

CVector2 CAttractorForce::ForceOn(const CBody& body) const {
    CVector2 toward(static_cast<float>(static_cast<double>(m_vCentre.x) - body.m_vPosition.x),
                    static_cast<float>(static_cast<double>(m_vCentre.y) - body.m_vPosition.y));
    const float distance = toward.Length();
    // With no direction to normalise, or a distance that is infinite or not a number, there is no
    // force.
    if (distance == 0.0f || !std::isfinite(distance))
        return CVector2();
    // With G M = 4000, R = 20 and a body of radius 12, the pull is 0.4 at 100 pixels and stops
    // growing at 32 pixels, where it is about 3.9.
    const double d = std::max(static_cast<double>(distance), static_cast<double>(m_fRadius) + body.m_fRadius);
    const float strength = static_cast<float>(static_cast<double>(m_fGravitation) * m_fMass / (d * d));
    toward.Normalize();
    toward *= strength;
    return toward;
}

CVector2 CAttractorForce::ComputeForce(const CBody& body) {
    m_vGiven = ForceOn(body);
    return m_vGiven;
}

// The new arrow needs the force at the position the step has just reached, so it comes from
// ForceOn, which leaves m_vGiven alone.
void CAttractorForce::Draw(HWND hwnd, const CBody& body) { RedrawForceArrows(hwnd, body, m_vGiven, ForceOn(body)); }

void CAttractorForce::DrawAttractor(HWND hwnd) const {
    using platform::ToPixel;
    HDC dc = GetDC(hwnd);
    HGDIOBJ oldBrush = SelectObject(dc, m_hBrush);
    HGDIOBJ oldPen = SelectObject(dc, m_hPen);
    Ellipse(dc, ToPixel(m_vCentre.x - static_cast<double>(m_fRadius)), ToPixel(m_vCentre.y - static_cast<double>(m_fRadius)),
            ToPixel(m_vCentre.x + static_cast<double>(m_fRadius)), ToPixel(m_vCentre.y + static_cast<double>(m_fRadius)));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(hwnd, dc);
    UpdateWindow(hwnd);
}
