/*
 * Holds the optional seed; while it is empty, each RandomSeed() call reads the clock afresh.
 */
#include "app/RandomSeed.h"

#include <ctime>

namespace {

std::optional<std::uint32_t> g_seed;

}  // namespace

void SetRandomSeed(std::optional<std::uint32_t> seed) { g_seed = seed; }

unsigned RandomSeed() { return g_seed ? unsigned{*g_seed} : static_cast<unsigned>(std::time(nullptr)); }
