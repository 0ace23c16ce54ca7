/*
 * Keeps one process-wide choice of experiment, Gust until another is set.
 */
#include "app/ChosenExperiment.h"

namespace {

Experiment g_chosen = Experiment::Gust;

}  // namespace

void SetChosenExperiment(Experiment kind) { g_chosen = kind; }

Experiment ChosenExperiment() { return g_chosen; }
