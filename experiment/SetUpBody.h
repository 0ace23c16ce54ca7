// A body of a fixed set-up: Init takes its start values from the table the experiment
// points it at, and the set-up's one generator. No random numbers.
#pragma once

#include "experiment/BodyStart.h"
#include "physics/Body.h"

class CSetUpBody : public CBody {
public:
    // Set before Init: the start values, the origin their position counts from, the generator.
    const BodyStart* m_pStart = nullptr;
    CVector2 m_vOrigin;
    CForceGenerator* m_pGenerator = nullptr;

    void Init() override;
};
