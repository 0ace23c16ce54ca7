/*
 * Binds CWnd objects to window handles and routes the windows' messages to them. AfxWndProc looks
 * the handle up in the permanent map and AfxCallWndProc records the message and calls WindowProc,
 * which tries the message map or OnCommand and falls back to DefWindowProc. SubclassWindow must
 * have attached the object and installed AfxWndProc for this path to work. The recorded message is
 * shared by all windows and lets a handler ask for default processing through Default.
 * WM_NCDESTROY ends the binding, after its own processing is done.
 */
#include "platform/framework/Wnd.h"

#include <unordered_map>
#include <vector>

#include "platform/framework/DC.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/TemporaryObjects.h"
#include "platform/framework/WinApp.h"

namespace {

// Holds attached objects only and does not own them; Attach and Detach keep it in step with
// m_hWnd.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The message being handled, for Default(). Nested sends save and restore it.
MSG& CurrentMessage() {
    static MSG current;
    return current;
}

LONG_PTR FrameworkProcValue() { return reinterpret_cast<LONG_PTR>(&AfxWndProc); }

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may send further messages that come through here again. Without the restore at the
    // end, Default() called after such a send would process the inner message instead of the outer
    // one.
    MSG saved = CurrentMessage();
    CurrentMessage() = MSG{hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // Done after WindowProc, because default processing of this last message still needs m_hWnd
    // and m_pfnSuper.
    if (message == WM_NCDESTROY && pWnd->m_hWnd == hWnd)
        pWnd->OnNcDestroyed();
    // A PostNcDestroy override may have deleted the object by now, so only locals and the shared
    // message are used from here on.
    CurrentMessage() = saved;
    return result;
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

CWnd::~CWnd() {
    // Needed here because the window is detached before it is destroyed: its WM_NCDESTROY no
    // longer finds this object, so OnNcDestroyed does not clear the pointer.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (m_hWnd == nullptr)
        return;
    // Detaching sets m_hWnd to null, so the handle is kept for DestroyWindow.
    HWND hWnd = m_hWnd;
    if (m_pfnSuper != nullptr)
        UnsubclassWindow();
    else
        Detach();
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

// --- Handle map -----------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it != PermanentMap().end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    return platform::framework::TemporaryWnd(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew) {
    // Only permanent objects are checked. A temporary object for the same window does not prevent
    // attaching, and FromHandle returns the attached object from then on.
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    PermanentMap()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attached before the procedure is swapped, since AfxWndProc passes messages for a handle
    // without an object straight to DefWindowProcW, past the control's own procedure.
    if (!Attach(hWnd))
        return FALSE;
    LONG_PTR old = ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, FrameworkProcValue());
    if (old == 0) {
        Detach();
        return FALSE;
    }
    // If the framework's procedure was already in place, m_pfnSuper stays null. Storing it would
    // make DefWindowProc call AfxWndProc, which comes back to this object's DefWindowProc without
    // end.
    if (old != FrameworkProcValue())
        m_pfnSuper = reinterpret_cast<WNDPROC>(old);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr)
        return FALSE;
    HWND hControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hControl != nullptr ? SubclassWindow(hControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure is put back only while the framework's is the current one. If other code
    // has subclassed the window since, its procedure stays installed.
    if (m_hWnd != nullptr && m_pfnSuper != nullptr &&
        ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == FrameworkProcValue())
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- Window operations ------------------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::GetClientRect(RECT* lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(RECT* lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(std::wstring& rString) const {
    // One more than the length, for the terminating null: a text of 5 characters needs 6. The
    // count actually copied, not this size, sets the string's length, and 0 gives an empty string.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1, L'\0');
    int n = ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    rString.assign(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE; }

// --- Device contexts ----------------------------------------------------------------------

CDC* CWnd::GetDC() { return platform::framework::NewTemporaryDC(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) {
    if (pDC == nullptr)
        return 0;
    // The handle is released first, because ReleaseTemporaryDC deletes the object that holds it.
    int released = pDC->m_hDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
    platform::framework::ReleaseTemporaryDC(pDC);
    return released;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint) { return platform::framework::NewTemporaryDC(::BeginPaint(m_hWnd, lpPaint)); }

void CWnd::EndPaint(PAINTSTRUCT* lpPaint) {
    ::EndPaint(m_hWnd, lpPaint);
    // A null handle would match a temporary object left by a GetDC or BeginPaint that failed, and
    // delete it under its holder.
    if (lpPaint->hdc != nullptr) {
        if (CDC* pDC = platform::framework::FindTemporaryDC(lpPaint->hdc))
            platform::framework::ReleaseTemporaryDC(pDC);
    }
}

// --- Data exchange ------------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// --- Messages -----------------------------------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // Temporary objects are not asked. A message without a window skips the loop and gives FALSE;
    // hWndStop itself is still offered the message, as the check for it comes last.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd); pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::Default() {
    const MSG& current = CurrentMessage();
    // Goes to DefWindowProc and not WindowProc, which would find the same map entry again and
    // recurse. The parameters are those the message arrived with, so this is meaningful only while
    // a message is being handled.
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_COMMAND is looked up by control ID and notification code in OnCommand, not by message
    // number. When nobody handles it, FALSE lets WindowProc go on to default processing.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    *pResult = entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    // An accelerator for command 100 arrives as wParam 0x00010064 with lParam 0: the ID is 100 and
    // the code 1, which becomes CN_COMMAND. A control's notification carries its handle in lParam
    // and keeps its code.
    int nCode = HIWORD(wParam);
    // Menus (0) and accelerators (1) send no control handle: both are commands.
    if (lParam == 0 && (nCode == 0 || nCode == 1))
        nCode = static_cast<int>(CN_COMMAND);
    if (OnCmdMsg(nID, nCode))
        return TRUE;
    // Commands the main window leaves unhandled get their last chance at the application.
    CWinApp* app = AfxGetApp();
    // Control notifications stop at the window; only commands go on to the application, and only
    // from the main window.
    if (nCode == static_cast<int>(CN_COMMAND) && app != nullptr && app->m_pMainWnd == this)
        return app->OnCmdMsg(nID, nCode);
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // m_pfnSuper is null for a window that was attached without subclassing, or whose procedure
    // was already the framework's.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroyed() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // The application's own loop ends with its main window.
        if (app->IsRunning())
            ::PostQuitMessage(0);
    }
    // Also clears m_hWnd, so a later ~CWnd does not try to destroy a window that is gone.
    // PostNcDestroy comes last because an override may delete the object.
    UnsubclassWindow();
    PostNcDestroy();
}
