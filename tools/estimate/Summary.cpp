/*
 * Groups plays by level and bot and turns each group into one row of figures, which csv() writes
 * as text. compute() walks the plan rather than the plays, so the plan alone decides which rows
 * exist and in what order. csvHeader() and csv() have to list their columns in the same order.
 */
#include "tools/estimate/Summary.h"

#include <algorithm>
#include <cstdio>

namespace {

// A missing value becomes an empty cell, which keeps it apart from a real zero.
std::string fixed(std::optional<double> value, int decimals) {
    if (!value) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

}  // namespace

Summary Summary::compute(const PlayPlan& plan, const std::vector<PlayRecord>& plays) {
    Summary summary;
    for (int level : plan.levels)
        for (PlayBot::Kind kind : plan.bots) {
            // A pair without plays still gets its row: win rate 0, interval 0 to 1, no means or
            // quantiles.
            Row row;
            row.level = level;
            row.bot = PlayBot::kindName(kind);
            std::vector<double> left, progress, margins;
            for (const PlayRecord& play : plays) {
                if (play.level != level || play.bot != row.bot) continue;
                // The limit comes from the first matching play and stands for the whole group.
                if (row.plays++ == 0) {
                    row.limitKind = play.limitKind;
                    row.limit = play.limit;
                }
                margins.push_back(play.margin());
                if (play.won()) {
                    ++row.wins;
                    left.push_back(play.limitLeft);
                    // The clamp keeps the index inside the four counters.
                    ++row.stars[std::clamp(play.stars, 0, 3)];
                } else {
                    if (play.result == "stuck") ++row.stuck;
                    // Lost and stuck plays both land here, so each play feeds either left or
                    // progress, while margins takes them all.
                    progress.push_back(play.progress);
                }
            }
            row.winRate = row.plays ? static_cast<double>(row.wins) / row.plays : 0;
            row.winInterval = Statistics::wilson(row.wins, row.plays);
            row.leftMean = Statistics::mean(left);
            row.progressMean = Statistics::mean(progress);
            // quantile() expects ascending values; the means above do not depend on sorting.
            std::sort(left.begin(), left.end());
            std::sort(progress.begin(), progress.end());
            for (int q : kQuantiles) {
                row.leftQuantiles.push_back(Statistics::quantile(left, q / 100.0));
                row.progressQuantiles.push_back(Statistics::quantile(progress, q / 100.0));
            }
            // Small groups still give a figure: with 10 plays the best 5 % is one play and the
            // best 15 % is two.
            row.best5 = Statistics::bestShareMean(margins, 5);
            row.best15 = Statistics::bestShareMean(margins, 15);
            summary.rows_.push_back(std::move(row));
        }
    return summary;
}

const Summary::Row* Summary::find(int level, const std::string& bot) const {
    for (const Row& row : rows_)
        if (row.level == level && row.bot == bot) return &row;
    return nullptr;
}

std::string Summary::csvHeader() {
    std::string header = "level,bot,limit_kind,limit,plays,wins,stuck,win_rate,win_low,win_high,left_mean";
    for (int q : kQuantiles) header += ",left_q" + std::to_string(q);
    header += ",progress_mean";
    for (int q : kQuantiles) header += ",progress_q" + std::to_string(q);
    return header + ",stars_0,stars_1,stars_2,stars_3,best5,best15\n";
}

std::string Summary::csv() const {
    std::string out = csvHeader();
    for (const Row& row : rows_) {
        out += std::to_string(row.level) + "," + row.bot + "," + row.limitKind + "," +
               std::to_string(row.limit) + "," + std::to_string(row.plays) + "," + std::to_string(row.wins) +
               "," + std::to_string(row.stuck) + "," + fixed(row.winRate, 4) + "," +
               fixed(row.winInterval.low, 4) + "," + fixed(row.winInterval.high, 4) + "," +
               fixed(row.leftMean, 2);
        // The quantiles were pushed in kQuantiles order, the order in which csvHeader() names
        // their columns.
        for (const auto& q : row.leftQuantiles) out += "," + fixed(q, 2);
        out += "," + fixed(row.progressMean, 4);
        for (const auto& q : row.progressQuantiles) out += "," + fixed(q, 4);
        for (int stars : row.stars) out += "," + std::to_string(stars);
        out += "," + fixed(row.best5, 4) + "," + fixed(row.best15, 4) + "\n";
    }
    return out;
}
