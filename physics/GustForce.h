// A wind whose direction jumps at random on every fifteenth evaluation of its force,
// counted over all the bodies it serves. The program has one: g_gustForce.
#pragma once

#include "physics/WindForce.h"

class CGustForce final : public CWindForce {
public:
    CGustForce();

    // The wind force for the present direction; then counts the call and, on every
    // fifteenth, draws a new direction with exactly four rand() calls.
    CVector2 ComputeForce(const CBody& body) override;

    int m_nCalls;
};

extern CGustForce g_gustForce;
