#include "platform/user/Backend.h"

#include <chrono>
#include <thread>

#include "platform/core/TickCount.h"
#include "platform/gdi/Surface.h"

namespace platform {
namespace {

// Shows nothing and never has input; time passes only while a timer is waited for.
class NullBackend final : public Backend {
public:
    void CreateNativeWindow(HWND, const NativeWindowInfo&) override {}
    void DestroyNativeWindow(HWND) override {}
    void SetText(HWND, const std::wstring&) override {}
    void SetFocus(HWND) override {}
    void ShowWindow(HWND, NativeShow) override {}
    void MoveWindow(HWND, const RECT&) override {}
    void EnableWindow(HWND, bool) override {}
    void SetTrackbar(HWND, int, int, int) override {}
    void SetIcon(HWND, bool, const IconGroup*) override {}
    void Present(HWND, const platform::gdi::Surface&, const RECT&) override {}
    SIZE DialogBaseUnits(const DialogFont& font) override {
        return font.typeface.empty() ? SIZE{8, 16} : SIZE{6, 13};
    }
    WaitResult WaitForEvents(std::optional<DWORD> timeoutMs) override {
        if (!timeoutMs)
            return WaitResult::NothingToWaitFor;
        if (IsManualClock())
            AdvanceManualClock(*timeoutMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(*timeoutMs));
        return WaitResult::Timeout;
    }
};

std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
    return backend;
}

}  // namespace

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    if (!backend)
        backend = std::make_unique<NullBackend>();
    std::swap(Current(), backend);
    return backend;
}

Backend& CurrentBackend() { return *Current(); }

}  // namespace platform
