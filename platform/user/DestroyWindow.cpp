/*
 * Takes down a window together with the windows it owns and its children. DestroyWindow handles
 * the owned windows, hides the window and moves the focus away while the tree still exists;
 * DestroyTree then sends the messages and releases what belongs to each window. Messages run
 * program code that may destroy windows, so handles are looked up again after them.
 */
#include <algorithm>

#include "platform/user/Focus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Painting.h"
#include "platform/user/Timers.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

// WM_DESTROY reaches a window before its children; WM_NCDESTROY after them.
void DestroyTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w)
        return;
    // Set before WM_DESTROY, so a handler that calls DestroyWindow on the same window gets FALSE
    // instead of starting again.
    w->destroying = true;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    // A copy, because each child removes itself from this list as it goes.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        DestroyTree(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;

    RemoveTimersOf(hwnd);
    DropMessagesOf(hwnd);
    ReleaseLeftoverDcs(*w);
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->DestroyNativeWindow(hwnd);
    std::vector<HWND>& siblings = w->parent ? Find(w->parent)->children : TopLevel();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    // Comes last, since the steps above still need the record and its parent link.
    Erase(hwnd);
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Windows it owns go first, as on the platform.
    std::vector<HWND> owned;
    // Gathered first, because destroying a window changes the list being walked.
    for (HWND top : TopLevel())
        if (Window* t = Find(top); t && t->owner == hwnd)
            owned.push_back(top);
    for (HWND o : owned)
        DestroyWindow(o);

    w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    if (w->style & WS_VISIBLE)
        ShowWindow(hwnd, SW_HIDE);
    LeaveDestroyedTree(hwnd);
    DestroyTree(hwnd);
    return TRUE;
}

namespace platform {

void ResetWindows() {
    std::vector<HWND> tops = user::TopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        DestroyWindow(*it);
    // Cleared after the windows, whose handlers may still have posted messages or set timers.
    user::ClearQueue();
    user::ClearTimers();
    user::ResetFocus();
}

}  // namespace platform
