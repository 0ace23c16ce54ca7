// The steady wind: five bodies, one for each regime of the wind's formula.
#include "experiment/SetUp.h"
#include "physics/Body.h"
#include "physics/SteadyWindForce.h"

namespace {

// Radius 10 and mass 500 for all, so that only the velocity tells them apart.
const BodyStart kBodies[] = {
    {10, 500, 0x3030D0, {60, 60}, {0, 0}},     // at rest: feels nothing, stays
    {10, 500, 0x30A030, {60, 140}, {0.5f, 0}}, // along the wind, slower than 1: pushed back
    {10, 500, 0xC08020, {60, 220}, {1, 0}},    // along the wind at exactly 1: feels nothing
    {10, 500, 0x303030, {60, 300}, {1.5f, 0}}, // faster: pushed on, ever faster
    {10, 500, 0xA0A000, {60, 440}, {0, -1}},   // at right angles: turned downwind
};

CSteadyWindForce& Wind() {
    static CSteadyWindForce wind({setup::kWindDirectionX, setup::kWindDirectionY}, setup::kWindStrength);
    return wind;
}

// The wind's direction, as the gust's trace has it.
void Measure(const CBody&, float& dx, float& dy) {
    dx = Wind().m_vDirection.x;
    dy = Wind().m_vDirection.y;
}

}  // namespace

const SetUp& WindSetUp() {
    static const SetUp setUp{"wind", kBodies, &Wind(), false, nullptr, nullptr, "wind_dx,wind_dy", Measure};
    return setUp;
}
