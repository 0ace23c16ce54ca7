// A point attractor of mass M at a fixed centre, pulling every body towards it with the
// strength G M / d^2 (the body's own mass cancels, as in free fall). The distance is never
// taken below the attractor's radius plus the body's, so that a body passing close is not
// flung off by a near-infinite pull. The attractor is drawn as a disc of its radius.
#pragma once

#include "physics/ForceGenerator.h"

class CAttractorForce final : public CForceGenerator {
public:
    CAttractorForce(float gravitation, float mass, float radius);

    // F = (c - p) / |c - p| * G M / max(|c - p|, R + r)^2; 0 for a body at the centre.
    CVector2 ComputeForce(const CBody& body) override;
    // The arrow runs along the force: towards the centre.
    void Draw(HWND hwnd, const CBody& body) override;
    // The attractor's disc in its colour, then a repaint of what is pending in `hwnd`.
    void DrawAttractor(HWND hwnd) const;

    // The force at the body's present position; remembers nothing.
    CVector2 ForceOn(const CBody& body) const;

    CVector2 m_vCentre;  // in pixels of the drawing area
    float m_fGravitation;
    float m_fMass;
    float m_fRadius;
    CVector2 m_vGiven;  // the force of the latest ComputeForce
};
