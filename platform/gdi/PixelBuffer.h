// A surface's pixel buffer: on the heap, or in the PixelMemory it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/PixelMemory.h"

namespace platform::gdi {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `count` pixels, from `memory` when it has room (null: the heap). What they hold is
    // unspecified, and none of their memory has been written.
    PixelBuffer(std::size_t count, const std::shared_ptr<PixelMemory>& memory);
    ~PixelBuffer() { Release(); }
    // Not copied: which of its pixels hold anything is the surface's to know.
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    std::uint32_t* data() { return data_; }
    const std::uint32_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::uint32_t* begin() { return data_; }
    std::uint32_t* end() { return data_ + size_; }

private:
    void Release() noexcept;

    std::uint32_t* data_ = nullptr;
    std::size_t size_ = 0;
    // Set only while data_ came from it; otherwise data_ is the heap's.
    std::shared_ptr<PixelMemory> memory_;
};

}  // namespace platform::gdi
