#include "app/SimulationApp.h"

#include "app/SimulationDlg.h"
#include "platform/core/InitOrder.h"

BEGIN_MESSAGE_MAP(CSimulationApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// The first global of the program: the gust force and everything else come after it.
NIMBREL_INIT_APPLICATION CSimulationApp theApp;

CSimulationApp::CSimulationApp() : CWinApp(nullptr) {
    m_strHelpUsage =
        L"OK or Enter starts the experiment, or restarts it while it runs.\n"
        L"Cancel or Escape ends the program.";
}

BOOL CSimulationApp::InitInstance() {
    CSimulationDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    [[maybe_unused]] INT_PTR response = dlg.DoModal();
    return FALSE;
}
