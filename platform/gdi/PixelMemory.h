// Where a surface keeps its pixels once it holds them.
//
// The heap, unless a backend gives the surface memory of its own: memory that its display
// reads in place, say, so that presenting a rectangle hands over where its rows lie
// instead of their bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

class PixelMemory {
public:
    virtual ~PixelMemory() = default;
    // Room for `count` pixels, or null when there is none here: the surface then uses the heap.
    virtual std::uint32_t* Allocate(std::size_t count) = 0;
    // `pixels` and `count` as Allocate gave and was asked for them.
    virtual void Free(std::uint32_t* pixels, std::size_t count) noexcept = 0;
};

}  // namespace platform::gdi
