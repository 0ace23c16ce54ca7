// The start values of one body of a fixed set-up: the same on every run.
#pragma once

#include "physics/Vector2.h"
#include "platform/core/WinTypes.h"

struct BodyStart {
    float radius;       // pixels
    float mass;
    COLORREF colour;
    CVector2 position;  // pixels, from the set-up's origin
    CVector2 velocity;  // pixels per time unit of 100 ms
};
