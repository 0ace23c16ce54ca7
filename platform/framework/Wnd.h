// CWnd: a C++ object bound to a window handle. A window the framework created or
// subclassed sends its messages through the object's message map; what no entry
// handles goes to the window procedure the window had before (default processing).
#pragma once

#include <string>

#include "platform/framework/CmdTarget.h"
#include "platform/user/User.h"

class CDC;
class CDataExchange;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // A window still attached is detached first (it no longer reaches this object),
    // then destroyed, as the framework's objects own their windows.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // --- Handle map -----------------------------------------------------------------
    // The object attached to `hWnd`, or else a temporary object that lives as long as
    // the window does (not to be stored beyond that). Null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Only an attached object; null otherwise.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // FALSE when this object already has a window or the window already has an object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches and puts the framework's window procedure in front of the window's own,
    // which then does the default processing.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- Window operations ------------------------------------------------------------
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;
    int GetDlgCtrlID() const;
    void GetClientRect(RECT* lpRect) const;
    void GetWindowRect(RECT* lpRect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // WM_SETICON with ICON_BIG (bBigIcon) or ICON_SMALL; returns the previous icon.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void SetWindowText(LPCWSTR lpszString);
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(std::wstring& rString) const;
    int GetWindowTextLength() const;
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    virtual BOOL DestroyWindow();

    // --- Device contexts ----------------------------------------------------------------
    // The object is the framework's: give it back with ReleaseDC, or EndPaint for the
    // one BeginPaint returned. Never null; on failure its m_hDC is null.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(PAINTSTRUCT* lpPaint);
    void EndPaint(PAINTSTRUCT* lpPaint);

    // --- Data exchange ----------------------------------------------------------------
    // Runs DoDataExchange; bSaveAndValidate: from the controls into the object.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // --- Messages ---------------------------------------------------------------------
    // TRUE when the message was taken care of and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to PreTranslateMessage of each attached window from its
    // target up to `hWndStop`.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Default processing of the message being handled.
    LRESULT Default();

    // Default handlers that a map entry of a derived class may call.
    void OnPaint();
    void OnDestroy();
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);

protected:
    // Every message of an attached window: the map, else default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when a map entry (or OnCommand) handled the message; *pResult its result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: this window's map chain, then, for the application's main window,
    // the application object's map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The window procedure the window had before it was subclassed.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window's last message (WM_NCDESTROY), once the object is detached.
    virtual void PostNcDestroy();

    WNDPROC m_pfnSuper = nullptr;

    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void OnNcDestroyed();
};

// The framework's window procedure, put in place by SubclassWindow.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers one message to the object and keeps it as the current message for Default().
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
