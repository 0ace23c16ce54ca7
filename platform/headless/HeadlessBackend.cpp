/*
 * Keeps one record per window in a map instead of making real windows. Calls from the window layer
 * write into these records, and the script player reads and edits the same ones through Find and
 * Control. A setter that looks up a handle without a record does nothing. Top-level handles are
 * also listed in creation order, and creating or destroying a window must keep that list in step
 * with the map.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/core/TickCount.h"
#include "platform/gdi/Surface.h"

namespace platform::headless {

// --- What is shown --------------------------------------------------------------------

NativeWindow* HeadlessBackend::Find(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

const NativeWindow* HeadlessBackend::Find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

HWND HeadlessBackend::TopWindow() const {
    // Walks from the newest window back. A minimised window still counts, since only Hidden is
    // passed over.
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it)
        if (const NativeWindow* w = Find(*it); w && w->show != NativeShow::Hidden)
            return *it;
    return nullptr;
}

HWND HeadlessBackend::Control(int controlId) const {
    HWND top = TopWindow();
    // Without the test of `top`, no shown window would mean a null parent to match, and a hidden
    // top-level window with this id could be returned.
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
    // The record starts Hidden, so TopWindow() passes over the window until ShowWindow changes
    // that.
    windows_[hwnd] = std::move(w);
    if (!info.parent)
        topLevel_.push_back(hwnd);
}

void HeadlessBackend::DestroyNativeWindow(HWND hwnd) {
    windows_.erase(hwnd);
    // A child's handle was never listed, so for it this removes nothing.
    topLevel_.erase(std::remove(topLevel_.begin(), topLevel_.end(), hwnd), topLevel_.end());
    if (focus_ == hwnd)
        focus_ = nullptr;
}

void HeadlessBackend::SetText(HWND hwnd, const std::wstring& text) {
    if (NativeWindow* w = Find(hwnd))
        w->info.text = text;
}

void HeadlessBackend::ShowWindow(HWND hwnd, NativeShow show) {
    if (NativeWindow* w = Find(hwnd))
        w->show = show;
}

void HeadlessBackend::MoveWindow(HWND hwnd, const RECT& rect) {
    if (NativeWindow* w = Find(hwnd))
        w->info.rect = rect;
}

void HeadlessBackend::SetTrackbar(HWND hwnd, int minimum, int maximum, int position) {
    if (NativeWindow* w = Find(hwnd)) {
        w->trackMin = minimum;
        w->trackMax = maximum;
        w->trackPos = position;
    }
}

void HeadlessBackend::SetDefaultButton(HWND button, bool isDefault) {
    if (NativeWindow* w = Find(button))
        w->info.defaultButton = isDefault;
}

void HeadlessBackend::Present(HWND hwnd, const platform::gdi::Surface&, const DirtyRegion&) {
    if (NativeWindow* w = Find(hwnd))
        ++w->presents;
}

SIZE HeadlessBackend::DialogBaseUnits(const DialogFont& font) {
    return font.typeface.empty() ? SIZE{8, 16} : SIZE{6, 13};
}

HeadlessBackend& InstallHeadless(DWORD clockStart) {
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move: ownership passes on, but the object stays at the same address.
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    UseManualClock(clockStart);
    return ref;
}

}  // namespace platform::headless
