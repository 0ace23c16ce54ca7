/*
 * Keeps the process's table of window classes and finds entries by name or by atom. The table is
 * built on first use with the built-in controls and the dialog class; the trackbar joins only when
 * asked for, and RegisterClassW adds the program's own. Entries are added at the end and not
 * removed here, so a pointer from FindClass stays good while the table lives.
 */
#include "platform/user/WindowClass.h"

#include <cwctype>
#include <deque>

namespace platform::user {
namespace {

constexpr WORD kFirstAtom = 0xC000;

struct Registry {
    std::deque<WindowClass> classes;  // a deque keeps pointers stable as it grows
    bool trackbar = false;
    Registry() {
        Add(L"Button", ButtonProc, NativeKind::Button, true);
        Add(L"Static", StaticProc, NativeKind::Static, false);
        Add(L"Edit", EditProc, NativeKind::Edit, true);
        Add(kDialogClassName, DefDlgProcW, NativeKind::Dialog, false);
    }
    WORD Add(const std::wstring& name, WNDPROC proc, NativeKind kind, bool overlay, int extra = 0) {
        WindowClass c;
        c.name = name;
        // The atom is the entry's position added to the first atom: Button gets 0xC000, Static
        // 0xC001, Edit 0xC002, the dialog class 0xC003. Removing or reordering entries would make
        // atoms collide or change.
        c.atom = WORD(kFirstAtom + classes.size());
        c.proc = proc;
        c.kind = kind;
        c.overlay = overlay;
        c.windowExtra = extra;
        classes.push_back(std::move(c));
        return classes.back().atom;
    }
};

Registry& Classes() {
    static Registry registry;
    return registry;
}

bool SameName(const std::wstring& a, const wchar_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towlower(std::wint_t(a[i])) != std::towlower(std::wint_t(b[i])))
            return false;
    // Both must end together: "Edit" against "Edits" stops at 4 with 's' left over, so they
    // differ.
    return i == a.size() && b[i] == 0;
}

}  // namespace

const WindowClass* FindClass(LPCWSTR nameOrAtom) {
    if (!nameOrAtom)
        return nullptr;
    for (const WindowClass& c : Classes().classes) {
        // An atom travels in the pointer value itself, so it is compared as a number and must not
        // be read as a string.
        if (IS_INTRESOURCE(nameOrAtom) ? c.atom == WORD(reinterpret_cast<std::uintptr_t>(nameOrAtom))
                                       : SameName(c.name, nameOrAtom))
            return &c;
    }
    return nullptr;
}

void RegisterTrackbarClass() {
    Registry& r = Classes();
    if (!r.trackbar) {
        r.trackbar = true;
        r.Add(L"msctls_trackbar32", TrackbarProc, NativeKind::Trackbar, true);
    }
}

}  // namespace platform::user

WORD RegisterClassW(const WNDCLASSW* wc) {
    using namespace platform::user;
    // An atom is refused as a new name, and so is a name already taken, even in different case.
    // Each refusal returns 0, which no class has as its atom.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
        FindClass(wc->lpszClassName))
        return 0;
    return Classes().Add(wc->lpszClassName, wc->lpfnWndProc, platform::NativeKind::Custom, false, wc->cbWndExtra);
}
