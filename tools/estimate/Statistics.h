#pragma once

#include <optional>
#include <vector>

// The statistics of a set of plays, as the summary reports them.
class Statistics {
public:
    struct Interval {
        double low = 0, high = 1;
    };

    // The 95 % Wilson score interval of `successes` out of `trials` ([0, 1] without trials). Unlike
    // the normal approximation it stays inside [0, 1] and is honest at 0 and at every success.
    static Interval wilson(int successes, int trials);

    // The p-quantile (0 <= p <= 1) of `sorted` (ascending), linear between the two nearest order
    // statistics (h = (n - 1) p); none when there are no values.
    static std::optional<double> quantile(const std::vector<double>& sorted, double p);
    static std::optional<double> mean(const std::vector<double>& values);

    // The mean of the highest `percent` % of `values` (at least one of them): how the strongest
    // plays among many went. None when there are no values.
    static std::optional<double> bestShareMean(std::vector<double> values, double percent);
};
