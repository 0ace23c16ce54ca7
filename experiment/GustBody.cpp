#include "experiment/GustBody.h"

#include <cstdlib>

#include "physics/GustForce.h"
#include "platform/core/TickCount.h"

void CGustBody::Init() {
    delete[] m_ppForces;  // Init runs once per body; this only keeps a second call from leaking
    m_nForces = 1;
    m_ppForces = new CForceGenerator*[1];
    m_ppForces[0] = &g_gustForce;

    m_fRadius = static_cast<float>(std::rand() % 10 + 10);

    const int red = std::rand() % 256;
    const int green = std::rand() % 256;
    const int blue = std::rand() % 256;
    m_crColor = static_cast<COLORREF>(red + green * 256 + blue * 65536);

    m_fMass = static_cast<float>(std::rand() % 20 + 350);

    const float y = static_cast<float>(std::rand() % 200);  // y is drawn before x
    const float x = static_cast<float>(std::rand() % 400);
    m_vPosition = CVector2(x, y);

    m_vVelocity = CVector2(2.45f, 3.45f);
    m_dwLastTick = GetTickCount();
}
