#pragma once

#include <string>
#include <vector>

#include "tools/estimate/DifficultyBands.h"
#include "tools/estimate/PlayPlan.h"
#include "tools/estimate/Summary.h"

// The estimate for people: one HTML page (report.html) with charts drawn by gnuplot as inline SVG:
// the win rate across the levels per bot with its 95 % interval and the greedy bot's bands (levels
// outside their band marked), the distributions of moves or seconds left on wins, the margins of
// the best plays; then the summary as a table.
class EstimateReport {
public:
    // `bands` may be null (no band file). Charts that cannot be drawn (no gnuplot) are replaced by a
    // note, and `warning` says why; the page is written all the same.
    static std::string html(const PlayPlan& plan, const Summary& summary, const DifficultyBands* bands,
                            const std::string& scratchDir, std::string& warning);

private:
    static std::string winRateChart(const PlayPlan& plan, const Summary& summary,
                                    const DifficultyBands* bands);
    static std::string limitLeftChart(const PlayPlan& plan, const Summary& summary);
    static std::string bestPlaysChart(const PlayPlan& plan, const Summary& summary);
    static std::string table(const Summary& summary, const DifficultyBands* bands);
};
