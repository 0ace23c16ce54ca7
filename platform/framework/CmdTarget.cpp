/*
 * Looks up handlers in the message-map tables and runs them for commands. The search starts at the
 * table the virtual GetMessageMap returns, the most derived one, and follows pfnGetBaseMap to the
 * root map here, whose null base ends the walk.
 */
#include "platform/framework/CmdTarget.h"

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT nMessage, UINT nCode,
                                            UINT nID) {
    for (const AFX_MSGMAP_ENTRY* e = entries; e->pfn != nullptr; ++e) {
        if (e->nMessage != nMessage)
            continue;
        // Code and id play no part for other messages, whose entries hold zeros there; the first
        // match wins.
        if (nMessage != WM_COMMAND)
            return e;
        if (e->nCode == nCode && e->nID <= nID && nID <= e->nLastID)
            return e;
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map->lpEntries, nMessage, nCode, nID))
            return e;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (e == nullptr)
        return FALSE;
    // TRUE below means a handler was found; its own result is dropped.
    e->pfn(this, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0);
    return TRUE;
}
