#include "platform/framework/Dialog.h"

#include "platform/framework/WinApp.h"
#include "platform/user/Resources.h"

namespace {

// The dialog whose window is being created, until its first message binds it.
CDialog* g_pCreatingDialog = nullptr;

// Input messages: the ranges of keyboard and mouse messages.
constexpr UINT kFirstKeyMessage = 0x0100;
constexpr UINT kLastKeyMessage = 0x0109;
constexpr UINT kFirstMouseMessage = 0x0200;
constexpr UINT kLastMouseMessage = 0x020E;

bool IsInputMessage(UINT message) {
    return (message >= kFirstKeyMessage && message <= kLastKeyMessage) ||
           (message >= kFirstMouseMessage && message <= kLastMouseMessage);
}

bool IsSelfOrDescendant(HWND ancestor, HWND hWnd) {
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (hWnd == ancestor)
            return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hWnd) != nullptr)
        return FALSE;  // the framework's window procedure has had this message already
    CDialog* pDlg = g_pCreatingDialog;
    if (pDlg == nullptr || pDlg->m_hWnd != nullptr || !pDlg->SubclassWindow(hWnd))
        return FALSE;
    g_pCreatingDialog = nullptr;
    // This message came in through the dialog manager before the framework's procedure
    // was in place: hand it over now. Default processing happens inside, once.
    LRESULT result = AfxCallWndProc(pDlg, hWnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        return result;
    ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::SetWindowLongPtrW(m_hWnd, DWLP_DLGPROC, 0);
}

HWND CDialog::CreateFromTemplate(HWND hParent) {
    const DialogTemplate* dialogTemplate = platform::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (dialogTemplate == nullptr || m_hWnd != nullptr)
        return nullptr;
    CDialog* outer = g_pCreatingDialog;
    g_pCreatingDialog = this;
    HWND hWnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), dialogTemplate, hParent, &AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    g_pCreatingDialog = outer;
    if (hWnd == nullptr) {
        if (m_hWnd != nullptr && !::IsWindow(m_hWnd))
            UnsubclassWindow();
        return nullptr;
    }
    // A dialog manager that sent nothing during creation still gets the object bound.
    if (m_hWnd == nullptr)
        SubclassWindow(hWnd);
    return hWnd;
}

HWND CDialog::ModalParent() const {
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeHwnd();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && pMainWnd != this && ::IsWindow(pMainWnd->m_hWnd))
        return pMainWnd->m_hWnd;
    return nullptr;
}

INT_PTR CDialog::DoModal() {
    ::InitCommonControls();
    m_nModalResult = -1;
    m_bEndModal = false;
    HWND hParent = ModalParent();
    if (CreateFromTemplate(hParent) == nullptr)
        return -1;

    // The owner takes no input while its modal dialog is up.
    bool parentDisabled = hParent != nullptr && ::IsWindowEnabled(hParent);
    if (parentDisabled)
        ::EnableWindow(hParent, FALSE);
    RunModalLoop();
    if (parentDisabled)
        ::EnableWindow(hParent, TRUE);

    if (m_hWnd != nullptr) {
        HWND hWnd = m_hWnd;
        DestroyWindow();
        if (m_hWnd == hWnd)  // no WM_NCDESTROY came through: let go of the handle anyway
            UnsubclassWindow();
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    ::InitCommonControls();  // the trackbar's class
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr) != nullptr;
}

void CDialog::RunModalLoop() {
    if (!m_bEndModal && m_hWnd != nullptr && !::IsWindowVisible(m_hWnd))
        ShowWindow(SW_SHOWNORMAL);
    while (!m_bEndModal && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        // Also ended by a direct call of the platform's EndDialog on the window.
        if (INT_PTR result = -1; platform::IsDialogEnded(m_hWnd, &result)) {
            m_nModalResult = result;
            break;
        }
        MSG msg;
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends the dialog and is left for the loop outside.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            break;
        }
        if (got == -1)
            break;
        if (!PreTranslateModalMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

BOOL CDialog::PreTranslateModalMessage(MSG* pMsg) {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->ProcessMessageFilter(MSGF_DIALOGBOX, pMsg))
        return TRUE;
    return CWnd::WalkPreTranslateTree(m_hWnd, pMsg);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_hWnd == nullptr || !IsInputMessage(pMsg->message) || !IsSelfOrDescendant(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEndModal = true;
    ::EndDialog(m_hWnd, nResult);
}
