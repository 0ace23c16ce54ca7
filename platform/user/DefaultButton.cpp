/*
 * Moves the default style among the push buttons that are direct children of a dialog. A focus
 * change or a new default id ends in Restyle, which chooses one button or none and runs over the
 * push buttons, so the old default is cleared in the same pass that marks the new one. The choice
 * is worked out afresh from the focus and the dialog's defaultId, not stored.
 */
#include "platform/user/DefaultButton.h"

#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {

// The nearest ancestor of `hwnd` that is a dialog, and the direct child of it that holds `hwnd`.
Window* DialogOf(HWND hwnd, HWND& control) {
    control = hwnd;
    // Climbs one parent at a time, with control trailing one step below: for an edit inside a
    // panel inside a dialog it ends as the panel. A top-level window has no parent, so focus on
    // the dialog itself gives nullptr.
    for (Window* w = Find(hwnd); w && w->parent; w = Find(w->parent)) {
        control = w->hwnd;
        if (Window* p = Find(w->parent); p && p->dialog)
            return p;
    }
    return nullptr;
}

// The push button that is the default while the focus is on `control`.
HWND DefaultFor(HWND dialog, const Window& d, HWND control) {
    if (Window* c = Find(control); c && IsPushButton(*c))
        return control;
    HWND own = d.dialog->defaultId ? GetDlgItem(dialog, d.dialog->defaultId) : nullptr;
    Window* o = Find(own);
    // The id may name no control or one that is not a push button; then no button is marked.
    return o && o->parent == dialog && IsPushButton(*o) ? own : nullptr;
}

void Restyle(HWND dialog, HWND control) {
    Window* d = Find(dialog);
    if (!d || !d->dialog)
        return;
    const HWND chosen = DefaultFor(dialog, *d, control);
    for (HWND child : d->children)
        if (Window* c = Find(child); c && IsPushButton(*c))
            MarkDefault(*c, child == chosen);
}

}  // namespace

bool IsPushButton(const Window& w) {
    // Button types are numbers within the mask, not flags: BS_AUTOCHECKBOX is 3 and shares a bit
    // with BS_DEFPUSHBUTTON, which is 1, so the whole field is compared.
    const DWORD type = w.style & BS_TYPEMASK;
    return w.kind == NativeKind::Button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

void MarkDefault(Window& button, bool isDefault) {
    const bool was = (button.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // Stops here when nothing changes, so Restyle can call this for every push button without
    // needless backend calls.
    if (was == isDefault)
        return;
    button.style = (button.style & ~BS_TYPEMASK) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->SetDefaultButton(button.hwnd, isDefault);
}

void DefaultFollowsFocus(HWND focus) {
    HWND control = nullptr;
    if (Window* d = focus ? DialogOf(focus, control) : nullptr)
        Restyle(d->hwnd, control);
}

void RefreshDefault(HWND dialog) {
    HWND control = nullptr;
    HWND focus = GetFocus();
    // Focus outside this dialog passes null, which selects the dialog's own default.
    Restyle(dialog, focus && DialogOf(focus, control) == Find(dialog) ? control : nullptr);
}

int CurrentDefaultId(HWND dialog) {
    Window* d = Find(dialog);
    if (!d || !d->dialog)
        return 0;
    HWND control = nullptr;
    HWND focus = GetFocus();
    if (focus && DialogOf(focus, control) == d)
        if (Window* c = Find(control); c && IsPushButton(*c))
            return c->id;
    return d->dialog->defaultId;
}

}  // namespace platform::user
