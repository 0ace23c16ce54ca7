/*
 * Sets up and clears away the headless window system around each test and records what the test
 * windows receive. MakeWindow creates windows whose procedure appends to Log() before default
 * handling, and MessagesOf filters that list after Pump has dispatched what was waiting.
 */
#include "WindowTest.h"

namespace nimbrel_test {
namespace {

LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Logged{hwnd, message, wParam, lParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* LoggingClass() {
    // A static local, so the class is registered once per process; later calls reuse the result,
    // and a failure yields a null class name.
    static const bool registered = [] {
        WNDCLASSW wc;
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = L"NimbrelTestLog";
        return RegisterClassW(&wc) != 0;
    }();
    return registered ? L"NimbrelTestLog" : nullptr;
}

}  // namespace

std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

void WindowTest::SetUp() {
    headless = &platform::headless::InstallHeadless(kClockStart);
    InitCommonControls();
    Log().clear();
}

void WindowTest::TearDown() {
    // Windows are destroyed while the backend is still installed. Breaks are read last, so those
    // reported during the clean-up count too, unless the test set expectBreaks.
    platform::ResetWindows();
    platform::UseRealClock();
    platform::SetBackend(nullptr);
    if (!expectBreaks) {
        for (const std::string& b : breaks)
            ADD_FAILURE() << "contract broken: " << b;
    }
}

HWND WindowTest::MakeWindow(int w, int h, HWND parent, int id) {
    const DWORD style = WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP);
    return CreateWindowExW(0, LoggingClass(), L"", style, 0, 0, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

std::vector<UINT> WindowTest::MessagesOf(HWND hwnd, std::vector<UINT> which) const {
    std::vector<UINT> out;
    for (const Logged& l : Log())
        if ((!hwnd || l.hwnd == hwnd) && std::find(which.begin(), which.end(), l.message) != which.end())
            out.push_back(l.message);
    return out;
}

void WindowTest::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

}  // namespace nimbrel_test
