/*
 * Keeps the registered application object and carries the program from start-up through its
 * message loop to its exit code. The constructor puts the object in g_pApp, InitApplication fills
 * in the instance handle and a missing name, and Run fetches messages while m_pMainWnd is set,
 * then ends with ExitInstance. A fetched message goes through PreTranslateMessage, which tries the
 * F1 filter and then the window tree, before it is dispatched. The help text is put together from
 * the version record and the strings the program sets.
 */
#include "platform/framework/WinApp.h"

#include "platform/core/ContractCheck.h"
#include "platform/framework/Wnd.h"
#include "platform/user/Resources.h"

namespace {

// Constant-initialised, so that it is null before any global constructor runs.
CWinApp* g_pApp = nullptr;

// The executable's name without its extension, as the version record gives it.
std::wstring ProgramName() {
    const platform::VersionInfo* version = platform::FindVersionInfo();
    if (version == nullptr)
        return L"Application";
    std::wstring name = version->Value(L"OriginalFilename");
    // Only the last dot counts: "viewer.exe" gives "viewer" and "a.b.exe" gives "a.b". A name
    // whose only dot comes first is kept whole, as erasing from there would leave nothing.
    if (auto dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    if (name.empty())
        name = version->Value(L"InternalName");
    if (name.empty())
        name = version->Value(L"ProductName");
    return name.empty() ? L"Application" : name;
}

// The high bit of the key state marks a pressed key, so the signed value is negative then; the
// toggle bit alone gives 1 and does not count.
bool IsKeyDown(UINT vk) { return ::GetKeyState(static_cast<int>(vk)) < 0; }

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR lpszAppName) {
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        // Points into m_strAppName, so it must be set again whenever that string changes.
        m_pszAppName = m_strAppName.c_str();
    }
    if (g_pApp != nullptr) {
        platform::ReportContractBreak("CWinApp: a second application object");
        return;
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An object that was never registered must not clear the registration of the first one.
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::InitApplication() {
    m_hInstance = ::GetModuleHandleW(nullptr);
    m_nExitCode = 0;
    if (m_strAppName.empty()) {
        m_strAppName = ProgramName();
        m_pszAppName = m_strAppName.c_str();
    }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    // Without a main window nothing could ever end the loop.
    m_bRunning = true;
    while (m_pMainWnd != nullptr) {
        MSG msg;
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code (PostQuitMessage(3) makes
        // it 3), and -1 on an error, when msg holds nothing to dispatch.
        if (got == 0 || got == -1) {
            m_nExitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bRunning = false;
    return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    if (ProcessMessageFilter(MSGF_DIALOGBOX, pMsg))
        return TRUE;
    HWND hMain = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    return hMain != nullptr ? CWnd::WalkPreTranslateTree(hMain, pMsg) : FALSE;
}

BOOL CWinApp::ProcessMessageFilter(int code, MSG* lpMsg) {
    if (code != MSGF_DIALOGBOX || lpMsg == nullptr)
        return FALSE;
    bool helpKey = lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1 && !IsKeyDown(VK_SHIFT) &&
                   !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
    if (!helpKey)
        return FALSE;
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd == nullptr || !::IsWindow(pMainWnd->m_hWnd))
        return FALSE;
    // Sent, not posted, so the help command has been handled before the key counts as used.
    pMainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return LoadIcon(MAKEINTRESOURCEW(static_cast<int>(nIDResource)));
}

HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const {
    // m_hInstance is null until InitApplication has run; the executable's module serves until
    // then.
    HINSTANCE instance = m_hInstance != nullptr ? m_hInstance : ::GetModuleHandleW(nullptr);
    return ::LoadIconW(instance, lpszResourceName);
}

std::wstring CWinApp::HelpText() const {
    std::wstring product = m_strHelpName;
    std::wstring version;
    if (const platform::VersionInfo* info = platform::FindVersionInfo()) {
        if (product.empty())
            product = info->Value(L"ProductName");
        // The fixed part's numbers, with dots: the version strings are free text.
        const WORD* v = info->fileVersion;
        version = std::to_wstring(v[0]) + L"." + std::to_wstring(v[1]) + L"." + std::to_wstring(v[2]) + L"." +
                  std::to_wstring(v[3]);
    }
    if (product.empty())
        product = m_pszAppName != nullptr ? m_pszAppName : ProgramName();
    std::wstring text = product;
    if (!version.empty())
        text += L"\nVersion " + version;
    if (!m_strHelpUsage.empty())
        text += L"\n\n" + m_strHelpUsage;
    return text;
}

void CWinApp::OnHelp() {
    std::wstring caption = !m_strHelpName.empty() ? m_strHelpName
                           : m_pszAppName != nullptr ? std::wstring(m_pszAppName)
                                                     : ProgramName();
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    ::MessageBoxW(owner, HelpText().c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::optional<int> CWinApp::RunCommandLine(int, char**) { return std::nullopt; }
