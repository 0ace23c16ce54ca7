// The application object: runs the simulation dialog and ends the program with it.
#pragma once

#include "platform/framework/Framework.h"

class CSimulationApp : public CWinApp {
public:
    CSimulationApp();

    // Runs the dialog modally; FALSE, so the program ends when the dialog does.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CSimulationApp theApp;
