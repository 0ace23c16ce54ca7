// The base of every class that receives messages or commands through a message map.
#pragma once

#include "platform/framework/MessageMap.h"
#include "platform/framework/Object.h"

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;

    // Routes a command (WM_COMMAND's id and notification code) through this object's
    // map chain. TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // The entry for a window message or a command, searched from the most derived
    // class's map to the root; null when no map has one.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();

public:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
