// MessageBoxW as a dialog of its own: the text in a label above an OK button.
#include <algorithm>
#include <string>

#include "platform/user/Accessible.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"

namespace {

// Layout is in dialog units, where an average character is 4 wide and 8 high, so these are not
// pixels and the box scales with its font.
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kCharWidth = 4;   // one average character in dialog units
constexpr short kLineHeight = 8;

// Over the middle of the owner, kept on the screen; a box without an owner stays centred
// on the screen (DS_CENTER).
void CentreOverOwner(HWND box) {
    HWND owner = GetWindow(box, GW_OWNER);
    RECT o{}, b{};
    if (!owner || !GetWindowRect(owner, &o) || !GetWindowRect(box, &b))
        return;
    const long width = b.right - b.left;
    const long height = b.bottom - b.top;
    // Without a backend both metrics are 0, and the clamping below then puts the box at 0, 0.
    const long screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const long screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // For an owner from 100 to 500 and a box 200 wide, x is 100 + (400 - 200) / 2 = 200. The lower
    // bound is applied last, so a box larger than the screen starts at 0 and keeps its top left
    // corner in view.
    long x = o.left + ((o.right - o.left) - width) / 2;
    long y = o.top + ((o.bottom - o.top) - height) / 2;
    x = std::max(0L, std::min(x, screenWidth - width));
    y = std::max(0L, std::min(y, screenHeight - height));
    MoveWindow(box, int(x), int(y), int(width), int(height), FALSE);
}

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CentreOverOwner(dialog);
        platform::user::MarkAlert(dialog);
        return TRUE;
    case WM_COMMAND:
        // OK, Enter, Escape and the close box all close it; with only OK it answers IDOK.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Sizes the dialog by counting characters, not by measuring a font. "Hello\nworld!!" has 2 lines
// and at most 7 characters: 7 * 4 = 28 is raised to 50, the height is 16, the dialog becomes 64 by
// 51 and the button lands at 7, 30.
DialogTemplate MakeTemplate(const std::wstring& text, const std::wstring& caption) {
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (wchar_t c : text) {
        if (c == L'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // Clamped while still size_t, so that narrowing to short cannot wrap for a very long text. The
    // lower bound keeps the label at least as wide as the button.
    const short textWidth = short(std::clamp<std::size_t>(longest * kCharWidth, kButtonWidth, 400));
    const short textHeight = short(std::min<std::size_t>(lines * kLineHeight, 300));

    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.cx = short(textWidth + 2 * kMargin);
    t.cy = short(kMargin + textHeight + kMargin + kButtonHeight + kMargin);
    t.caption = caption;
    t.typeface = L"MS Sans Serif";
    t.pointSize = 8;

    DialogItemTemplate label;
    label.className = L"Static";
    label.id = -1;
    label.text = text;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    label.x = kMargin;
    label.y = kMargin;
    label.cx = textWidth;
    label.cy = textHeight;

    DialogItemTemplate ok;
    ok.className = L"Button";
    ok.id = IDOK;
    ok.text = L"OK";
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.x = short((t.cx - kButtonWidth) / 2);
    ok.y = short(kMargin + textHeight + kMargin);
    ok.cx = kButtonWidth;
    ok.cy = kButtonHeight;

    t.items = {label, ok};
    return t;
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT) {
    const DialogTemplate t = MakeTemplate(text ? text : L"", caption ? caption : L"Error");
    // The call is modal, so the template in this stack frame outlives the dialog that reads it.
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &t, owner, MessageBoxProc, 0);
    // A dialog that could not be created does not give IDOK and is reported as 0.
    return result == IDOK ? IDOK : 0;
}
