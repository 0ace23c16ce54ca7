// What a headless run does: how many ticks, and which outputs it writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "experiment/Experiment.h"

struct HeadlessOptions {
    static constexpr std::uint64_t kDefaultTicks = 100;

    Experiment experiment = Experiment::Gust;  // the one that OK starts
    std::optional<std::uint32_t> seed;   // the clock's time when not given
    std::uint64_t ticks = kDefaultTicks;  // at least 1
    std::string png;                      // the drawing area after the last tick; empty: none
    std::string framesDir;                // one PNG per tick; empty: none
    std::string trace;                    // CSV of the bodies per tick, "-" for stdout; empty: none
    std::string gif;                      // the drawing area per tick, animated; empty: none
};
