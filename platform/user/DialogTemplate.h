// An extended dialog template as data: the same fields the platform's binary DLGTEMPLATEEX
// carries, in a form the program can write down directly. Positions and sizes are in
// dialog units; the dialog manager converts them with the font's base units.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

// What both records begin with: the window each one makes, its help id, styles and box.
struct DialogWindowTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};

struct DialogItemTemplate : DialogWindowTemplate {
    int id = 0;  // -1 is IDC_STATIC
    std::wstring className;  // "Button", "Static", "Edit", "msctls_trackbar32"
    std::wstring text;
};

struct DialogTemplate : DialogWindowTemplate {
    std::wstring caption;
    // Font, used when style has DS_SETFONT.
    WORD pointSize = 8;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = DEFAULT_CHARSET;
    std::wstring typeface;
    std::vector<DialogItemTemplate> items;  // template order, which is also the tab order
};
