// The edit control ("Edit"): its text is the window text.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"

class CEdit : public CWnd {
public:
    CEdit() = default;

    std::wstring GetText() const {
        std::wstring text;
        GetWindowText(text);
        return text;
    }
    void SetText(const std::wstring& text) { SetWindowText(text.c_str()); }
};
