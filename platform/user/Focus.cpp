/*
 * Holds the program's focus, active window and key modifiers, and moves the focus by two routes.
 * SetFocus tells the backend and sends the notifications at once; FocusFromUser follows a move
 * that has already happened natively, so it leaves the backend alone and posts them. Both record
 * the new state and restyle the default button before notifying. Stored handles can outlive their
 * windows, so Live filters them before they are given out.
 */
#include "platform/user/Focus.h"

#include "platform/user/DefaultButton.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace platform::user {
namespace {

struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    KeyModifiers modifiers;
};

FocusState& State() {
    static FocusState state;
    return state;
}

HWND Live(HWND hwnd) { return Find(hwnd) ? hwnd : nullptr; }

// The top-level window of the new focus becomes active; a dialog remembers the control.
void Remember(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    State().active = top;
    Window* t = Find(top);
    // Focus on the dialog itself is not recorded, so the control remembered earlier is still there
    // for the dialog to return to.
    if (t && t->dialog && top != hwnd)
        t->dialog->lastFocus = hwnd;
}

bool InTree(HWND root, HWND hwnd) { return hwnd && (hwnd == root || IsChild(root, hwnd)); }

}  // namespace

void LeaveDestroyedTree(HWND root) {
    Window* w = Find(root);
    // A disabled owner cannot inherit, so the focus and activation then go to nothing.
    HWND heir = w && w->owner && IsWindowEnabled(w->owner) ? w->owner : nullptr;
    if (InTree(root, Live(State().focus)))
        SetFocus(heir);
    // SetFocus activates the heir's top-level window itself. This covers a null heir, where
    // SetFocus leaves the active window as it was, and a tree that was active without holding the
    // focus.
    if (InTree(root, Live(State().active)))
        State().active = heir ? TopLevelOf(heir) : nullptr;
}

void FocusFromUser(HWND hwnd) {
    if (!Find(hwnd))
        return;
    HWND old = Live(State().focus);
    if (old == hwnd)
        return;
    State().focus = hwnd;
    Remember(hwnd);
    DefaultFollowsFocus(hwnd);
    if (old)
        Post(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    Post(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void SetActive(HWND topLevel) {
    if (Find(topLevel))
        State().active = topLevel;
}

void SetKeyModifiers(const KeyModifiers& modifiers) { State().modifiers = modifiers; }

void ResetFocus() { State() = FocusState{}; }

}  // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND hwnd) {
    if (hwnd && !Find(hwnd))
        return nullptr;
    HWND old = Live(State().focus);
    if (hwnd == old)
        return old;
    // Recorded before the backend is told, so if the native move is reported back through
    // FocusFromUser, it finds the same window and does nothing.
    State().focus = hwnd;
    if (hwnd) {
        Remember(hwnd);
        DefaultFollowsFocus(hwnd);
    }
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->SetFocus(hwnd);
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have destroyed this window or moved the focus on; WM_SETFOCUS
    // would then be out of date.
    if (hwnd && Find(hwnd) && State().focus == hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return Live(State().focus); }

HWND GetActiveWindow() { return Live(State().active); }

short GetKeyState(int vk) {
    const platform::KeyModifiers& m = State().modifiers;
    bool down = false;
    switch (vk) {
    case int(VK_SHIFT): down = m.shift; break;
    case int(VK_CONTROL): down = m.control; break;
    case int(VK_MENU): down = m.alt; break;
    default: break;
    }
    // -32768 has just the top bit set, which is why callers test for a value below 0. The toggle
    // bit is not reported, and keys other than these three read as up.
    return down ? short(-32768) : short(0);
}
