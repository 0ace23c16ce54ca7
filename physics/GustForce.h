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

    // The count after one more call: it only grows, and at the top of the int range it
    // steps back by a multiple of 15, so it stays valid and keeps its place in the period.
    static int CountAfterCall(int calls);
    // Whether the call that brought the count to `calls` draws a new direction.
    static bool DrawsDirectionAt(int calls) { return calls % 15 == 0; }

    int m_nCalls;
};

extern CGustForce g_gustForce;
