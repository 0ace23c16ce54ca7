// Objects the framework makes on the fly for handles no object is attached to: CWnd
// objects for FromHandle, CDC objects for GetDC and BeginPaint. Internal to the framework.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;
class CDC;

namespace platform::framework {

// A temporary object for a window no object is attached to. It lives until the window
// is gone (pruned whenever another temporary is made) or until ClearTemporaryObjects.
CWnd* TemporaryWnd(HWND hWnd);

// A DC object the caller gives back with ReleaseTemporaryDC.
CDC* NewTemporaryDC(HDC hDC);
// Deletes the object if it is a temporary one; FALSE otherwise.
bool ReleaseTemporaryDC(CDC* pDC);
// The temporary object that wraps `hDC`, or null.
CDC* FindTemporaryDC(HDC hDC);

// At the end of the entry: nothing made for one run survives into the next.
void ClearTemporaryObjects();

}  // namespace platform::framework
