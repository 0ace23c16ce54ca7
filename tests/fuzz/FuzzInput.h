// Reads the fuzzer's bytes as a stream of small decisions. Past the end every read gives
// 0, so that any input, even an empty one, decodes to a finite program.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return pos_ >= size_; }

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t U16() { return std::uint16_t(Byte() | (Byte() << 8)); }
    std::uint32_t U32() { return std::uint32_t(U16()) | (std::uint32_t(U16()) << 16); }
    std::uint64_t U64() { return std::uint64_t(U32()) | (std::uint64_t(U32()) << 32); }
    // 0 .. n-1; n must be > 0.
    unsigned Below(unsigned n) { return n <= 256 ? Byte() % n : U16() % n; }
    bool Bit() { return (Byte() & 1) != 0; }

    // Mostly near the visible range [-margin, span + margin), sometimes an extreme of the
    // int range, sometimes any 32-bit value.
    int Coordinate(int span, int margin = 4) {
        const std::uint8_t how = Byte();
        if (how < 176)
            return int(how % unsigned(span + 2 * margin)) - margin;
        switch (how % 8) {
        case 0: return INT_MIN;
        case 1: return INT_MAX;
        case 2: return INT_MIN + 1;
        case 3: return INT_MAX - 1;
        case 4: return -(1 << 30);
        case 5: return 1 << 30;
        default: return int(U32());
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
