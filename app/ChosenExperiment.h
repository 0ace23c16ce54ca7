// Which experiment OK starts, in the dialog and in a headless run: the one from the
// command line, or the gust.
#pragma once

#include "experiment/Experiment.h"

void SetChosenExperiment(Experiment kind);
Experiment ChosenExperiment();
