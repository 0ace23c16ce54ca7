// The p-th percentile of a sample (p in [0, 1]), interpolated between the two nearest
// ranks. The measurement programs report with it, so that their figures compare. The
// sample must not be empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace measure {

inline double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double rank = p * double(values.size() - 1);
    const std::size_t low = std::size_t(rank);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - double(low));
}

}  // namespace measure
