// Outputs of one run that would land on one another: two options naming the same file
// (after links are followed, or as two names of one file), two on standard output, or a
// file inside the frames folder. Found before anything is written, as a bad command line.
#pragma once

#include <string>

#include "app/HeadlessOptions.h"

// The message that says which, or empty when the outputs are apart. Two outputs on the
// null device are apart: nothing of either is kept.
std::string FindOutputOverlap(const HeadlessOptions& options);
