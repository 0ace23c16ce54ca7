// Building a dialog and its controls from a template in dialog units.
#include "platform/core/Rect.h"
#include "platform/user/Accessible.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {

// This layer has no font objects: WM_SETFONT carries a token for "the dialog's font".
constexpr WPARAM kDialogFontToken = 1;

DialogFont FontOf(const DialogTemplate& t) {
    DialogFont font;
    // Without DS_SETFONT the template's font fields are ignored and the defaults stand: no
    // typeface, 8 points.
    if (t.style & DS_SETFONT) {
        font.typeface = t.typeface;
        font.pointSize = t.pointSize;
        font.weight = t.weight;
        font.italic = t.italic != 0;
        font.charset = t.charset;
    }
    return font;
}

// The first default push button in template order wins; with none the answer is IDOK, whether or
// not such a control exists.
int DefaultButtonId(const DialogTemplate& t) {
    for (const DialogItemTemplate& item : t.items)
        if (item.className == L"Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return item.id;
    return IDOK;
}

// Where the dialog's client area goes on the screen: relative to the owner's client
// area, or centred on the screen for DS_CENTER.
POINT Origin(const DialogTemplate& t, HWND owner, SIZE base, int width, int height) {
    // Centring ignores both the owner and the template's position: a dialog 300 wide on a 1920
    // screen starts at (1920 - 300) / 2 = 810.
    if (t.style & DS_CENTER) {
        const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return POINT{(screen.cx - width) / 2, (screen.cy - height) / 2};
    }
    // Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
    // height. With a 6 x 13 base, x = 10 becomes 15 pixels and y = 16 becomes 26.
    POINT p{MulDivRounded(t.x, base.cx, 4), MulDivRounded(t.y, base.cy, 8)};
    RECT ownerRect;
    if (owner && GetWindowRect(owner, &ownerRect)) {
        // Added in 64 bits and clamped, so an extreme template position cannot overflow.
        p.x = platform::ClampToLong(std::int64_t(p.x) + ownerRect.left);
        p.y = platform::ClampToLong(std::int64_t(p.y) + ownerRect.top);
    }
    return p;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                                LPARAM initParam) {
    // No parent is fine, but a handle that no longer names a window is refused.
    if (!t || (parent && !IsWindow(parent)))
        return nullptr;
    platform::Backend* backend = platform::CurrentBackend();
    if (!backend)
        return nullptr;
    const platform::DialogFont font = FontOf(*t);
    const SIZE base = backend->DialogBaseUnits(font);
    const int width = MulDivRounded(t->cx, base.cx, 4);
    const int height = MulDivRounded(t->cy, base.cy, 8);
    const POINT origin = Origin(*t, parent, base, width, height);
    DWORD exStyle = t->exStyle;
    if (t->style & DS_SYSMODAL)
        exStyle |= WS_EX_TOPMOST;
    if (t->style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    const bool hasFont = (t->style & DS_SETFONT) != 0;

    // WS_VISIBLE is held back so that the dialog stays hidden until its controls exist and
    // WM_INITDIALOG has run. The callback fills in the dialog state before WM_CREATE is sent, so
    // the first messages already find it.
    HWND dialog = CreateWindowWith(
        exStyle, kDialogClassName, t->caption.c_str(), t->style & ~WS_VISIBLE, origin.x, origin.y, width, height,
        parent, nullptr, instance, nullptr, [&](Window& w) {
            w.dialog = std::make_unique<DialogState>();
            w.dialog->proc = proc;
            w.dialog->baseUnits = base;
            w.dialog->font = hasFont ? kDialogFontToken : 0;
            w.dialog->defaultId = DefaultButtonId(*t);
            w.font = w.dialog->font;
        });
    if (!dialog)
        return nullptr;
    if (hasFont)
        SendMessageW(dialog, WM_SETFONT, kDialogFontToken, FALSE);

    for (const DialogItemTemplate& item : t->items) {
        // Messages sent while building can run program code that destroys the dialog, so it is
        // checked again before each control.
        if (!IsWindow(dialog))
            return nullptr;
        HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
            MulDivRounded(item.x, base.cx, 4), MulDivRounded(item.y, base.cy, 8), MulDivRounded(item.cx, base.cx, 4),
            MulDivRounded(item.cy, base.cy, 8), dialog,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
        // One control that cannot be made fails the whole dialog: the caller gets null, not a
        // partly built one.
        if (!control) {
            DestroyWindow(dialog);
            return nullptr;
        }
        if (hasFont)
            SendMessageW(control, WM_SETFONT, kDialogFontToken, FALSE);
    }
    if (!IsWindow(dialog))
        return nullptr;
    // Needs the complete list of children, and runs before the dialog is shown so that the labels
    // are known by then.
    LabelControls(dialog);

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT setFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog))
        return nullptr;
    // TRUE asks the dialog manager to give the focus to the first tab stop.
    if (setFocus && IsWindow(first))
        SetFocus(first);
    // Tested on the template, because the window itself was created without this style.
    if (t->style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}
