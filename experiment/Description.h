// The running experiment in a few words, for a screen reader: how many bodies there are,
// how many are still inside the drawing area and where the wind blows, for example
// "10 bodies, 7 inside; wind towards the lower left".
#pragma once

#include <string>

#include "physics/Body.h"
#include "physics/Vector2.h"

// Bodies whose centre lies inside a drawing area of `width` x `height` pixels.
template <typename Body>
int CountInside(const Body* bodies, int count, int width, int height) {
    int inside = 0;
    for (int i = 0; i < count; ++i) {
        const CVector2& p = bodies[i].m_vPosition;
        inside += p.x >= 0.0f && p.y >= 0.0f && p.x < float(width) && p.y < float(height);
    }
    return inside;
}

// `wind` is the direction it blows in the drawing area's coordinates (y downward); null for
// an experiment without one.
std::wstring DescribeExperiment(int bodies, int inside, const CVector2* wind);

// One of eight directions: "the right", "the upper right", "the top", ...; "" for none.
std::wstring DirectionWords(const CVector2& direction);
