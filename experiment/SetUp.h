// A fixed set-up: a table of bodies and the one force that acts on all of them.
#pragma once

#include <span>

#include "experiment/BodyStart.h"
#include "platform/core/WinTypes.h"

class CBody;
class CForceGenerator;

struct SetUp {
    const char* name;
    std::span<const BodyStart> bodies;
    CForceGenerator* force;
    // Positions count from the drawing area's centre rather than its top left.
    bool fromCentre;
    // At every start, with the drawing area's centre; may be null.
    void (*atStart)(const CVector2& centre);
    // On every tick after the bodies, with the drawing area; may be null.
    void (*afterTick)(HWND stage);
    // Two quantities of a body that the set-up is about, for the trace: their names as
    // "a,b", and their values now.
    const char* measures;
    void (*measure)(const CBody& body, float& a, float& b);
};

// The constants of the set-ups. A time unit is 100 ms, lengths are pixels.
namespace setup {
// wind: a steady wind to the right; with the bodies' radius and mass it changes a body's
// velocity by 0.02 * (|v| - cos) per time unit.
inline constexpr float kWindDirectionX = 1.0f, kWindDirectionY = 0.0f;
inline constexpr float kWindStrength = 1.0f;
// friction: mu * g = 0.1 pixels per time unit squared.
inline constexpr float kFrictionMu = 0.2f;
inline constexpr float kFrictionGravity = 0.5f;
// attractor: G * M = 4000, so that a body 100 pixels out circles at about 6.3 pixels a unit.
inline constexpr float kAttractorGravitation = 1.0f;
inline constexpr float kAttractorMass = 4000.0f;
inline constexpr float kAttractorRadius = 20.0f;
}  // namespace setup

// Each made on first use; their forces live until the process ends.
const SetUp& WindSetUp();
const SetUp& FrictionSetUp();
const SetUp& AttractorSetUp();
