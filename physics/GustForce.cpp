/*
 * Adds random turns to the inherited wind; the shared count of calls, not time, decides when.
 */
#include "physics/GustForce.h"

#include <climits>
#include <cstdlib>

#include "platform/core/InitOrder.h"

// Constructed right after the application object, so its pen and brush exist from start-up.
NIMBREL_INIT_AFTER_APPLICATION CGustForce g_gustForce;

CGustForce::CGustForce() : m_nCalls(0) {
    m_vDirection = CVector2(1.0f, 1.0f);
    m_fStrength = 2.25f;
}

// INT_MAX % 15 is 7, so the count goes on at 8, the same place in the period.
int CGustForce::CountAfterCall(int calls) { return (calls == INT_MAX ? INT_MAX % 15 : calls) + 1; }

CVector2 CGustForce::ComputeForce(const CBody& body) {
    // Taken before any new direction is drawn, which therefore first acts on the next call,
    // perhaps for another body.
    const CVector2 force = CWindForce::ComputeForce(body);

    m_nCalls = CountAfterCall(m_nCalls);
    if (DrawsDirectionAt(m_nCalls)) {
        if (std::rand() % 2 == 0)
            m_vDirection.x = static_cast<float>(1.3 + std::rand() % 5);
        else
            m_vDirection.x = static_cast<float>(-4.5 - std::rand() % 5);
        if (std::rand() % 2 == 0)
            m_vDirection.y = static_cast<float>(3.67 + std::rand() % 5);
        else
            m_vDirection.y = static_cast<float>(-3.67 - std::rand() % 5);
    }
    return force;
}
