#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/ContractCheck.h"
#include "platform/core/TickCount.h"
#include "platform/gdi/Surface.h"

namespace platform::headless {
namespace {

std::int32_t Diff(DWORD a, DWORD b) { return static_cast<std::int32_t>(a - b); }

}  // namespace

// --- Script ---------------------------------------------------------------------------

HeadlessBackend& HeadlessBackend::Add(DWORD delayMs, std::function<void()> action) {
    Step step;
    step.delay = delayMs;
    step.due = GetTickCount() + delayMs;  // only used while it is the first step
    step.action = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

HeadlessBackend& HeadlessBackend::PressKey(UINT vk, KeyModifiers modifiers, DWORD delayMs) {
    return Add(delayMs, [vk, modifiers] {
        WindowInput().KeyDown(nullptr, vk, modifiers);
        WindowInput().KeyUp(nullptr, vk, modifiers);
    });
}

HeadlessBackend& HeadlessBackend::TypeText(const std::wstring& text, DWORD delayMs) {
    return Add(delayMs, [this, text] {
        NativeWindow* edit = Lookup(focus_);
        if (!edit || edit->info.kind != NativeKind::Edit) {
            ReportContractBreak("the script types text, but no edit box has the focus");
            return;
        }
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

HeadlessBackend& HeadlessBackend::Click(HWND button, DWORD delayMs) {
    return Add(delayMs, [this, button] {
        if (!Lookup(button)) {
            ReportContractBreak("the script clicks a button that does not exist");
            return;
        }
        focus_ = button;
        WindowInput().FocusChanged(button);
        WindowInput().ButtonClicked(button);
    });
}

HeadlessBackend& HeadlessBackend::Click(int controlId, DWORD delayMs) {
    return Add(delayMs, [this, controlId] {
        HWND button = Control(controlId);
        if (!button) {
            ReportContractBreak("the script clicks control " + std::to_string(controlId) + ", which is not shown");
            return;
        }
        focus_ = button;
        WindowInput().FocusChanged(button);
        WindowInput().ButtonClicked(button);
    });
}

HeadlessBackend& HeadlessBackend::FocusControl(int controlId, DWORD delayMs) {
    return Add(delayMs, [this, controlId] {
        if (HWND control = Control(controlId)) {
            focus_ = control;
            WindowInput().FocusChanged(control);
        } else {
            ReportContractBreak("the script focuses control " + std::to_string(controlId) + ", which is not shown");
        }
    });
}

HeadlessBackend& HeadlessBackend::MoveTrackbar(int controlId, int position, DWORD delayMs) {
    return Add(delayMs, [this, controlId, position] {
        NativeWindow* bar = Lookup(Control(controlId));
        if (!bar || bar->info.kind != NativeKind::Trackbar) {
            ReportContractBreak("the script drags trackbar " + std::to_string(controlId) + ", which is not shown");
            return;
        }
        bar->trackPos = std::clamp(position, bar->trackMin, std::max(bar->trackMin, bar->trackMax));
        WindowInput().TrackbarMoved(bar->hwnd, bar->trackPos);
    });
}

HeadlessBackend& HeadlessBackend::CloseBox(DWORD delayMs) {
    return Add(delayMs, [this] {
        if (HWND top = TopWindow())
            WindowInput().CloseRequested(top);
        else
            ReportContractBreak("the script closes a window, but none is shown");
    });
}

HeadlessBackend& HeadlessBackend::Minimize(bool minimized, DWORD delayMs) {
    return Add(delayMs, [this, minimized] {
        NativeWindow* top = Lookup(TopWindow());
        if (!top) {
            ReportContractBreak("the script minimises a window, but none is shown");
            return;
        }
        top->show = minimized ? NativeShow::Minimized : NativeShow::Normal;
        WindowInput().Minimized(top->hwnd, minimized);
    });
}

HeadlessBackend& HeadlessBackend::Wait(DWORD delayMs) {
    return Add(delayMs, [] {});
}

HeadlessBackend& HeadlessBackend::Run(std::function<void()> step, DWORD delayMs) {
    return Add(delayMs, std::move(step));
}

void HeadlessBackend::PassTime(DWORD ms) {
    if (IsManualClock())
        AdvanceManualClock(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

WaitResult HeadlessBackend::WaitForEvents(std::optional<DWORD> timeoutMs) {
    if (steps_.empty()) {
        if (!timeoutMs)
            return WaitResult::NothingToWaitFor;
        PassTime(*timeoutMs);
        return WaitResult::Timeout;
    }
    const DWORD untilStep = DWORD(std::max<std::int32_t>(Diff(steps_.front().due, GetTickCount()), 0));
    if (timeoutMs && *timeoutMs < untilStep) {
        PassTime(*timeoutMs);
        return WaitResult::Timeout;
    }
    PassTime(untilStep);
    // Taken off the script before it runs: a step may itself run a message loop.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (!steps_.empty())
        steps_.front().due = GetTickCount() + steps_.front().delay;
    step.action();
    return WaitResult::Input;
}

// --- What is shown --------------------------------------------------------------------

NativeWindow* HeadlessBackend::Lookup(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

const NativeWindow* HeadlessBackend::Find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

HWND HeadlessBackend::TopWindow() const {
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it)
        if (const NativeWindow* w = Find(*it); w && w->show != NativeShow::Hidden)
            return *it;
    return nullptr;
}

HWND HeadlessBackend::Control(int controlId) const {
    HWND top = TopWindow();
    for (const auto& [hwnd, w] : windows_)
        if (w.info.parent == top && top && w.info.id == controlId)
            return hwnd;
    return nullptr;
}

// --- Backend --------------------------------------------------------------------------

void HeadlessBackend::CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) {
    NativeWindow w;
    w.hwnd = hwnd;
    w.info = info;
    windows_[hwnd] = std::move(w);
    if (!info.parent)
        topLevel_.push_back(hwnd);
}

void HeadlessBackend::DestroyNativeWindow(HWND hwnd) {
    windows_.erase(hwnd);
    topLevel_.erase(std::remove(topLevel_.begin(), topLevel_.end(), hwnd), topLevel_.end());
    if (focus_ == hwnd)
        focus_ = nullptr;
}

void HeadlessBackend::SetText(HWND hwnd, const std::wstring& text) {
    if (NativeWindow* w = Lookup(hwnd))
        w->info.text = text;
}

void HeadlessBackend::SetFocus(HWND hwnd) { focus_ = hwnd; }

void HeadlessBackend::ShowWindow(HWND hwnd, NativeShow show) {
    if (NativeWindow* w = Lookup(hwnd))
        w->show = show;
}

void HeadlessBackend::MoveWindow(HWND hwnd, const RECT& rect) {
    if (NativeWindow* w = Lookup(hwnd))
        w->info.rect = rect;
}

void HeadlessBackend::EnableWindow(HWND hwnd, bool enabled) {
    if (NativeWindow* w = Lookup(hwnd))
        w->enabled = enabled;
}

void HeadlessBackend::SetTrackbar(HWND hwnd, int minimum, int maximum, int position) {
    if (NativeWindow* w = Lookup(hwnd)) {
        w->trackMin = minimum;
        w->trackMax = maximum;
        w->trackPos = position;
    }
}

void HeadlessBackend::SetIcon(HWND hwnd, bool big, const IconGroup* group) {
    if (NativeWindow* w = Lookup(hwnd))
        (big ? w->bigIcon : w->smallIcon) = group;
}

void HeadlessBackend::Present(HWND hwnd, const platform::gdi::Surface&, const RECT& dirty) {
    if (NativeWindow* w = Lookup(hwnd)) {
        ++w->presents;
        w->lastPresented = dirty;
    }
}

SIZE HeadlessBackend::DialogBaseUnits(const DialogFont& font) {
    return font.typeface.empty() ? SIZE{8, 16} : SIZE{6, 13};
}

HeadlessBackend& InstallHeadless(DWORD clockStart) {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    UseManualClock(clockStart);
    return ref;
}

}  // namespace platform::headless
