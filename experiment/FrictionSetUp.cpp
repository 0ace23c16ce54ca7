// Friction: five bodies glide at different speeds in different directions and stop, each
// after a distance that grows with the square of its start speed, whatever its mass.
#include "experiment/SetUp.h"
#include "physics/Body.h"
#include "physics/FrictionForce.h"

namespace {

const BodyStart kBodies[] = {
    {12, 200, 0x3030D0, {80, 80}, {3, 0}},
    {12, 300, 0x30A030, {250, 60}, {0, 4}},
    {12, 400, 0xC08020, {350, 100}, {3, 4}},
    {12, 500, 0x303030, {700, 300}, {-6, 0}},
    {12, 600, 0xA0A000, {200, 420}, {4.2f, -5.6f}},
};

CFrictionForce& Friction() {
    static CFrictionForce friction(setup::kFrictionMu, setup::kFrictionGravity);
    return friction;
}

// The body's speed, and the size of the friction that slowed it in its latest step.
void Measure(const CBody& body, float& speed, float& friction) {
    speed = body.m_vVelocity.Length();
    friction = body.m_vForce.Length();
}

}  // namespace

const SetUp& FrictionSetUp() {
    static const SetUp setUp{"friction", kBodies, &Friction(), false, nullptr, nullptr, "speed,friction", Measure};
    return setUp;
}
