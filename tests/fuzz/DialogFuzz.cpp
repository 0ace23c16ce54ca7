// Fuzz target of dialogs built from templates: any styles, positions, sizes, fonts,
// classes, ids and texts, run modeless (CreateDialogIndirectParamW, a little input, then
// DestroyWindow) or modal (DialogBoxIndirectParamW with scripted input and EndDialog at
// the end), optionally owned by another dialog. Checks, for every input: no crash or
// sanitizer report; the modal result is -1, IDOK, IDCANCEL or the one EndDialog gave;
// every window is gone afterwards, on our side and the backend's; live pens, brushes
// and DCs are back to where they were; no contract break of our layer.
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "ContractBreaks.h"
#include "FuzzInput.h"
#include "GdiLeakCheck.h"
#include "InputScript.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "platform/gdi/LiveCounts.h"

namespace {

using fuzz::Fail;
using fuzz::FuzzInput;

constexpr INT_PTR kEnded = 4242;
HWND g_dialog = nullptr;  // the dialog under test, from its WM_INITDIALOG
bool g_initResult = true;

INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        g_dialog = hwnd;
        return g_initResult ? TRUE : FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

std::wstring Text(FuzzInput& in, unsigned maxLength) {
    std::wstring s;
    for (unsigned n = in.Below(maxLength + 1); n > 0; --n) {
        const std::uint8_t c = in.Byte();
        s.push_back(c < 192 ? wchar_t(L' ' + c % 95) : c < 240 ? wchar_t(in.U16()) : L'&');
    }
    return s;
}

// Positions: mostly ordinary dialog units, sometimes any 16-bit value.
short Units(FuzzInput& in) { return in.Below(8) ? short(int(in.Byte()) - 16) : short(in.U16()); }
// Sizes: ordinary, negative of any magnitude, or up to 600 units. Not up to 32767: every
// window gets a surface of its full size, and a template asking for 32767 x 32767 units
// wants gigabytes of pixels, which says nothing new about the dialog manager.
short Extent(FuzzInput& in) {
    switch (in.Below(8)) {
    case 0: return short(-int(in.U16() % 32769u));
    case 1: return short(in.U16() % 601u);
    default: return short(int(in.Byte()) - 16);
    }
}

DWORD Style(FuzzInput& in, DWORD usual) {
    switch (in.Below(4)) {
    case 0: return in.U32();
    case 1: return usual | (DWORD(in.Byte()) << 16) | in.Byte();
    default: return usual | in.Byte();
    }
}

DialogTemplate MakeTemplate(FuzzInput& in, std::vector<int>& ids) {
    static const wchar_t* const kClasses[] = {L"Button", L"Static", L"Edit", L"msctls_trackbar32", L"#32770", L"button"};
    DialogTemplate t;
    t.style = Style(in, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    if (in.Below(4) == 0)
        t.exStyle = in.U32();
    t.x = Units(in);
    t.y = Units(in);
    t.cx = Extent(in);
    t.cy = Extent(in);
    t.caption = Text(in, 12);
    t.pointSize = in.Below(4) ? 8 : in.U16();
    t.weight = in.Below(4) ? 0 : in.U16();
    t.italic = in.Byte() & 1;
    t.charset = in.Byte();
    t.typeface = in.Below(4) ? std::wstring(L"MS Sans Serif") : Text(in, 8);
    for (unsigned n = in.Below(24); n > 0 && !in.Done(); --n) {
        DialogItemTemplate item;
        const unsigned c = in.Below(8);
        item.className = c < 6 ? kClasses[c] : Text(in, 6);
        item.style = Style(in, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        if (in.Below(4) == 0)
            item.exStyle = in.U32();
        item.x = Units(in);
        item.y = Units(in);
        item.cx = Extent(in);
        item.cy = Extent(in);
        const unsigned idKind = in.Below(6);
        item.id = idKind == 0 ? IDOK : idKind == 1 ? IDCANCEL : idKind == 2 ? -1 : idKind == 3 ? int(in.U32())
                                                                                                : 1000 + int(in.Byte() % 8);
        item.text = Text(in, 10);
        ids.push_back(item.id);
        t.items.push_back(std::move(item));
    }
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    platform::headless::HeadlessBackend& ui = platform::headless::InstallHeadless(in.U32());
    fuzz::Breaks() = {};
    g_dialog = nullptr;
    const platform::gdi::LiveCounts start = platform::gdi::CountLive();

    const std::uint8_t mode = in.Byte();
    g_initResult = (mode & 2) == 0;
    HWND owner = nullptr;
    if (mode & 4) {
        DialogTemplate ownerTemplate;
        ownerTemplate.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        ownerTemplate.cx = 100;
        ownerTemplate.cy = 60;
        owner = CreateDialogIndirectParamW(nullptr, &ownerTemplate, nullptr, nullptr, 0);
        if (!owner)
            Fail("the owner dialog could not be created");
    }
    std::vector<int> ids{IDOK, IDCANCEL};
    const DialogTemplate t = MakeTemplate(in, ids);

    if (mode & 1) {
        fuzz::AddInput(in, ui, ids, 16, 2000);
        // Whatever the input did, the dialog ends here.
        ui.Run([] {
            if (IsWindow(g_dialog))
                EndDialog(g_dialog, kEnded);
        });
        const INT_PTR result = DialogBoxIndirectParamW(nullptr, &t, owner, DialogProc, 0);
        if (result != -1 && result != IDOK && result != IDCANCEL && result != kEnded)
            Fail("DialogBoxIndirectParamW returned %td", result);
        if (result != -1 && !g_dialog)
            Fail("DialogBoxIndirectParamW returned %td without WM_INITDIALOG", result);
        ui.ClearScript();
    } else {
        HWND dialog = CreateDialogIndirectParamW(nullptr, &t, owner, DialogProc, 0);
        if (dialog) {
            if (dialog != g_dialog)
                Fail("CreateDialogIndirectParamW returned a window that had no WM_INITDIALOG");
            ShowWindow(dialog, SW_SHOW);
            // Input until the script runs out; its last step wakes the loop once more.
            fuzz::AddInput(in, ui, ids, 16, 2000);
            ui.Run([] { PostMessageW(nullptr, WM_NULL, 0, 0); });
            MSG msg;
            auto dispatch = [&] {
                if (!IsWindow(dialog) || !IsDialogMessageW(dialog, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            };
            while (ui.PendingSteps() > 0 && GetMessageW(&msg, nullptr, 0, 0))
                dispatch();
            for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
                dispatch();
            ui.ClearScript();
            if (IsWindow(dialog) && !DestroyWindow(dialog))
                Fail("DestroyWindow of a live dialog failed");
        }
        if (IsWindow(dialog))
            Fail("the dialog is still a window after DestroyWindow");
    }
    fuzz::CheckNoContractBreak("the dialog");
    if (owner && !DestroyWindow(owner))
        Fail("the owner dialog was destroyed with its owned dialog");
    if (g_dialog && IsWindow(g_dialog))
        Fail("the dialog outlived its run");
    if (ui.LiveWindows() != 0)
        Fail("%zu native windows left after the dialog was destroyed", ui.LiveWindows());
    fuzz::CheckNoGdiLeak(start);
    fuzz::CheckNoContractBreak("cleaning up");
    platform::ResetWindows();
    return 0;
}
