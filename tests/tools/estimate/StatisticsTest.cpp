/*
 * Checks the interval, quantile, mean and best-share functions against numbers worked out by hand.
 * With no data the interval widens to the whole range from 0 to 1, while the other three return an
 * empty result, which is why the tests dereference their results only where values exist.
 */
#include <gtest/gtest.h>

#include "tools/estimate/Statistics.h"

namespace cooktest {
namespace {

TEST(EstimateStatistics, WilsonIntervalsOfKnownCounts) {
    struct Case {
        int wins, plays;
        double low, high;
    };
    // Worked out independently from the closed form with z = 1.959964.
    const Case cases[] = {
        {0, 10, 0.000000, 0.277533}, {5, 10, 0.236593, 0.763407},   {10, 10, 0.722467, 1.000000},
        {1, 20, 0.008881, 0.236131}, {81, 263, 0.255289, 0.366210}, {450, 500, 0.870578, 0.923322},
        {0, 0, 0.000000, 1.000000},  // no plays: nothing is known
    };
    // The table is rounded to six decimals, so an exact comparison would fail.
    for (const Case& c : cases) {
        const Statistics::Interval interval = Statistics::wilson(c.wins, c.plays);
        EXPECT_NEAR(interval.low, c.low, 1e-6) << c.wins << "/" << c.plays;
        EXPECT_NEAR(interval.high, c.high, 1e-6) << c.wins << "/" << c.plays;
    }
}

TEST(EstimateStatistics, QuantilesInterpolateBetweenOrderStatistics) {
    const std::vector<double> values{1, 2, 3, 4, 10};
    struct Case {
        double p, expected;
    };
    // The position is p × (n - 1) in the sorted values: 0.10 × 4 = 0.4 gives 1 + 0.4 × 1 = 1.4,
    // and 0.90 × 4 = 3.6 gives 4 + 0.6 × 6 = 7.6.
    const Case cases[] = {{0.0, 1}, {0.10, 1.4}, {0.25, 2}, {0.5, 3}, {0.75, 4}, {0.90, 7.6}, {1.0, 10}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(*Statistics::quantile(values, c.p), c.expected) << c.p;
    EXPECT_DOUBLE_EQ(*Statistics::quantile({7}, 0.9), 7) << "one value is every quantile";
    EXPECT_FALSE(Statistics::quantile({}, 0.5));
    EXPECT_FALSE(Statistics::mean({}));
    EXPECT_DOUBLE_EQ(*Statistics::mean(values), 4);
}

TEST(EstimateStatistics, BestShareIsTheMeanOfTheStrongestPlays) {
    std::vector<double> margins;
    for (int i = 0; i < 40; ++i) margins.push_back(i / 40.0);  // 0, 0.025, ... 0.975
    // 5 % of 40 is 2 plays: 0.975 and 0.95; 15 % is 6.
    EXPECT_DOUBLE_EQ(*Statistics::bestShareMean(margins, 5), (0.975 + 0.95) / 2);
    EXPECT_DOUBLE_EQ(*Statistics::bestShareMean(margins, 15), (39 + 38 + 37 + 36 + 35 + 34) / 6.0 / 40);
    // Fewer plays than one in twenty: the best play alone.
    EXPECT_DOUBLE_EQ(*Statistics::bestShareMean({-0.5, 0.2, -1}, 5), 0.2);
    // The floor of one play does not apply here, as there is no play to take.
    EXPECT_FALSE(Statistics::bestShareMean({}, 5));
}

}  // namespace
}  // namespace cooktest
