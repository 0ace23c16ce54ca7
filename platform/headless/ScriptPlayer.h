// A script of user input, played in virtual time while the program's message loop waits.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/user/Backend.h"

namespace platform::headless {

class HeadlessBackend;

// Steps run one at a time while the program's message loop waits, in the order they were
// added. A step runs `delayMs` of virtual time after the step before it ran (the first
// one: after it was added); timers due earlier fire first. Windows are found when the step
// runs, so a script can be written before the dialog exists: a control id names a control
// of the newest shown top-level window.
class ScriptPlayer {
public:
    explicit ScriptPlayer(HeadlessBackend& shown) : shown_(shown) {}
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Down and up of a key in the window that has the focus.
    ScriptPlayer& PressKey(UINT vk, KeyModifiers modifiers = {}, DWORD delayMs = 0);
    // Into the focused Edit, one change (and one EN_CHANGE) per character; '\b' erases.
    ScriptPlayer& TypeText(const std::wstring& text, DWORD delayMs = 0);
    // A mouse click: the button takes the focus, then is clicked.
    ScriptPlayer& Click(int controlId, DWORD delayMs = 0);
    ScriptPlayer& Click(HWND button, DWORD delayMs = 0);
    ScriptPlayer& FocusControl(int controlId, DWORD delayMs = 0);
    ScriptPlayer& MoveTrackbar(int controlId, int position, DWORD delayMs = 0);
    // The close box, and minimising or restoring, of the newest shown top-level window.
    ScriptPlayer& CloseBox(DWORD delayMs = 0);
    ScriptPlayer& Minimize(bool minimized, DWORD delayMs = 0);
    // Nothing but time passing: timers fire meanwhile.
    ScriptPlayer& Wait(DWORD delayMs);
    // Test code at this point of the script (checks, or calls that do not wait for
    // messages). It runs inside the program's wait for input.
    ScriptPlayer& Run(std::function<void()> step, DWORD delayMs = 0);

    std::size_t PendingSteps() const { return steps_.size(); }
    void ClearScript() { steps_.clear(); }

    // Lets virtual time pass up to the next step and runs it, or up to `timeoutMs`.
    WaitResult Play(std::optional<DWORD> timeoutMs);

private:
    struct Step {
        DWORD delay = 0;
        DWORD due = 0;
        std::function<void()> action;
    };
    ScriptPlayer& Add(DWORD delayMs, std::function<void()> action);
    void Focus(HWND control);

    HeadlessBackend& shown_;
    std::deque<Step> steps_;
};

}  // namespace platform::headless
