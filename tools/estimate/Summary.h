#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/estimate/PlayPlan.h"
#include "tools/estimate/PlayRecord.h"
#include "tools/estimate/Statistics.h"

// The statistics of an estimate per level and bot (summary.csv). Computed from the plays alone, in
// the plan's order, so that the same plays give the same bytes however they were run or sharded.
class Summary {
public:
    // The quantiles the summary reports, in percent.
    static constexpr int kQuantiles[] = {10, 25, 50, 75, 90};

    struct Row {
        int level = 0;
        std::string bot;
        std::string limitKind;  // "moves" or "seconds"
        int limit = 0;
        int plays = 0;
        int wins = 0;
        int stuck = 0;
        double winRate = 0;
        Statistics::Interval winInterval;
        // Moves or seconds left on wins; objective progress (0 to 1) on the other plays.
        std::optional<double> leftMean;
        std::vector<std::optional<double>> leftQuantiles;
        std::optional<double> progressMean;
        std::vector<std::optional<double>> progressQuantiles;
        int stars[4] = {0, 0, 0, 0};  // wins with 0, 1, 2, 3 stars
        // The mean margin (PlayRecord::margin) of the best 5 % and 15 % of the plays.
        std::optional<double> best5, best15;
    };

    // `plays` in the plan's order; plays of a level and bot the plan does not hold are left out.
    static Summary compute(const PlayPlan& plan, const std::vector<PlayRecord>& plays);

    const std::vector<Row>& rows() const { return rows_; }
    const Row* find(int level, const std::string& bot) const;
    std::string csv() const;
    static std::string csvHeader();

private:
    std::vector<Row> rows_;
};
