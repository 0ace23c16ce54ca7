/*
 * Keeps the windows in one handle table and answers parent, owner, sibling, visibility and
 * rectangle queries from it. Windows refer to each other by handle, so each step up a parent chain
 * is a fresh Find, and a handle that finds no window ends the walk. Top-level windows are listed
 * apart in TopLevel(), which Insert and Erase leave untouched: whoever adds or removes a window
 * updates that list.
 */
#include "platform/core/HandleKinds.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Rect.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

HandleTable<Window>& Table() {
    static HandleTable<Window> table(kWindowHandles, kWindowQuota);
    return table;
}

}  // namespace

HWND ToHwnd(HandleValue value) { return ToHandle<HWND>(value); }

Window* Find(HWND hwnd) { return Table().Find(FromHandle(hwnd)); }

HWND Insert(std::unique_ptr<Window> window) {
    // Taken before the move, which empties window. It is used only once Add has returned a nonzero
    // value, because the handle to store is not known earlier.
    Window* raw = window.get();
    const HandleValue value = Table().Add(std::move(window));
    if (value == 0)
        return nullptr;
    raw->hwnd = ToHwnd(value);
    return raw->hwnd;
}

std::unique_ptr<Window> Erase(HWND hwnd) { return Table().Remove(FromHandle(hwnd)); }

std::vector<HWND>& TopLevel() {
    static std::vector<HWND> windows;
    return windows;
}

// The walk starts at w itself, so one hidden ancestor hides the whole branch below it.
bool IsVisibleTree(const Window& w) {
    for (const Window* p = &w; p; p = Find(p->parent))
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->hwnd : nullptr;
}

}  // namespace platform::user

using namespace platform::user;

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    // A parent wins over an owner; the owner is returned only where there is no parent.
    return w->parent ? w->parent : w->owner;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    if (!Find(parent))
        return FALSE;
    // Tests ancestors at any depth but not hwnd itself, so a window is not its own child.
    for (Window* w = Find(hwnd); w && w->parent; w = Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = Find(dialog);
    if (!d)
        return nullptr;
    for (HWND child : d->children) {
        Window* c = Find(child);
        if (c && c->id == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->parent ? w->id : 0;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER)
        return w->owner;
    // Without a parent to find, the window is looked up among the top-level ones.
    Window* p = Find(w->parent);
    const std::vector<HWND>& siblings = p ? p->children : TopLevel();
    std::size_t i = 0;
    while (i < siblings.size() && siblings[i] != hwnd)
        ++i;
    // A window missing from its list gets null even for first and last.
    if (i == siblings.size())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return i + 1 < siblings.size() ? siblings[i + 1] : nullptr;
    case GW_HWNDPREV: return i > 0 ? siblings[i - 1] : nullptr;
    default: return nullptr;
    }
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    // A minimised top-level window has an empty client area, as on the platform.
    if (!w->parent && (w->style & WS_MINIMIZE))
        *rect = RECT{};
    else
        *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    // A copy, so that the stored rectangle stays relative to its parent: left 10 inside a parent
    // at left 100 becomes 110.
    RECT r = w->rect;
    for (Window* p = Find(w->parent); p; p = Find(p->parent))
        r = platform::OffsetRectBy(r, p->rect.left, p->rect.top);
    *rect = r;
    return TRUE;
}
