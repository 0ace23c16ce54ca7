#include "platform/user/WindowClass.h"

BOOL InitCommonControls() {
    platform::user::RegisterTrackbarClass();
    return TRUE;
}

// The program is one module; its handle only needs to be stable and non-null.
HINSTANCE GetModuleHandleW(LPCWSTR name) {
    return name ? nullptr : reinterpret_cast<HINSTANCE>(std::uintptr_t(0x00400000));
}
