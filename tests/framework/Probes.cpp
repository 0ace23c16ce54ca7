/*
 * Records the order in which framework calls reach a test application, its dialogs and an edit
 * control. Handlers found through the message maps and virtual overrides append to one shared
 * list, and those that replace framework behaviour usually pass the call on to the base class as
 * well. Tests then compare the list with the sequence they expect. The list and the application
 * object live until the program ends, so they must be reset between tests, and the template must
 * be registered before a dialog is created from it.
 */
#include "Probes.h"

#include "platform/user/DialogTemplate.h"
#include "platform/user/Resources.h"

namespace probes {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Note(const std::string& entry) { Journal().push_back(entry); }

void RegisterTemplates() {
    // Static because only its address is registered, so it must outlive this function.
    static const DialogTemplate kTemplate = [] {
        DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        t.cx = 200;
        t.cy = 100;
        t.caption = L"framework probe";
        t.typeface = L"MS Sans Serif";
        const DWORD child = WS_CHILD | WS_VISIBLE;
        // The order of the items is also the tab order. The edit and slider ids must match those
        // DoDataExchange binds.
        t.items = {
            {{0, 0, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 7, 50, 14}, IDOK, L"Button", L"OK"},
            {{0, 0, child | WS_TABSTOP, 140, 25, 50, 14}, IDCANCEL, L"Button", L"Cancel"},
            {{0, 0, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 60, 14}, kEditId, L"Edit", L""},
            {{0, 0, child | WS_GROUP, 7, 45, 120, 50}, kStageId, L"Static", L""},
            {{0, 0, child | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 7, 25, 60, 15}, kSliderId, L"msctls_trackbar32",
             L""},
        };
        return t;
    }();
    platform::RegisterDialogTemplate(static_cast<int>(kDialogId), 0x0409, &kTemplate);
}

// --- Application -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProbeApp, CWinApp)
    ON_COMMAND(ID_HELP, &CProbeApp::OnHelpCommand)
END_MESSAGE_MAP()

BOOL CProbeApp::InitInstance() {
    Note("InitInstance");
    return initInstance ? initInstance() : FALSE;
}

int CProbeApp::Run() {
    runCalled = true;
    return CWinApp::Run();
}

void CProbeApp::OnHelpCommand() {
    Note("app help");
    // Returns only once the help box is closed, so the two notes enclose its whole life.
    CWinApp::OnHelp();
    Note("help closed");
}

CProbeApp& App() {
    static CProbeApp app;
    return app;
}

// --- Controls ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProbeEdit, CEdit)
    ON_MESSAGE(WM_SETTEXT, &CProbeEdit::OnSetText)
END_MESSAGE_MAP()

LRESULT CProbeEdit::OnSetText(WPARAM, LPARAM) {
    Note("edit WM_SETTEXT");
    // Passes the current message on to the control; without it the edit box would never get its
    // text.
    return Default();
}

// --- Dialogs ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBaseProbeDlg, CDialog)
    ON_COMMAND(kSharedCommand, &CBaseProbeDlg::OnShared)
    ON_COMMAND(kBaseOnlyCommand, &CBaseProbeDlg::OnBaseOnly)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CProbeDlg, CBaseProbeDlg)
    ON_COMMAND(kSharedCommand, &CProbeDlg::OnShared)
    ON_EN_CHANGE(kEditId, &CProbeDlg::OnChangeEdit)
    ON_WM_DESTROY()
    ON_MESSAGE(kProbeMessage, &CProbeDlg::OnProbeMessage)
END_MESSAGE_MAP()

void CProbeDlg::DoDataExchange(CDataExchange* pDX) {
    CBaseProbeDlg::DoDataExchange(pDX);
    // Runs on every exchange in either direction; the first one attaches the objects, later ones
    // leave them as they are.
    DDX_Control(pDX, kSliderId, m_slider);
    DDX_Control(pDX, kEditId, m_edit);
    Note(pDX->m_bSaveAndValidate ? "exchange save" : "exchange load");
}

BOOL CProbeDlg::OnInitDialog() {
    // The base call runs the first exchange, so "exchange load" precedes "OnInitDialog" and
    // afterInit finds the controls attached.
    BOOL result = CBaseProbeDlg::OnInitDialog();
    Note("OnInitDialog");
    if (afterInit)
        afterInit(*this);
    return result;
}

void CProbeDlg::OnOK() {
    Note("OnOK");
    // The base version saves the controls and ends the dialog with IDOK; skipping it keeps the
    // dialog open.
    if (!overrideOk)
        CBaseProbeDlg::OnOK();
}

void CProbeDlg::OnCancel() {
    Note("OnCancel");
    CBaseProbeDlg::OnCancel();
}

void CProbeDlg::OnDestroy() {
    CBaseProbeDlg::OnDestroy();
    Note("OnDestroy");
}

LRESULT CProbeDlg::OnProbeMessage(WPARAM wParam, LPARAM lParam) {
    Note("probe message");
    // The sum proves that both parameters arrive and the result returns: 2 and 3 give 5.
    return static_cast<LRESULT>(wParam) + lParam;
}

}  // namespace probes
