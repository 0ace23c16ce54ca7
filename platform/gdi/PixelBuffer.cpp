/*
 * Owns a block of pixels and gives it back to where it came from. The constructor sets memory_
 * only when that PixelMemory supplied the block, and Release goes by it: Free when set, delete[]
 * when null.
 */
#include "platform/gdi/PixelBuffer.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

PixelBuffer::PixelBuffer(std::size_t count, const std::shared_ptr<PixelMemory>& memory)
    : size_(count) {
    if (count == 0)
        return;
    if (memory) {
        data_ = memory->Allocate(count);
        if (data_)
            memory_ = memory;
    }
    if (!data_)
        data_ = new std::uint32_t[count];
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      memory_(std::move(other.memory_)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    // Moving onto itself would otherwise release the very pixels it is about to take.
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        memory_ = std::move(other.memory_);
    }
    return *this;
}

void PixelBuffer::Release() noexcept {
    if (memory_)
        memory_->Free(data_, size_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = 0;
    memory_.reset();
}

}  // namespace platform::gdi
