// The backend without a display, for tests and runs without a screen: it records the
// native windows the window layer asks for, and plays a script of user input in virtual
// time (ScriptPlayer). Waiting for the next timer moves the manual clock instead of
// sleeping, so a thousand ticks take milliseconds.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/core/TickCount.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/user/Backend.h"
#include "platform/gdi/Surface.h"

namespace platform::headless {

// The backend's picture of one native window.
struct NativeWindow {
    HWND hwnd = nullptr;
    NativeWindowInfo info;  // text and rect follow SetText and MoveWindow
    NativeShow show = NativeShow::Hidden;
    int trackMin = 0;
    int trackMax = 0;
    int trackPos = 0;
    int presents = 0;  // Present calls; the pixels themselves are info.surface
    AccessibleInfo accessible;  // as SetAccessible last told it
    int accessibleChanges = 0;  // SetAccessible calls
};

class HeadlessBackend final : public Backend, public ScriptPlayer {
public:
    HeadlessBackend() : ScriptPlayer(*this) {}

    // --- What is shown ----------------------------------------------------------------
    const NativeWindow* Find(HWND hwnd) const;
    NativeWindow* Find(HWND hwnd);
    // The newest top-level window that is not hidden, or null.
    HWND TopWindow() const;
    // A control of TopWindow() by id, or null.
    HWND Control(int controlId) const;
    HWND Focus() const { return focus_; }
    // The user moved the focus (the script clicked a control).
    void TakeFocus(HWND hwnd) { focus_ = hwnd; }
    std::size_t LiveWindows() const { return windows_.size(); }

    // --- Backend ----------------------------------------------------------------------
    void CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void SetText(HWND hwnd, const std::wstring& text) override;
    void SetFocus(HWND hwnd) override { focus_ = hwnd; }
    void ShowWindow(HWND hwnd, NativeShow show) override;
    void MoveWindow(HWND hwnd, const RECT& rect) override;
    void EnableWindow(HWND, bool) override {}
    void SetTrackbar(HWND hwnd, int minimum, int maximum, int position) override;
    void SetDefaultButton(HWND button, bool isDefault) override;
    void SetIcon(HWND, bool, const IconGroup*) override {}
    void Present(HWND hwnd, const platform::gdi::Surface& surface, const DirtyRegion& dirty) override;
    void SetAccessible(HWND hwnd, const AccessibleInfo& info) override {
        if (NativeWindow* window = Find(hwnd)) {
            window->accessible = info;
            ++window->accessibleChanges;
        }
    }
    // 6 x 13 for any dialog font (the classic base units at 96 dpi), 8 x 16 for the system font.
    SIZE DialogBaseUnits(const DialogFont& font) override;
    SIZE ScreenSize() override { return SIZE{1024, 768}; }
    WaitResult WaitForEvents(std::optional<std::int64_t> timeoutUs) override {
        return Play(timeoutUs ? std::optional<DWORD>(platform::MsRoundedUp(*timeoutUs)) : std::nullopt);
    }

private:
    std::map<HWND, NativeWindow> windows_;
    std::vector<HWND> topLevel_;  // creation order
    HWND focus_ = nullptr;
};

// Installs a fresh headless backend and switches GetTickCount to the manual clock at
// `clockStart`. The window layer owns the backend; the reference lives until the next
// SetBackend.
HeadlessBackend& InstallHeadless(DWORD clockStart = 0);

}  // namespace platform::headless
