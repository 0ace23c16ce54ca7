// The application object. The program defines exactly one, as a global; its
// constructor registers it, and the framework's entry (AfxWinMain) finds it there.
// A second one while the first exists is a contract break and is not registered.
#pragma once

#include <optional>
#include <string>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/CommandIds.h"
#include "platform/user/User.h"

class CWnd;

// Filter code of the framework's own modal dialog loops.
constexpr int MSGF_DIALOGBOX = 0;

class CWinApp : public CCmdTarget {
public:
    // lpszAppName null: the framework names the program after its executable, as its
    // version record gives it.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The main window while it exists; the framework sets it back to null when that
    // window is destroyed.
    CWnd* m_pMainWnd = nullptr;

    // FALSE: the entry skips Run and goes straight to ExitInstance.
    virtual BOOL InitInstance();
    // The message loop: until WM_QUIT, or at once when there is no main window.
    // Returns ExitInstance().
    virtual int Run();
    // True while Run's loop runs: destroying the main window then posts WM_QUIT.
    bool IsRunning() const { return m_bRunning; }
    // Exit processing; returns the process's exit code: the code of the WM_QUIT that
    // ended Run, 0 when none came.
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called by the framework's modal loops before a message is translated. F1 without
    // Shift, Ctrl or Alt sends ID_HELP to the main window; TRUE when the message was used.
    virtual BOOL ProcessMessageFilter(int code, MSG* lpMsg);

    // An icon from the program's resources, in the platform's large size.
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCWSTR lpszResourceName) const;

    // Standard help: a modal message box that names the program and its version and
    // says how the dialog is used.
    void OnHelp();

    // The text of the standard help box: m_strHelpName (or the version record's product
    // name), "Version 1.2.3.4" from the version record's file version, and m_strHelpUsage
    // after an empty line.
    std::wstring HelpText() const;

    // The program's name as the help box's title and first line give it, the name a
    // desktop's menu shows; the program sets it. Empty: the application's name for the
    // title and the version record's product name for the first line.
    std::wstring m_strHelpName;

    // How the program is used, the last part of the help text; the program sets it.
    std::wstring m_strHelpUsage;

    // The command line, before any display is opened. A program that answers it by itself
    // (its usage, a run without a display, a bad option) returns its exit status; nullopt
    // goes on to the desktop and InitInstance. The framework's own reads nothing.
    virtual std::optional<int> RunCommandLine(int argc, char** argv);

    // Framework start-up, run by the entry before InitInstance.
    void InitApplication();

protected:
    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()

private:
    std::wstring m_strAppName;
    bool m_bRunning = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
