// Message maps: a static table per class that binds a message (or a command id and
// notification code) to a handler, chained to the base class's table. Lookup walks the
// chain from the most derived class, so a derived class's entry wins over its base's.
//
// Each entry holds a small thunk, written by the entry macro as a captureless lambda,
// that casts the target to the class whose map holds the entry and calls the member
// with its own signature. A handler with the wrong signature fails to compile.
//
// Usage, in the class:        DECLARE_MESSAGE_MAP()
// and in its source file:     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//                                 ON_WM_PAINT()
//                                 ON_EN_CHANGE(IDC_EDIT, &CMyDlg::OnChangeEdit)
//                                 ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
//                             END_MESSAGE_MAP()
// Member handlers are named with their class: &CMyDlg::OnChangeEdit.
#pragma once

#include "platform/core/WinTypes.h"

class CCmdTarget;

// The thunk: receives the target and the message's parameters, returns the result.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_xxx; 0 ends the table
    UINT nCode;     // notification code of a WM_COMMAND entry (CN_COMMAND for a command)
    UINT nID;       // first command or control id of a WM_COMMAND entry
    UINT nLastID;   // last id of the range (equal to nID for one id)
    AFX_PMSG pfn;   // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The notification code of a command from a menu, an accelerator or a button click.
constexpr UINT CN_COMMAND = 0;

// Finds the entry of one table for a window message (nMessage != WM_COMMAND) or a
// command (nMessage == WM_COMMAND, with its code and id). Null when there is none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT nMessage, UINT nCode,
                                            UINT nID);

#define DECLARE_MESSAGE_MAP()                               \
protected:                                                  \
    static const AFX_MSGMAP* GetThisMessageMap();           \
    virtual const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }      \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                      \
        using ThisClass [[maybe_unused]] = theClass;                                       \
        using TheBaseClass = baseClass;                                                    \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                       \
            {0, 0, 0, 0, nullptr}                                               \
        };                                                                      \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &entries[0]};                     \
        return &messageMap;                                                     \
    }

// --- Entries --------------------------------------------------------------------------

// A window message handled by LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                 \
    {static_cast<UINT>(message), 0, 0, 0,                                              \
     [](CCmdTarget* target_, WPARAM wParam_, LPARAM lParam_) -> LRESULT {              \
         return (static_cast<ThisClass*>(target_)->*(memberFxn))(wParam_, lParam_);    \
     }},

// WM_COMMAND from a menu, accelerator or button (code 0): void memberFxn().
#define ON_COMMAND(id, memberFxn)                                            \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),   \
     [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT {                    \
         (static_cast<ThisClass*>(target_)->*(memberFxn))();                 \
         return 0;                                                           \
     }},

// WM_COMMAND with the notification `wNotifyCode` from control `id`: void memberFxn().
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                           \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
     [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT {                                \
         (static_cast<ThisClass*>(target_)->*(memberFxn))();                             \
         return 0;                                                                       \
     }},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

// void OnPaint()
#define ON_WM_PAINT()                                         \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target_)->OnPaint();         \
         return 0;                                            \
     }},

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                           \
    {WM_QUERYDRAGICON, 0, 0, 0, [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT {   \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(target_)->OnQueryDragIcon()); \
     }},

// void OnDestroy()
#define ON_WM_DESTROY()                                         \
    {WM_DESTROY, 0, 0, 0, [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target_)->OnDestroy();         \
         return 0;                                              \
     }},

// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER()                                                               \
    {WM_TIMER, 0, 0, 0, [](CCmdTarget* target_, WPARAM wParam_, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target_)->OnTimer(static_cast<UINT_PTR>(wParam_)); \
         return 0;                                                                  \
     }},

// void OnClose()
#define ON_WM_CLOSE()                                         \
    {WM_CLOSE, 0, 0, 0, [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target_)->OnClose();         \
         return 0;                                            \
     }},
