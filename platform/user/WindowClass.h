// Window classes: the built-in control classes and the ones registered by the program.
// Internal to platform/user.
#pragma once

#include <string>

#include "platform/user/Backend.h"
#include "platform/user/User.h"

namespace platform::user {

struct WindowClass {
    std::wstring name;
    WORD atom = 0;
    WNDPROC proc = nullptr;
    NativeKind kind = NativeKind::Custom;
    bool overlay = false;  // native controls draw themselves; GetDC draws above them
    int windowExtra = 0;
};

// By name (case-insensitive, as the platform compares them) or by atom.
const WindowClass* FindClass(LPCWSTR nameOrAtom);
// The trackbar class exists once InitCommonControls has run.
void RegisterTrackbarClass();

// Procedures of the built-in classes.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr const wchar_t* kDialogClassName = L"#32770";

}  // namespace platform::user
