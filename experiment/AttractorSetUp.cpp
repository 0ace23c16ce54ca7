// The point attractor at the drawing area's centre: three bodies on circular orbits, one
// started slower that falls into an ellipse, one faster than escape speed that leaves.
#include "experiment/SetUp.h"

#include <array>
#include <cmath>

#include "physics/AttractorForce.h"
#include "physics/Body.h"

namespace {

// A body `offset` from the centre, started at `factor` times the circular speed
// v = sqrt(G M / d), at right angles to the radius (anticlockwise on the screen), turned
// outward by the angle a with sin a = v / 2d. The step moves a body with the velocity of
// half a step later; this is the circular motion's velocity half a step before the start,
// and with it the step keeps a body at the circular speed on its circle.
BodyStart Orbit(float radius, float mass, COLORREF colour, CVector2 offset, double factor) {
    const double d = std::sqrt(double(offset.x) * offset.x + double(offset.y) * offset.y);
    const double circular =
        std::sqrt(double(setup::kAttractorGravitation) * setup::kAttractorMass / d);
    const double sine = circular / (2.0 * d);
    const double cosine = std::sqrt(1.0 - sine * sine);
    const double rx = offset.x / d, ry = offset.y / d;  // outward
    const double tx = ry, ty = -rx;                     // along the orbit
    const double speed = factor * circular;
    return {radius, mass, colour, offset,
            {static_cast<float>(speed * (cosine * tx + sine * rx)), static_cast<float>(speed * (cosine * ty + sine * ry))}};
}

const std::array<BodyStart, 5> kBodies = {
    Orbit(8, 10, 0x3030D0, {70, 0}, 1.0),     // circular
    Orbit(8, 20, 0x30A030, {0, -120}, 1.0),   // circular
    Orbit(8, 30, 0xC08020, {-170, 0}, 1.0),   // circular
    Orbit(8, 40, 0x303030, {0, 200}, 0.75),   // slower: an ellipse down to 78 pixels
    Orbit(8, 50, 0xA0A000, {100, 0}, 1.6),    // faster than sqrt(2) times: escapes
};

CAttractorForce& Attractor() {
    static CAttractorForce attractor(setup::kAttractorGravitation, setup::kAttractorMass, setup::kAttractorRadius);
    return attractor;
}

// The distance from the attractor's centre, and the energy per unit of mass
// |v|^2 / 2 - G M / d: constant on an orbit, below 0 for a bound body.
void Measure(const CBody& body, float& distance, float& energy) {
    const CAttractorForce& a = Attractor();
    const double dx = double(body.m_vPosition.x) - a.m_vCentre.x, dy = double(body.m_vPosition.y) - a.m_vCentre.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double v2 = double(body.m_vVelocity.x) * body.m_vVelocity.x + double(body.m_vVelocity.y) * body.m_vVelocity.y;
    distance = static_cast<float>(d);
    energy = static_cast<float>(v2 / 2 - double(a.m_fGravitation) * a.m_fMass / d);
}

}  // namespace

const SetUp& AttractorSetUp() {
    static const SetUp setUp{"attractor", kBodies, &Attractor(), true,
                             [](const CVector2& centre) { Attractor().m_vCentre = centre; },
                             [](HWND stage) { Attractor().DrawAttractor(stage); },
                             "distance,energy", Measure};
    return setUp;
}
