/*
 * Answers size queries from fixed values or the backend's screen and passes beeps on to the
 * backend; with no backend the screen measures 0 by 0 and a beep still reports success.
 */
#include "platform/user/Backend.h"
#include "platform/user/User.h"

// Classic sizes at 96 dpi; the screen is what the backend reports.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return platform::kScrollBarExtent;
    case SM_CXSCREEN: return platform::CurrentBackend() ? platform::CurrentBackend()->ScreenSize().cx : 0;
    case SM_CYSCREEN: return platform::CurrentBackend() ? platform::CurrentBackend()->ScreenSize().cy : 0;
    default: return 0;
    }
}

BOOL MessageBeep(UINT type) {
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->MessageBeep(type);
    return TRUE;
}
