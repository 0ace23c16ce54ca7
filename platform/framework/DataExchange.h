// Data exchange between a dialog's controls and its members, run by UpdateData.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged

    // The handle of the dialog's control `nIDC`, or null when there is none.
    HWND PrepareCtrl(int nIDC);
};

// Attaches `rControl`, when no window is attached to it yet, to the dialog's control of
// id `nIDC` by subclassing it, so that the control's messages reach the object. An
// object already attached is left alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
