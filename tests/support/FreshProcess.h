// The program's globals put back as a fresh process has them, for tests and fuzz targets
// that run the program many times in one process: no bodies of any experiment, and the gust
// as CGustForce() makes it. The gust keeps its pen and brush, which live as long as the
// process does.
#pragma once

#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "physics/GustForce.h"

namespace nimbrel_test {

inline void StartAsFreshProcess() {
    delete[] g_pGustBodies;
    g_pGustBodies = nullptr;
    delete[] g_pSetUpBodies;
    g_pSetUpBodies = nullptr;
    g_nSetUpBodies = 0;
    g_gustForce.m_nCalls = 0;
    g_gustForce.m_vDirection = CVector2(1.0f, 1.0f);
}

}  // namespace nimbrel_test
