/*
 * Looks experiments up by scanning kExperiments in order and routes a start to one of two runners.
 * A kind that has a set-up goes to the set-up runner; a null set-up sends it to the gust's.
 */
#include "experiment/Experiment.h"

#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"

const char* ExperimentName(Experiment kind) {
    for (const ExperimentInfo& info : kExperiments)
        if (info.kind == kind)
            return info.name;
    return "";
}

std::optional<Experiment> ExperimentNamed(std::string_view name) {
    for (const ExperimentInfo& info : kExperiments)
        if (name == info.name)
            return info.kind;
    return std::nullopt;
}

const SetUp* SetUpOf(Experiment kind) {
    switch (kind) {
    case Experiment::Gust:
        return nullptr;
    case Experiment::Wind:
        return &WindSetUp();
    case Experiment::Friction:
        return &FrictionSetUp();
    case Experiment::Attractor:
        return &AttractorSetUp();
    }
    // Reached only by a value outside the enumerators, which StartExperiment would run as the
    // gust.
    return nullptr;
}

UINT_PTR StartExperiment(Experiment kind, CWnd& owner) {
    if (const SetUp* setUp = SetUpOf(kind))
        return StartSetUpExperiment(owner, *setUp);
    return StartGustExperiment(owner);
}
