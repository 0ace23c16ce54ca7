// The body of the gust experiment: random radius, colour, mass and start position, the
// same start velocity for all, and the one global gust as its only generator.
#pragma once

#include "physics/Body.h"

class CGustBody : public CBody {
public:
    // Exactly seven rand() calls, in this order: radius, red, green, blue, mass, y, x.
    void Init() override;
};
