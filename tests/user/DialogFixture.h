// A dialog laid out like the program's: OK (default), Cancel, a label, an edit box, the
// drawing area and a trackbar, in that tab order.
#pragma once

#include "WindowTest.h"
#include "platform/user/DialogTemplate.h"

namespace nimbrel_test {

constexpr int kEditId = 1000;
constexpr int kStageId = 1002;
constexpr int kSliderId = 1003;

inline DialogItemTemplate Item(const wchar_t* cls, int id, const wchar_t* text, short x, short y, short cx, short cy,
                               DWORD style, DWORD exStyle = 0) {
    return {{0, exStyle, style, x, y, cx, cy}, id, cls, text};
}

inline const DialogTemplate& TestDialog() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.style = 0x90FB00C6;
        d.exStyle = 0x00060000;
        d.cx = 574;
        d.cy = 359;
        d.caption = L"physics simulation";
        d.typeface = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = {
            Item(L"Button", IDOK, L"OK", 192, 7, 50, 14, 0x50010001),
            Item(L"Button", IDCANCEL, L"Cancel", 193, 25, 50, 14, 0x50010000),
            Item(L"Static", -1, L"WIND FORCE", 12, 7, 51, 8, 0x50020000),
            Item(L"Edit", kEditId, L"", 367, 7, 88, 14, 0x50810080),
            Item(L"Static", kStageId, L"", 6, 46, 550, 297, 0x50020000, 0x00020020),
            Item(L"msctls_trackbar32", kSliderId, L"Slider1", 13, 23, 100, 15, 0x50010018, 0x00020000),
        };
        return d;
    }();
    return t;
}

}  // namespace nimbrel_test
