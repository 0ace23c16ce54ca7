// Fills a run of pixels with one value, four at a time. A figure's rows are short spans
// (a disc's are some 10 to 40 pixels), where a general fill spends more on lining up and on
// its scalar tail than on the pixels; here the last four are stored over the ones before
// them, so a span costs one store per four pixels and no tail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::gdi {

inline void FillPixels(std::uint32_t* out, std::size_t count, std::uint32_t value) {
    typedef std::uint32_t Four __attribute__((vector_size(16)));
    if (count < 4) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = value;
        return;
    }
    const Four four = {value, value, value, value};
    std::uint32_t* const last = out + count - 4;
    for (; out < last; out += 4)
        std::memcpy(out, &four, sizeof four);  // unaligned: rows start anywhere
    std::memcpy(last, &four, sizeof four);
}

}  // namespace platform::gdi
