// The dialog template of the simulation dialog, English (United States).
#include "app/Resource.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/Resources.h"

namespace {

constexpr WORD kLanguageEnglishUs = 1033;

const DialogTemplate kSimulationDialog = [] {
    DialogTemplate t;
    t.x = 0;
    t.y = 0;
    // Positions and sizes are in dialog units, which follow the font: changing the typeface or
    // point size below also changes the dialog's size in pixels.
    t.cx = 574;
    t.cy = 359;
    // WS_POPUP WS_VISIBLE WS_CAPTION WS_SYSMENU WS_VSCROLL WS_HSCROLL WS_MINIMIZEBOX
    // WS_MAXIMIZEBOX DS_MODALFRAME DS_SETFONT DS_3DLOOK DS_SYSMODAL
    t.style = 0x90FB00C6;
    t.exStyle = 0x00060000;  // WS_EX_APPWINDOW WS_EX_STATICEDGE
    t.caption = L"physics simulation";
    t.pointSize = 8;
    t.weight = 0;
    t.italic = 0;
    t.charset = DEFAULT_CHARSET;
    t.typeface = L"MS Sans Serif";
    // The order of the items is also the tab order, so moving a row changes how the keyboard walks
    // through the controls.
    t.items = {
        {{0, 0, 0x50010001, 192, 7, 50, 14}, IDOK, L"Button", L"OK"},
        {{0, 0, 0x50010000, 193, 25, 50, 14}, IDCANCEL, L"Button", L"Cancel"},
        {{0, 0, 0x50020000, 12, 7, 51, 8}, IDC_STATIC, L"Static", L"WIND FORCE"},
        {{0, 0, 0x50810080, 367, 7, 88, 14}, IDC_FORCE_EDIT, L"Edit", L""},
        {{0, 0x00020020, 0x50020000, 6, 46, 550, 297}, IDC_STAGE, L"Static", L""},
        {{0, 0x00020000, 0x50010018, 13, 23, 100, 15}, IDC_WIND_SLIDER, L"msctls_trackbar32", L"Slider1"},
    };
    return t;
}();

// Registers a pointer during static initialization. The template must stay defined above this
// line, so that it is filled in first.
const bool kRegistered =
    (platform::RegisterDialogTemplate(IDD_SIMULATION_DIALOG, kLanguageEnglishUs, &kSimulationDialog), true);

}  // namespace
