// The experiments that OK can start: the gust, and the fixed set-ups.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/WinTypes.h"

class CWnd;
struct SetUp;

enum class Experiment { Gust, Wind, Friction, Attractor };

struct ExperimentInfo {
    Experiment kind;
    const char* name;
    const char* summary;  // one line of at most 47 characters
};

inline constexpr ExperimentInfo kExperiments[] = {
    {Experiment::Gust, "gust", "ten random bodies in a gusting wind"},
    {Experiment::Wind, "wind", "a steady wind's five ways of pushing a body"},
    {Experiment::Friction, "friction", "five bodies slowed by friction until they stop"},
    {Experiment::Attractor, "attractor", "bodies orbiting a point attractor; one escapes"},
};

const char* ExperimentName(Experiment kind);
std::optional<Experiment> ExperimentNamed(std::string_view name);

// The set-up of a fixed experiment; null for the gust.
const SetUp* SetUpOf(Experiment kind);

// Starts (or restarts) `kind` with `owner`'s timer 1; returns what setting the timer gave.
UINT_PTR StartExperiment(Experiment kind, CWnd& owner);
