// The pixels of one window and the part of them changed since they were last presented.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/DirtyRegion.h"
#include "platform/core/WinTypes.h"

namespace platform::gdi {

// Pixels are 32-bit premultiplied ARGB (0xAARRGGBB), the layout a toolkit image can wrap
// without copying. Drawing writes opaque pixels; a fresh overlay surface is transparent.
class Surface {
public:
    Surface(int width, int height, std::uint32_t fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps the pixels that still fit; new area gets `fill`.
    void Resize(int width, int height, std::uint32_t fill);
    void Fill(std::uint32_t argb);

    std::uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

    // Region changed since the backend last presented it; empty when nothing changed.
    void MarkDirty(const RECT& r);
    const DirtyRegion& DirtyArea() const { return dirty_; }
    RECT Dirty() const { return dirty_.Bounds(); }
    bool HasDirty() const { return !dirty_.Empty(); }
    // Both empty the region; the first returns its bounding box.
    RECT TakeDirty();
    DirtyRegion TakeDirtyArea();

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    DirtyRegion dirty_;
};

constexpr std::uint32_t ToArgb(COLORREF c) {
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
           std::uint32_t(GetBValue(c));
}
constexpr COLORREF FromArgb(std::uint32_t argb) {
    return RGB(BYTE((argb >> 16) & 0xFF), BYTE((argb >> 8) & 0xFF), BYTE(argb & 0xFF));
}

// Surfaces still referenced by a DC must outlive it: the window layer deletes a window's
// DCs before its surface.

}  // namespace platform::gdi
