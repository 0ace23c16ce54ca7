#include "experiment/SetUpBody.h"

#include "platform/core/TickCount.h"

void CSetUpBody::Init() {
    delete[] m_ppForces;  // Init runs once per body; this only keeps a second call from leaking
    m_nForces = 1;
    m_ppForces = new CForceGenerator*[1];
    m_ppForces[0] = m_pGenerator;

    m_fRadius = m_pStart->radius;
    m_fMass = m_pStart->mass;
    m_crColor = m_pStart->colour;
    m_vPosition = m_vOrigin + m_pStart->position;
    m_vVelocity = m_pStart->velocity;
    m_dwLastTick = GetTickCount();
}
