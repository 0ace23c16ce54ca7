/*
 * Attaches a dialog's control objects to their windows by control id, in either direction of the
 * exchange.
 */
#include "platform/framework/DataExchange.h"

#include "platform/framework/Wnd.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    return m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Later exchanges, such as the one from OnOK, stop here instead of subclassing twice.
    if (rControl.m_hWnd != nullptr)
        return;
    if (HWND hControl = pDX->PrepareCtrl(nIDC))
        rControl.SubclassWindow(hControl);
}
