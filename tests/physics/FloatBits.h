// Floats compared by bit pattern: the model promises exact results, not close ones.
#pragma once

#include <bit>
#include <cstdint>

inline std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
