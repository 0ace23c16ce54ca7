/*
 * Keeps what a screen reader is told of a window in the window's own record and passes it to the
 * installed backend. Labels are matched to controls by child order and position, while alerts and
 * names given by the program are set directly. A change is written to the record first and then
 * sent whole, so with no backend installed it is still kept.
 */
#include "platform/user/Accessible.h"

#include <limits>

#include "platform/user/Window.h"

namespace platform::user {
namespace {

void Tell(const Window& w) {
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->SetAccessible(w.hwnd, w.accessible);
}

bool IsTextLabel(const Window& w) { return w.kind == NativeKind::Static && !w.text.empty(); }

bool NeedsLabel(const Window& w) {
    return (w.kind == NativeKind::Edit || w.kind == NativeKind::Trackbar) && !w.accessible.label;
}

// How far `control` lies below `label` (sharing columns with it) or to its right (sharing
// rows); -1 when it lies neither way.
long Gap(const RECT& label, const RECT& control) {
    // Strict comparisons: a label spanning 10 to 50 shares no column with a control that starts at
    // 50, since touching edges are no overlap.
    const bool columns = control.left < label.right && control.right > label.left;
    const bool rows = control.top < label.bottom && control.bottom > label.top;
    if (columns && control.top >= label.bottom)
        return control.top - label.bottom;
    if (rows && control.left >= label.right)
        return control.left - label.right;
    return -1;
}

}  // namespace

void LabelControls(HWND dialog) {
    Window* d = Find(dialog);
    if (!d)
        return;
    const std::vector<HWND>& order = d->children;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Window* label = Find(order[i]);
        if (!label || !IsTextLabel(*label))
            continue;
        Window* named = nullptr;
        long nearest = std::numeric_limits<long>::max();
        // The next static with text ends this label's reach, so two labels never compete for one
        // control.
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            Window* control = Find(order[j]);
            if (!control || IsTextLabel(*control))
                break;
            if (!NeedsLabel(*control))
                continue;
            const long gap = Gap(label->rect, control->rect);
            // On equal gaps the earlier control in the dialog's order stays chosen.
            if (gap >= 0 && gap < nearest) {
                nearest = gap;
                named = control;
            }
        }
        if (named) {
            named->accessible.label = label->hwnd;
            Tell(*named);
        }
    }
}

void MarkAlert(HWND box) {
    if (Window* w = Find(box); w && !w->parent) {
        w->accessible.alert = true;
        Tell(*w);
    }
}

}  // namespace platform::user

using namespace platform::user;

BOOL SetAccessibleText(HWND hwnd, LPCWSTR name, LPCWSTR description) {
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // A null argument keeps the stored string; unchanged values return TRUE below without telling
    // the backend again.
    const std::wstring newName = name ? name : w->accessible.name;
    const std::wstring newDescription = description ? description : w->accessible.description;
    if (newName == w->accessible.name && newDescription == w->accessible.description)
        return TRUE;
    w->accessible.name = newName;
    w->accessible.description = newDescription;
    Tell(*w);
    return TRUE;
}
