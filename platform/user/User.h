// The window operations Nimbrel's code and its framework call, under their platform
// names: windows and the window tree, messages, painting, dialogs, timers, icons and
// system metrics. Semantics follow the platform's documented behaviour; where a caller
// breaks a rule (a stale handle), the call fails with the documented failure value.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Integer resource ids travel in a name pointer, as on the platform.
inline LPCWSTR MAKEINTRESOURCEW(int id) {
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// What WM_CREATE carries in lParam.
struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// --- Windows ------------------------------------------------------------------------

// Classes: "Button", "Static", "Edit", "msctls_trackbar32", the dialog class "#32770",
// and classes registered with RegisterClassW.
struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
};
WORD RegisterClassW(const WNDCLASSW* wc);

// Positions and sizes in pixels; for a child, relative to the parent's client area.
// `menuOrId` carries the control id for a child window.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
// Children first; each gets WM_DESTROY (parent before children, as the platform does)
// and then WM_NCDESTROY; its timers and pending messages go with it.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity);
int GetWindowTextLengthW(HWND hwnd);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
BOOL IsChild(HWND parent, HWND hwnd);  // any descendant
HWND GetWindow(HWND hwnd, UINT relation);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
// High bit set while the key is down, as of the message last taken from the queue
// (VK_SHIFT, VK_CONTROL, VK_MENU; the backend reports them with each key).
short GetKeyState(int vk);

// --- Messages -----------------------------------------------------------------------

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits (through the backend) until a message is there. FALSE on WM_QUIT, and also when
// the loop would wait forever (no input can come and no timer is set): that is reported
// as a contract break, so that a stuck test ends instead of hanging.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog manager: Enter, Escape, Tab and Shift+Tab for the dialog of `dialog`.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

// --- Painting -----------------------------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);  // validates the update region
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Sends WM_PAINT at once when the update region is not empty; otherwise nothing.
BOOL UpdateWindow(HWND hwnd);
// A DC on the window's own surface, client coordinates from its top left.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
int GetSystemMetrics(int index);  // SM_CXICON and SM_CYICON: 32, SM_CXSMICON and SM_CYSMICON: 16
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// --- Timers -------------------------------------------------------------------------

// A timer of the same window and id is replaced and starts its period anew. WM_TIMER is
// made only when no other message waits, at most one pending per timer; the procedure
// (or the window, without one) gets the tick count read when the message is dispatched.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- Dialogs ------------------------------------------------------------------------

struct DialogTemplate;  // platform/user/DialogTemplate.h

// Creates the dialog and its controls from the template, sends WM_SETFONT to each
// control, then WM_INITDIALOG; focus to the first tab stop when that returns TRUE.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam);
// Marks the dialog ended and hides it; the modal loop that runs it destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MapDialogRect(HWND dialog, RECT* rect);
// A modal box with the text and an OK button; OK, Enter and Escape close it. Only MB_OK
// is provided: it returns IDOK (0 when it cannot be created).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);
// This platform's own: what a screen reader says of a window that has no text to show, such
// as a drawing area. Null leaves that part as it is; the description may change while the
// window lives, and a screen reader hears of each change.
BOOL SetAccessibleText(HWND hwnd, LPCWSTR name, LPCWSTR description);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The previous or next visible, enabled control of `control`'s WS_GROUP group, wrapping
// inside the group; `control` itself when it is alone; null when it is no dialog control.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// --- Common controls, resources, icons -----------------------------------------------

BOOL InitCommonControls();
HINSTANCE GetModuleHandleW(LPCWSTR name);
// Icons from the program's resources (platform/user/Resources.h), in the large size.
// The handle is shared: every load of a group gives the same one, and it is never freed.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);  // shared icons stay; TRUE for a live one

namespace platform {

struct IconGroup;  // platform/user/Resources.h

// The result given to EndDialog, once it was called; for modal loops of the framework.
BOOL IsDialogEnded(HWND dialog, INT_PTR* result);
// The resource group of an icon handle, or null.
const IconGroup* IconGroupOf(HICON icon);
// Whether SetTimer set a timer with this window and id that has not been killed.
bool IsTimerSet(HWND hwnd, UINT_PTR id);
// Destroys every window, empties the message queue and drops a pending WM_QUIT, so that
// each test starts from nothing.
void ResetWindows();

}  // namespace platform
