/*
 * Decides from the command line whether the program answers and ends, runs headless or opens the
 * dialog. RunCommandLine returns an exit status to end with, or nullopt to go on to InitInstance,
 * which shows the dialog. The seed and the experiment have to be stored before that, because the
 * dialog reads both.
 */
#include "app/SimulationApp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/ChosenExperiment.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/OutputFile.h"
#include "app/RandomSeed.h"
#include "app/SimulationDlg.h"
#include "platform/core/InitOrder.h"

BEGIN_MESSAGE_MAP(CSimulationApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// The first global of the program: the gust force and everything else come after it.
NIMBREL_INIT_APPLICATION CSimulationApp theApp;

CSimulationApp::CSimulationApp() : CWinApp(nullptr) {
    // As the desktop entry names it.
    m_strHelpName = L"Nimbrel";
    ChooseExperiment(Experiment::Gust);
}

// Sets the choice and the help text together, so the help box names the experiment that OK starts.
void CSimulationApp::ChooseExperiment(Experiment kind) {
    SetChosenExperiment(kind);
    const std::string name = ExperimentName(kind);
    // Widens the name one char at a time, which is right only for ASCII names.
    m_strHelpUsage = L"OK or Enter starts the " + std::wstring(name.begin(), name.end()) +
                     L" experiment, or restarts it while it runs.\n"
                     L"Cancel or Escape ends the program.";
}

BOOL CSimulationApp::InitInstance() {
    CSimulationDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    [[maybe_unused]] INT_PTR response = dlg.DoModal();
    return FALSE;
}

std::optional<int> CSimulationApp::RunCommandLine(int argc, char** argv) {
    // Skips the program's name; with argc 0 the range is empty instead of starting past its end.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        return PrintToStandardOutput(UsageText());
    case CommandLine::Action::Version:
        return PrintToStandardOutput(VersionText() + "\n");
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "nimbrel: %s\n%s\n", line.error.c_str(), kUsageHint);
        return kExitUsage;
    // Returns before SetRandomSeed, so a headless run gets its settings from line.headless alone.
    case CommandLine::Action::Headless:
        ChooseExperiment(line.experiment);
        return RunHeadless(line.headless);
    case CommandLine::Action::Desktop:
        break;
    }
    SetRandomSeed(line.seed);
    ChooseExperiment(line.experiment);
    return std::nullopt;
}
