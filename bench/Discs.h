// The discs both ellipse benchmarks draw: bodies of radius 10 to 19 at spread-out
// centres of an 825 x 483 drawing area, boxes as a body computes them (top below bottom).
#pragma once

#include <array>
#include <cstdint>

namespace bench {

constexpr int kWidth = 825;
constexpr int kHeight = 483;

struct Disc {
    int left, top, right, bottom;  // top > bottom, as the bodies pass them
    int radius;
};

inline std::array<Disc, 1024> MakeDiscs(int minRadius, int maxRadius) {
    std::array<Disc, 1024> discs{};
    std::uint32_t seed = 12345u;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % range);
    };
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const int r = minRadius + static_cast<int>(i % std::size_t(maxRadius - minRadius + 1));
        const int cx = next(kWidth);
        const int cy = next(kHeight);
        discs[i] = Disc{cx - r, cy + r, cx + r, cy - r, r};
    }
    return discs;
}

}  // namespace bench
