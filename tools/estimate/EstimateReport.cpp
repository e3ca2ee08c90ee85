/*
 * Turns a plan and its summary into one HTML page with the charts embedded. Each chart method
 * returns a complete gnuplot script made of shared axis settings, one inline data block per bot
 * and a single plot command; html runs the scripts and puts the SVG into the page. A bot's name
 * serves as the name of its data block, its title and the key to its colour. The same band test
 * picks the circled points in the chart and the marked rows in the table. The plan needs at least
 * one level and one bot.
 */
#include "tools/estimate/EstimateReport.h"

#include <cstdio>

#include "tools/estimate/Gnuplot.h"

namespace {

// The charts take their colours from here, so a bot looks the same in all of them. Every name
// other than greedy and random gets the same green.
const char* colourOf(const std::string& bot) {
    if (bot == "greedy") return "#1f77b4";
    if (bot == "random") return "#ff7f0e";
    return "#2ca02c";
}

// The precision is passed as an argument: fixed(0.8333, 2) gives "0.83". A text longer than the
// buffer is cut, not written past its end.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A missing value gives an empty text and not 0, which would read as a measured result.
std::string cell(const std::optional<double>& value, int decimals) {
    return value ? fixed(*value, decimals) : "";
}

// Looks at each input character once, so the ampersands it writes are not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Both limits belong to the band: with 0.4 to 0.6, a rate of 0.6 is inside and 0.61 outside. Rows
// of other bots, rows without plays and levels without a band are not judged and count as not
// outside.
bool outsideBand(const Summary::Row& row, const DifficultyBands* bands) {
    if (!bands || row.bot != DifficultyBands::kBot || row.plays == 0) return false;
    const DifficultyBands::Band* band = bands->find(row.level);
    return band && (row.winRate < band->low || row.winRate > band->high);
}

// Where a bot's marks stand beside the level's, so that the bots' bars do not hide each other.
double offset(const PlayPlan& plan, std::size_t bot) {
    // Centres the bots on the level: two stand at -0.11 and +0.11, three at -0.22, 0 and +0.22.
    // The casts come before the subtraction, because unsigned numbers would wrap for the bots left
    // of the centre.
    return (static_cast<double>(bot) - (static_cast<double>(plan.bots.size()) - 1) / 2) * 0.22;
}

// The axis, tics and frame shared by the charts across the levels.
std::string levelAxis(const PlayPlan& plan, const char* title, const char* ylabel) {
    // The level list must not be empty. It is searched for its ends since its order is not relied
    // on; levels 3 to 12 give an axis from 2.4 to 12.6, which leaves room for marks set beside the
    // outer levels.
    const int first = plan.levels.front(), last = plan.levels.back();
    int low = first, high = last;
    for (int level : plan.levels) {
        low = std::min(low, level);
        high = std::max(high, level);
    }
    std::string tics;
    // Only levels of the plan get a tic, each as a label and its position, such as "3" 3, "5" 5.
    for (int level : plan.levels)
        tics += (tics.empty() ? "" : ", ") + ("\"" + std::to_string(level) + "\" ") + std::to_string(level);
    // Comes first in every script; the callers add their ranges, data blocks and plot command
    // after it.
    return "set terminal svg size 1000,430 dynamic enhanced font \"sans,11\" background \"#ffffff\"\n"
           "set title \"" +
           std::string(title) +
           "\"\n"
           "set xrange [" +
           fixed(low - 0.6, 1) + ":" + fixed(high + 0.6, 1) +
           "]\n"
           "set xtics (" +
           tics + ")\nset xlabel \"level\"\nset ylabel \"" + ylabel +
           "\"\n"
           "set grid ytics lc \"#dddddd\"\nset key outside right top\nset border 3\nset tics nomirror\n";
}

}  // namespace

// Data blocks go into script and the matching plot clauses into plots, because gnuplot needs every
// block defined before the one plot command that uses them.
std::string EstimateReport::winRateChart(const PlayPlan& plan, const Summary& summary,
                                         const DifficultyBands* bands) {
    std::string script = levelAxis(plan, "Win rate per level, with its 95 % interval", "win rate");
    script += "set yrange [0:1.02]\nset ytics 0.1\n";
    std::string plots;
    if (bands) {
        script += "$bands << EOD\n";
        for (int level : plan.levels)
            if (const DifficultyBands::Band* band = bands->find(level))
                script +=
                    std::to_string(level) + " " + fixed(band->low, 4) + " " + fixed(band->high, 4) + "\n";
        script += "EOD\n";
        // Draws each band as a box around the level, 0.42 to either side, from low (column 2) to
        // high (column 3). It stands first in the plot command, so the bots' marks are drawn over
        // it.
        plots +=
            "$bands using 1:(($2+$3)/2):($1-0.42):($1+0.42):2:3 with boxxyerror fs transparent solid 0.18 "
            "noborder fc \"#2e8b57\" title \"greedy band\"";
    }
    // Collected in a string of its own while the bots' blocks are written, since one inline block
    // cannot be opened inside another.
    std::string outside = "$outside << EOD\n";
    for (std::size_t b = 0; b < plan.bots.size(); ++b) {
        const std::string bot = PlayBot::kindName(plan.bots[b]);
        script += "$" + bot + " << EOD\n";
        // Levels without plays get no point. The four columns are the shifted level, the win rate
        // and the two ends of its interval, as yerrorlines expects them.
        for (int level : plan.levels)
            if (const Summary::Row* row = summary.find(level, bot); row && row->plays) {
                const std::string x = fixed(level + offset(plan, b), 3);
                script += x + " " + fixed(row->winRate, 4) + " " + fixed(row->winInterval.low, 4) + " " +
                          fixed(row->winInterval.high, 4) + "\n";
                if (outsideBand(*row, bands)) outside += x + " " + fixed(row->winRate, 4) + "\n";
            }
        script += "EOD\n";
        plots += std::string(plots.empty() ? "" : ", ") + "$" + bot +
                 " using 1:2:3:4 with yerrorlines lw 1.5 pt 7 ps 0.6 lc \"" + colourOf(bot) + "\" title \"" +
                 bot + "\"";
    }
    // The extra point keeps the block from being empty when no level is outside its band. At -1 it
    // lies below the axis, which starts at 0, and is not seen.
    script += outside + "0 -1\nEOD\n";
    plots += ", $outside using 1:2 with points pt 6 ps 2.2 lw 2 lc \"#d62728\" title \"outside its band\"";
    return script + "plot " + plots + "\n";
}

// Draws the spread of what was left on wins as one candlestick per level and bot, so levels a bot
// never won have none.
std::string EstimateReport::limitLeftChart(const PlayPlan& plan, const Summary& summary) {
    std::string script = levelAxis(plan, "Moves left on wins (seconds on time levels): 10, 25, 50, 75, 90 %",
                                   "moves or seconds left");
    // A box width of 0.18 is less than the 0.22 between neighbouring bots, so their boxes do not
    // touch.
    script += "set yrange [0:*]\nset boxwidth 0.18 absolute\nset style fill solid 0.35 border\n";
    std::string plots;
    for (std::size_t b = 0; b < plan.bots.size(); ++b) {
        const std::string bot = PlayBot::kindName(plan.bots[b]);
        script += "$" + bot + " << EOD\n";
        for (int level : plan.levels)
            if (const Summary::Row* row = summary.find(level, bot); row && row->wins) {
                script += fixed(level + offset(plan, b), 3);
                for (const auto& q : row->leftQuantiles) script += " " + cell(q, 2);
                script += "\n";
            }
        // Keeps the block from being empty for a bot without wins. With level 1 as the lowest, the
        // axis starts at 0.4 and this box at 0 stays out of view.
        script += "0 0 0 0 0 0\nEOD\n";
        const std::string colour = colourOf(bot);
        // Columns 2 to 6 hold the 10, 25, 50, 75 and 90 % values. Candlesticks want box bottom,
        // whisker bottom, whisker top and box top, hence 3:2:6:5. The second clause draws the
        // median as a box of no height, without a second entry in the key.
        plots += std::string(plots.empty() ? "" : ", ") + "$" + bot +
                 " using 1:3:2:6:5 with candlesticks whiskerbars lc \"" + colour + "\" title \"" + bot +
                 "\", $" + bot + " using 1:4:4:4:4 with candlesticks lc \"" + colour + "\" lw 2 notitle";
    }
    return script + "plot " + plots + "\n";
}

// Shows wins and losses on one scale: by the chart's title, a quarter of the limit left on a win
// stands at 0.25, and a quarter of the objectives missing at -0.25. The zero line parts the two.
std::string EstimateReport::bestPlaysChart(const PlayPlan& plan, const Summary& summary) {
    std::string script =
        levelAxis(plan,
                  "Best 5 % (solid) and 15 % (dashed) of the plays: share of the limit left on a "
                  "win, above 0; share of the objectives missing, below",
                  "margin");
    script += "set yrange [-1:1]\nset ytics 0.25\nset xzeroaxis lt -1\n";
    std::string plots;
    for (std::size_t b = 0; b < plan.bots.size(); ++b) {
        const std::string bot = PlayBot::kindName(plan.bots[b]);
        script += "$" + bot + " << EOD\n";
        // Points stand on the level itself, without the sideways shift of the other charts,
        // because lines may cross without hiding each other.
        for (int level : plan.levels)
            if (const Summary::Row* row = summary.find(level, bot); row && row->best5)
                script +=
                    std::to_string(level) + " " + cell(row->best5, 4) + " " + cell(row->best15, 4) + "\n";
        script += "EOD\n";
        const std::string colour = colourOf(bot);
        plots += std::string(plots.empty() ? "" : ", ") + "$" + bot +
                 " using 1:2 with linespoints pt 7 ps 0.6 lc \"" + colour + "\" title \"" + bot + "\", $" +
                 bot + " using 1:3 with lines dt 2 lc \"" + colour + "\" notitle";
    }
    return script + "plot " + plots + "\n";
}

// Writes one row per row of the summary, in the summary's order. Values that do not exist, such as
// a median without wins, leave their cell empty.
std::string EstimateReport::table(const Summary& summary, const DifficultyBands* bands) {
    std::string out =
        "<table>\n<tr><th>level</th><th>bot</th><th>limit</th><th>plays</th><th>win rate</th><th>95 %</th>"
        "<th>band</th><th>left on wins (median)</th><th>progress on losses (mean)</th><th>stars 0/1/2/3</th>"
        "<th>best 5 %</th><th>best 15 %</th><th>stuck</th></tr>\n";
    for (const Summary::Row& row : summary.rows()) {
        const bool outside = outsideBand(row, bands);
        // The band is shown beside the greedy bot only, whether or not the rate lies inside it;
        // the row's colour tells that.
        const DifficultyBands::Band* band =
            bands && row.bot == DifficultyBands::kBot ? bands->find(row.level) : nullptr;
        // leftQuantiles[2] is the median, the middle of the five values that the candlestick chart
        // draws.
        out += std::string(outside ? "<tr class=\"outside\">" : "<tr>") + "<td>" + std::to_string(row.level) +
               "</td><td>" + row.bot + "</td><td>" + std::to_string(row.limit) + " " + row.limitKind +
               "</td><td>" + std::to_string(row.plays) + "</td><td>" + fixed(row.winRate, 3) + "</td><td>" +
               fixed(row.winInterval.low, 3) + "–" + fixed(row.winInterval.high, 3) + "</td><td>" +
               (band ? fixed(band->low, 2) + "–" + fixed(band->high, 2) : std::string()) + "</td><td>" +
               cell(row.leftQuantiles[2], 1) + "</td><td>" + cell(row.progressMean, 3) + "</td><td>" +
               std::to_string(row.stars[0]) + "/" + std::to_string(row.stars[1]) + "/" +
               std::to_string(row.stars[2]) + "/" + std::to_string(row.stars[3]) + "</td><td>" +
               cell(row.best5, 3) + "</td><td>" + cell(row.best15, 3) + "</td><td>" +
               std::to_string(row.stuck) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// Always returns a whole page, even if gnuplot fails. The caller passes an empty warning and finds
// the first drawing error in it afterwards.
std::string EstimateReport::html(const PlayPlan& plan, const Summary& summary, const DifficultyBands* bands,
                                 const std::string& scratchDir, std::string& warning) {
    std::string bots;
    for (PlayBot::Kind kind : plan.bots)
        bots += std::string(bots.empty() ? "" : ", ") + PlayBot::kindName(kind);
    // The last seed is base + plays - 1: base 1 with 100 plays reads "1 to 100". The sum is made
    // in 64 bits, as the base may be larger than an int.
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Level difficulty "
        "estimate</title>\n<style>\nbody{font-family:sans-serif;margin:2em;color:#222}\n"
        "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:2px 6px;"
        "text-align:right}th{background:#f2f2f2}tr.outside td{background:#fde2e2}\n"
        "svg{max-width:100%;height:auto;display:block;margin:1em "
        "0}\n.note{color:#a33}\n</style>\n</head>\n<body>\n"
        "<h1>Level difficulty estimate</h1>\n<p>Levels " +
        PlayPlan::levelsText(plan.levels) + "; bots " + bots + "; " + std::to_string(plan.plays) +
        " plays per level and bot, seeds " + std::to_string(plan.seedBase) + " to " +
        std::to_string(plan.seedBase + static_cast<std::uint64_t>(plan.plays) - 1) + "; think time " +
        plan.think.text() + " per move.</p>\n";

    // Uses the same check as the command's --check, so the page lists the levels in the same words
    // as the console.
    std::vector<std::string> outside = bands ? bands->check(summary) : std::vector<std::string>();
    if (bands) {
        if (outside.empty()) {
            page += "<p>Every level's greedy win rate lies in its band.</p>\n";
        } else {
            page += "<p class=\"note\">Outside their band:</p>\n<ul>\n";
            for (const std::string& line : outside) page += "<li>" + escaped(line) + "</li>\n";
            page += "</ul>\n";
        }
    }
    // The scripts are run one by one in the order of the page, and a failed chart does not stop
    // the next.
    for (const std::string& script :
         {winRateChart(plan, summary, bands), limitLeftChart(plan, summary), bestPlaysChart(plan, summary)}) {
        std::string svg, error;
        if (Gnuplot::run(script, scratchDir, svg, error)) {
            page += Gnuplot::inlineSvg(svg) + "\n";
        } else {
            // Only the first error is kept for the caller, since a missing gnuplot would fail
            // every chart alike; the page still shows each chart's own error in its place.
            if (warning.empty()) warning = error;
            page += "<p class=\"note\">The chart could not be drawn: " + escaped(error) + "</p>\n";
        }
    }
    page += "<h2>Summary</h2>\n" + table(summary, bands);
    if (bands) {
        page += "<h2>Bands</h2>\n<table>\n<tr><th>level</th><th>greedy win rate</th><th>note</th></tr>\n";
        // Lists the whole band file in ascending order of level, including levels that were not
        // played. The notes are free text written by people, so they are escaped.
        for (const auto& [level, band] : bands->bands())
            page += "<tr><td>" + std::to_string(level) + "</td><td>" + fixed(band.low, 2) + "–" +
                    fixed(band.high, 2) + "</td><td style=\"text-align:left\">" + escaped(band.note) +
                    "</td></tr>\n";
        page += "</table>\n";
    }
    return page + "</body>\n</html>\n";
}
