// CDialog: a dialog built from a registered template. DoModal runs the framework's own
// modal loop over a dialog created modeless, so that every message passes the
// framework's pre-translation (F1 help, the dialog manager's keys) first.
#pragma once

#include "platform/framework/Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A window that outlives its object keeps only the dialog manager's processing.
    ~CDialog() override;

    // Common controls, the window from the template, the modal loop until EndDialog,
    // then the window is destroyed. The result given to EndDialog; -1 when the template
    // is missing or the window cannot be created.
    virtual INT_PTR DoModal();
    // A modeless dialog from the template; FALSE when it cannot be created.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // WM_INITDIALOG: runs the data exchange into the controls (UpdateData(FALSE)), so
    // that DDX_Control has attached the control objects when it returns. TRUE: the
    // dialog manager gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // The command IDOK: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // The command IDCANCEL (Cancel, Escape, the close box): EndDialog(IDCANCEL).
    virtual void OnCancel();
    // Ends the modal loop with `nResult`; the window lives until DoModal destroys it.
    void EndDialog(int nResult);

    // The dialog manager's keys and mouse messages for this dialog and its controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    INT_PTR m_nModalResult = -1;

    friend INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    HWND CreateFromTemplate(HWND hParent);
    HWND ModalParent() const;
    void RunModalLoop();
    BOOL PreTranslateModalMessage(MSG* pMsg);

    bool m_bEndModal = false;
};

// The dialog procedure the framework gives the dialog manager. It binds the window to
// the object being created at the first message it sees and subclasses it; from then on
// the framework's window procedure gets every message first, and this one declines.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
