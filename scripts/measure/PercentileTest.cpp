// Percentiles as the measurement programs report them.
#include <gtest/gtest.h>

#include <vector>

#include "Percentile.h"

namespace {

struct Case {
    std::vector<double> values;
    double p;
    double expected;
};

TEST(Percentile, InterpolatesBetweenTheTwoNearestRanks) {
    const Case cases[] = {
        {{7}, 0.5, 7},               // one value is every percentile
        {{7}, 0.99, 7},
        {{4, 1, 3, 2}, 0.0, 1},      // unsorted input: the smallest
        {{4, 1, 3, 2}, 1.0, 4},      // the largest
        {{4, 1, 3, 2}, 0.5, 2.5},    // the median of an even count lies between the middle two
        {{5, 1, 3}, 0.5, 3},         // of an odd count, on the middle one
        {{10, 20}, 0.25, 12.5},
        {{0, 100, 200, 300, 400}, 0.99, 396},  // rank 3.96: 300 + 0.96 * 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " of " << c.values.size() << " values");
        EXPECT_DOUBLE_EQ(measure::Percentile(c.values, c.p), c.expected);
    }
}

}  // namespace
