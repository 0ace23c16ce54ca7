// The pixels of one window and the part of them changed since they were last presented.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/DirtyRegion.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/PixelBuffer.h"

namespace platform::gdi {

// Pixels are 32-bit premultiplied ARGB (0xAARRGGBB), the layout a toolkit image can wrap
// without copying. Drawing writes opaque pixels; a fresh overlay surface is transparent.
//
// Until something draws into it a surface is one colour and holds a single row, not a
// buffer: most windows (the dialog's own background, overlays) are never drawn into, and a
// whole-window buffer each would be most of the program's memory.
class Surface {
public:
    Surface(int width, int height, std::uint32_t fill);
    // A copy takes its buffer from the same memory, and writes only the rows held.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps the pixels that still fit; new area gets `fill`.
    void Resize(int width, int height, std::uint32_t fill);
    void Fill(std::uint32_t argb);
    // `r` must lie inside the surface.
    void FillRect(const RECT& r, std::uint32_t argb);

    // Where the buffer is taken from from now on (null: the heap). A buffer already held
    // moves there at once, pixels and all.
    void SetMemory(std::shared_ptr<PixelMemory> memory);

    // True while every pixel is UniformColour() and no buffer is held.
    bool IsUniform() const { return !stored_; }
    // The colour of every pixel of a row that nothing has written into.
    std::uint32_t UniformColour() const { return uniform_; }

    // Writing rows makes the surface hold a buffer; a row holds its pixels there from the
    // first write into it on. Rows never written read as UniformColour() and leave their
    // part of the buffer untouched, so that memory the drawing never reaches is never made
    // resident.
    std::uint32_t* Row(int y) {
        if (!stored_ || !held_[std::size_t(y)])
            HoldRowStored(y);
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    const std::uint32_t* Row(int y) const {
        return RowHeld(y) ? pixels_.data() + std::size_t(y) * std::size_t(width_) : uniformRow_.data();
    }
    bool RowHeld(int y) const { return stored_ && held_[std::size_t(y)]; }
    // Makes rows first..last (clipped to the surface) hold their pixels, as writing them
    // would: for a walk that steps a row pointer across them.
    void HoldRows(int first, int last);
    // Null while the surface is uniform. Row y lies at Data() + y * Width() when RowHeld(y);
    // the other rows there hold nothing.
    const std::uint32_t* Data() const { return stored_ ? pixels_.data() : nullptr; }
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
    void Store();
    void HoldRow(int y);
    void HoldRowStored(int y);  // Store(), then HoldRow(y) if y is not held
    // A buffer of this size from `memory`, with this surface's held rows copied into it.
    PixelBuffer CopyOfHeldRows(const std::shared_ptr<PixelMemory>& memory) const;
    void BecomeUniform(std::uint32_t argb);

    int width_;
    int height_;
    bool stored_ = false;
    std::uint32_t uniform_ = 0;
    std::vector<std::uint32_t> uniformRow_;  // width_ pixels of uniform_
    std::vector<std::uint8_t> held_;         // per row, while stored: whether it holds its pixels
    std::shared_ptr<PixelMemory> memory_;
    PixelBuffer pixels_;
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
