// The framework's entry. A backend's main() installs itself and calls AfxWinMain; tests
// call it again and again in one process, so it leaves nothing behind for the next run.
#include "platform/framework/AppEntry.h"

#include "platform/framework/TemporaryObjects.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

std::optional<int> AfxRunCommandLine(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    return app == nullptr ? std::nullopt : app->RunCommandLine(argc, argv);
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->InitApplication();
    int exitCode;
    if (!app->InitInstance()) {
        // The program returned without a loop: a main window it left open goes now.
        if (CWnd* pMainWnd = app->m_pMainWnd; pMainWnd != nullptr && ::IsWindow(pMainWnd->m_hWnd))
            pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    } else {
        exitCode = app->Run();
    }
    platform::framework::ClearTemporaryObjects();
    return exitCode;
}
