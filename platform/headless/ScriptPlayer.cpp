/*
 * Queues simulated user input as delayed actions and runs them against the headless backend's
 * window records. The script calls only append steps; Play, reached through the backend's
 * WaitForEvents, advances the clock and runs at most one step per call. An action that changes a
 * record does so before it notifies WindowInput(), so handlers see the new state. An action that
 * cannot find its target reports a contract break and does nothing more.
 */
#include "platform/headless/ScriptPlayer.h"

#include <algorithm>
#include <string>

#include "platform/core/ContractCheck.h"
#include "platform/core/TickCount.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform::headless {

ScriptPlayer& ScriptPlayer::Add(DWORD delayMs, std::function<void()> action) {
    Step step;
    step.delay = delayMs;
    step.due = GetTickCount() + delayMs;  // only used while it is the first step
    step.action = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

// The backend's focus changes first, so a handler of FocusChanged that asks for Focus() already
// gets the new control.
void ScriptPlayer::Focus(HWND control) {
    shown_.TakeFocus(control);
    WindowInput().FocusChanged(control);
}

ScriptPlayer& ScriptPlayer::PressKey(UINT vk, KeyModifiers modifiers, DWORD delayMs) {
    return Add(delayMs, [vk, modifiers] {
        WindowInput().KeyDown(nullptr, vk, modifiers);
        WindowInput().KeyUp(nullptr, vk, modifiers);
    });
}

ScriptPlayer& ScriptPlayer::TypeText(const std::wstring& text, DWORD delayMs) {
    return Add(delayMs, [this, text] {
        NativeWindow* edit = shown_.Find(shown_.Focus());
        if (!edit || edit->info.kind != NativeKind::Edit) {
            ReportContractBreak("the script types text, but no edit box has the focus");
            return;
        }
        // Each character reports the full text so far: "ab\b" typed into an empty box sends "a",
        // "ab", "a". An erase in an empty box reports the unchanged empty text.
        for (wchar_t c : text) {
            if (c == L'\b') {
                if (!edit->info.text.empty())
                    edit->info.text.pop_back();
            } else {
                edit->info.text.push_back(c);
            }
            WindowInput().TextEdited(edit->hwnd, edit->info.text);
        }
    });
}

ScriptPlayer& ScriptPlayer::Click(HWND button, DWORD delayMs) {
    return Add(delayMs, [this, button] {
        // Only existence is checked here; unlike the click by id, the button need not belong to
        // the top window.
        if (!shown_.Find(button)) {
            ReportContractBreak("the script clicks a button that does not exist");
            return;
        }
        Focus(button);
        WindowInput().ButtonClicked(button);
    });
}

ScriptPlayer& ScriptPlayer::Click(int controlId, DWORD delayMs) {
    return Add(delayMs, [this, controlId] {
        HWND button = shown_.Control(controlId);
        if (!button) {
            ReportContractBreak("the script clicks control " + std::to_string(controlId) + ", which is not shown");
            return;
        }
        Focus(button);
        WindowInput().ButtonClicked(button);
    });
}

ScriptPlayer& ScriptPlayer::FocusControl(int controlId, DWORD delayMs) {
    return Add(delayMs, [this, controlId] {
        if (HWND control = shown_.Control(controlId)) {
            Focus(control);
        } else {
            ReportContractBreak("the script focuses control " + std::to_string(controlId) + ", which is not shown");
        }
    });
}

ScriptPlayer& ScriptPlayer::MoveTrackbar(int controlId, int position, DWORD delayMs) {
    return Add(delayMs, [this, controlId, position] {
        NativeWindow* bar = shown_.Find(shown_.Control(controlId));
        if (!bar || bar->info.kind != NativeKind::Trackbar) {
            ReportContractBreak("the script drags trackbar " + std::to_string(controlId) + ", which is not shown");
            return;
        }
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires. With 0..100, 150 becomes 100; with minimum 10 and maximum 0, the result is 10.
        bar->trackPos = std::clamp(position, bar->trackMin, std::max(bar->trackMin, bar->trackMax));
        WindowInput().TrackbarMoved(bar->hwnd, bar->trackPos);
    });
}

ScriptPlayer& ScriptPlayer::CloseBox(DWORD delayMs) {
    return Add(delayMs, [this] {
        if (HWND top = shown_.TopWindow())
            WindowInput().CloseRequested(top);
        else
            ReportContractBreak("the script closes a window, but none is shown");
    });
}

ScriptPlayer& ScriptPlayer::Minimize(bool minimized, DWORD delayMs) {
    return Add(delayMs, [this, minimized] {
        NativeWindow* top = shown_.Find(shown_.TopWindow());
        if (!top) {
            ReportContractBreak("the script minimises a window, but none is shown");
            return;
        }
        // Minimized is not Hidden, so TopWindow() still finds this window and a later
        // Minimize(false) can restore it.
        top->show = minimized ? NativeShow::Minimized : NativeShow::Normal;
        WindowInput().Minimized(top->hwnd, minimized);
    });
}

ScriptPlayer& ScriptPlayer::Wait(DWORD delayMs) {
    // The empty action is still a step, so Play reports Input for it rather than Timeout.
    return Add(delayMs, [] {});
}

ScriptPlayer& ScriptPlayer::Run(std::function<void()> step, DWORD delayMs) {
    return Add(delayMs, std::move(step));
}

WaitResult ScriptPlayer::Play(std::optional<DWORD> timeoutMs) {
    // With no steps and no timeout, nothing could end the wait, so the caller is told so instead
    // of time passing.
    if (steps_.empty()) {
        if (!timeoutMs)
            return WaitResult::NothingToWaitFor;
        PassTime(*timeoutMs);
        return WaitResult::Timeout;
    }
    // An overdue step gives a negative difference, which would turn into a huge wait as a DWORD;
    // it is raised to 0 and the step runs at once.
    const DWORD untilStep = DWORD(std::max<std::int32_t>(TickDiff(steps_.front().due, GetTickCount()), 0));
    // With a step 30 ms away and a timeout of 10, 10 ms pass and the next call finds 20 left. On a
    // tie the step runs.
    if (timeoutMs && *timeoutMs < untilStep) {
        PassTime(*timeoutMs);
        return WaitResult::Timeout;
    }
    PassTime(untilStep);
    // Taken off the script before it runs: a step may itself run a message loop.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // The next delay counts from now: after a step run at 1000, a delay of 50 is due at 1050. This
    // must precede the action, because a nested Play reads the new front step's due time.
    if (!steps_.empty())
        steps_.front().due = GetTickCount() + steps_.front().delay;
    step.action();
    return WaitResult::Input;
}

}  // namespace platform::headless
