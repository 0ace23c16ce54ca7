// The seed of the program's random numbers, which the dialog hands to srand when it
// opens: the one from the command line, or else the clock's time, so that every run
// without one differs.
#pragma once

#include <cstdint>
#include <optional>

void SetRandomSeed(std::optional<std::uint32_t> seed);
unsigned RandomSeed();
