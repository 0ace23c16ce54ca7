#include "platform/user/Backend.h"
#include "platform/user/User.h"

// Classic sizes at 96 dpi; the screen is what the backend reports.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSCREEN: return platform::CurrentBackend().ScreenSize().cx;
    case SM_CYSCREEN: return platform::CurrentBackend().ScreenSize().cy;
    default: return 0;
    }
}

BOOL MessageBeep(UINT type) {
    platform::CurrentBackend().MessageBeep(type);
    return TRUE;
}
