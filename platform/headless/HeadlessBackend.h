// A backend without a display, for tests: it records the native windows the window layer
// asks for, and plays a script of user input in virtual time. Waiting for the next timer
// moves the manual clock instead of sleeping, so a thousand ticks take milliseconds.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/Backend.h"
#include "platform/gdi/Surface.h"

namespace platform::headless {

// The backend's picture of one native window.
struct NativeWindow {
    HWND hwnd = nullptr;
    NativeWindowInfo info;  // text and rect follow SetText and MoveWindow
    NativeShow show = NativeShow::Hidden;
    bool enabled = true;
    int trackMin = 0;
    int trackMax = 0;
    int trackPos = 0;
    const IconGroup* bigIcon = nullptr;
    const IconGroup* smallIcon = nullptr;
    int presents = 0;  // Present calls; the pixels themselves are info.surface
    RECT lastPresented{};
};

class HeadlessBackend final : public Backend {
public:
    // --- Script -----------------------------------------------------------------------
    // Steps run one at a time while the program's message loop waits, in the order they
    // were added. A step runs `delayMs` of virtual time after the step before it ran (the
    // first one: after it was added); timers due earlier fire first. Windows are found
    // when the step runs, so a script can be written before the dialog exists: a control
    // id names a control of the newest shown top-level window.

    // Down and up of a key in the window that has the focus.
    HeadlessBackend& PressKey(UINT vk, KeyModifiers modifiers = {}, DWORD delayMs = 0);
    // Into the focused Edit, one change (and one EN_CHANGE) per character; '\b' erases.
    HeadlessBackend& TypeText(const std::wstring& text, DWORD delayMs = 0);
    // A mouse click: the button takes the focus, then is clicked.
    HeadlessBackend& Click(int controlId, DWORD delayMs = 0);
    HeadlessBackend& Click(HWND button, DWORD delayMs = 0);
    HeadlessBackend& FocusControl(int controlId, DWORD delayMs = 0);
    HeadlessBackend& MoveTrackbar(int controlId, int position, DWORD delayMs = 0);
    // The close box, and minimising or restoring, of the newest shown top-level window.
    HeadlessBackend& CloseBox(DWORD delayMs = 0);
    HeadlessBackend& Minimize(bool minimized, DWORD delayMs = 0);
    // Nothing but time passing: timers fire meanwhile.
    HeadlessBackend& Wait(DWORD delayMs);
    // Test code at this point of the script (checks, or calls that do not wait for
    // messages). It runs inside the program's wait for input.
    HeadlessBackend& Run(std::function<void()> step, DWORD delayMs = 0);
    std::size_t PendingSteps() const { return steps_.size(); }
    void ClearScript() { steps_.clear(); }

    // --- What is shown ----------------------------------------------------------------
    const NativeWindow* Find(HWND hwnd) const;
    // The newest top-level window that is not hidden, or null.
    HWND TopWindow() const;
    // A control of TopWindow() by id, or null.
    HWND Control(int controlId) const;
    HWND Focus() const { return focus_; }
    std::size_t LiveWindows() const { return windows_.size(); }
    int Beeps() const { return beeps_; }

    // --- Backend ----------------------------------------------------------------------
    void CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void SetText(HWND hwnd, const std::wstring& text) override;
    void SetFocus(HWND hwnd) override;
    void ShowWindow(HWND hwnd, NativeShow show) override;
    void MoveWindow(HWND hwnd, const RECT& rect) override;
    void EnableWindow(HWND hwnd, bool enabled) override;
    void SetTrackbar(HWND hwnd, int minimum, int maximum, int position) override;
    void SetIcon(HWND hwnd, bool big, const IconGroup* group) override;
    void Present(HWND hwnd, const platform::gdi::Surface& surface, const RECT& dirty) override;
    // 6 x 13 for any dialog font (the classic base units at 96 dpi), 8 x 16 for the system font.
    SIZE DialogBaseUnits(const DialogFont& font) override;
    SIZE ScreenSize() override { return SIZE{1024, 768}; }
    WaitResult WaitForEvents(std::optional<DWORD> timeoutMs) override;
    void MessageBeep(UINT) override { ++beeps_; }

private:
    struct Step {
        DWORD delay = 0;
        DWORD due = 0;
        std::function<void()> action;
    };
    HeadlessBackend& Add(DWORD delayMs, std::function<void()> action);
    void PassTime(DWORD ms);
    NativeWindow* Lookup(HWND hwnd);

    std::map<HWND, NativeWindow> windows_;
    std::vector<HWND> topLevel_;  // creation order
    std::deque<Step> steps_;
    HWND focus_ = nullptr;
    int beeps_ = 0;
};

// Installs a fresh headless backend and switches GetTickCount to the manual clock at
// `clockStart`. The window layer owns the backend; the reference lives until the next
// SetBackend.
HeadlessBackend& InstallHeadless(DWORD clockStart = 0);

}  // namespace platform::headless
