// A window's pixels and the region changed since they were last presented.
#include <algorithm>
#include <utility>

#include "platform/core/Rect.h"
#include "platform/gdi/PixelFill.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// Negative sizes become zero, so the size_t products and row lengths computed from them later
// cannot wrap to huge values.
Surface::Surface(int width, int height, std::uint32_t fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    BecomeUniform(fill);
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      stored_(other.stored_),
      uniform_(other.uniform_),
      uniformRow_(other.uniformRow_),
      held_(other.held_),
      memory_(other.memory_),
      dirty_(other.dirty_) {
    // A uniform source has no buffer, so copying the members is enough; pixels_ then stays empty.
    if (stored_)
        pixels_ = other.CopyOfHeldRows(memory_);
}

Surface& Surface::operator=(const Surface& other) {
    // The temporary takes its own buffer before anything here changes, so a failed allocation
    // leaves this surface as it was.
    if (this != &other)
        *this = Surface(other);
    return *this;
}

PixelBuffer Surface::CopyOfHeldRows(const std::shared_ptr<PixelMemory>& memory) const {
    // The copy has the same row offsets, so held_ stays valid for it. Rows not held are skipped
    // because their part of the buffer carries no meaning.
    PixelBuffer copy(pixels_.size(), memory);
    for (int y = 0; y < height_; ++y)
        if (held_[std::size_t(y)])
            std::copy_n(Row(y), width_, copy.data() + std::size_t(y) * std::size_t(width_));
    return copy;
}

// width_ must already have its new value, since uniformRow_ is sized from it and the const Row()
// hands that row out for every unheld y.
void Surface::BecomeUniform(std::uint32_t argb) {
    stored_ = false;
    uniform_ = argb;
    uniformRow_.assign(std::size_t(width_), argb);
    held_ = {};
    pixels_ = PixelBuffer();
}

void Surface::Store() {
    if (stored_)
        return;
    // No row is filled here: with every held_ flag at 0, all rows go on reading as uniform_.
    pixels_ = PixelBuffer(std::size_t(width_) * std::size_t(height_), memory_);
    held_.assign(std::size_t(height_), 0);
    stored_ = true;
}

void Surface::HoldRowStored(int y) {
    Store();
    if (!held_[std::size_t(y)])
        HoldRow(y);
}

// The whole row is filled before it is flagged, because the caller may write only part of it and
// the rest must still show uniform_.
void Surface::HoldRow(int y) {
    FillPixels(pixels_.data() + std::size_t(y) * std::size_t(width_), std::size_t(width_), uniform_);
    held_[std::size_t(y)] = 1;
}

void Surface::HoldRows(int first, int last) {
    // On a surface 4 high, -2..5 becomes 0..3. A range wholly outside leaves first > last and
    // returns before a buffer is taken.
    first = std::max(first, 0);
    last = std::min(last, height_ - 1);
    if (first > last)
        return;
    Store();
    for (int y = first; y <= last; ++y)
        if (!held_[std::size_t(y)])
            HoldRow(y);
}

void Surface::SetMemory(std::shared_ptr<PixelMemory> memory) {
    memory_ = std::move(memory);
    // The old buffer is read while the new one is built, and replaced only afterwards. Pointers
    // got earlier from Row() or Data() must be fetched again.
    if (stored_)
        pixels_ = CopyOfHeldRows(memory_);
}

void Surface::Resize(int width, int height, std::uint32_t fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Shrinking 100x50 to 80x50 adds no area, so `fill` is irrelevant and uniform_ stays. Growing
    // to 120x50 in another colour needs real pixels.
    const bool staysUniform = !stored_ && (fill == uniform_ || (width <= width_ && height <= height_));
    if (staysUniform) {
        width_ = width;
        height_ = height;
        BecomeUniform(uniform_);
    } else {
        PixelBuffer pixels(std::size_t(width) * std::size_t(height), memory_);
        std::vector<std::uint8_t> held(std::size_t(height), 0);
        const int keepW = std::min(width, width_);
        const int keepH = std::min(height, height_);
        for (int y = 0; y < height; ++y) {
            // A row left unheld must read as uniform_ all along: the kept part of an unheld
            // row does, and so does new area only when `fill` is that colour.
            const bool kept = y < keepH;
            if (kept && !RowHeld(y) && (width <= width_ || fill == uniform_))
                continue;
            if (!kept && fill == uniform_)
                continue;
            std::uint32_t* out = pixels.data() + std::size_t(y) * std::size_t(width);
            // The cast picks the const Row(), which reads an unheld row from uniformRow_; the
            // other overload would make the old surface hold it. Row() also needs the old width_,
            // so the members change only after the loop.
            if (kept)
                std::copy_n(static_cast<const Surface&>(*this).Row(y), keepW, out);
            // Going from 80 to 100 wide, a kept row gets 80 copied pixels and 20 of `fill`, a new
            // row 100 of `fill`. When narrowing, the count is 0.
            FillPixels(out + (kept ? keepW : 0), std::size_t(width - (kept ? keepW : 0)), fill);
            held[std::size_t(y)] = 1;
        }
        pixels_ = std::move(pixels);
        held_ = std::move(held);
        stored_ = true;
        width_ = width;
        height_ = height;
        uniformRow_.assign(std::size_t(width_), uniform_);
    }
    // What was dirty and still exists stays dirty.
    dirty_.Clip(RectOfSize(width_, height_));
}

void Surface::Fill(std::uint32_t argb) {
    // A buffer once held is kept: a window drawn into after one fill is drawn into after the
    // next. Its rows go back to the uniform colour without being written.
    if (stored_) {
        uniform_ = argb;
        uniformRow_.assign(std::size_t(width_), argb);
        // Clearing the flags is what recolours the rows; IsUniform() stays false because the
        // buffer remains.
        std::fill(held_.begin(), held_.end(), 0);
    } else {
        BecomeUniform(argb);
    }
    MarkDirty(RectOfSize(width_, height_));
}

void Surface::FillRect(const RECT& r, std::uint32_t argb) {
    if (IsEmptyRect(r))
        return;
    // No pixel would change, so no buffer is taken, but the area still counts as dirty.
    if (!stored_ && argb == uniform_) {
        MarkDirty(r);
        return;
    }
    if (r.left <= 0 && r.top <= 0 && r.right >= width_ && r.bottom >= height_) {
        Fill(argb);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        // A row that holds nothing already reads as the surface's colour.
        if (argb == uniform_ && !RowHeld(y))
            continue;
        // Row() holds the full row first, so the pixels left and right of `r` keep their colour.
        std::uint32_t* row = Row(y);
        FillPixels(row + r.left, std::size_t(r.right - r.left), argb);
    }
    MarkDirty(r);
}

// Clipping keeps the region inside the surface: at 100x50, {90, 40, 120, 60} is added as {90, 40,
// 100, 50}.
void Surface::MarkDirty(const RECT& r) {
    dirty_.Add(IntersectRects(r, RectOfSize(width_, height_)));
}

RECT Surface::TakeDirty() {
    const RECT taken = dirty_.Bounds();
    dirty_.Clear();
    return taken;
}

DirtyRegion Surface::TakeDirtyArea() {
    const DirtyRegion taken = dirty_;
    dirty_.Clear();
    return taken;
}

}  // namespace platform::gdi
