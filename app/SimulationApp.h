// The application object: runs the simulation dialog and ends the program with it.
#pragma once

#include "experiment/Experiment.h"
#include "platform/framework/Framework.h"

class CSimulationApp : public CWinApp {
public:
    CSimulationApp();

    // Runs the dialog modally; FALSE, so the program ends when the dialog does.
    BOOL InitInstance() override;

    // --help, --version and bad options answer and end; --headless runs without a
    // display; otherwise the dialog starts, with the seed given by --seed and OK
    // starting the experiment given by --experiment.
    std::optional<int> RunCommandLine(int argc, char** argv) override;

    // The experiment that OK starts, which the help box names.
    void ChooseExperiment(Experiment kind);

    DECLARE_MESSAGE_MAP()
};

extern CSimulationApp theApp;
