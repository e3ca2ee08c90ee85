/*
 * Reads a CSV table of win rate bands by level and holds a play summary against it. load() fetches
 * the text and passes it to parse(), which gathers a message for each fault and replaces the
 * stored bands only when there was none. check() then looks up the level of each row that counts
 * through find() and returns a line for each win rate outside its band.
 */
#include "tools/estimate/DifficultyBands.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Classes/data/HCSVFile.h"
#include "engine/files/FileUtils.h"
#include "tools/estimate/Summary.h"

namespace {

const char* const kColumns[] = {"level", "low", "high", "note"};

std::string rate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

bool number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so the pointer test turns down
    // "0.5x". It does accept "inf" and "nan", which isfinite then rejects.
    auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

}  // namespace

bool DifficultyBands::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, error;
    if (!engine::FileUtils::readFile(path, text, engine::FileUtils::kDefaultMaxFileBytes, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    return parse(text, path, errors);
}

bool DifficultyBands::parse(const std::string& text, const std::string& file,
                            std::vector<std::string>& errors) {
    HCSVFile csv(",");
    csv.appendText(text);
    const std::size_t before = errors.size();
    std::map<int, Band> bands;
    // Row 0 is the header.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto where = [&](int col) {
            return file + ": row " + std::to_string(csv.getLineNumber(row)) + ", column " +
                   std::to_string(col + 1) + " (" + kColumns[col] + "): ";
        };
        const std::string& levelText = csv.getData(row, 0);
        double level = 0, low = 0, high = 0;
        // The level is read as a double, so "12.0" passes as 12 while "12.5" fails. The upper
        // limit keeps the later cast to int in range.
        if (!number(levelText, level) || level < 1 || level != std::floor(level) || level > 1e6) {
            errors.push_back(where(0) + "'" + levelText + "' is not a level number");
            continue;
        }
        bool ok = true;
        // Both cells are checked before the row is dropped, so one row can report two faults.
        for (int col : {1, 2}) {
            const std::string& cell = csv.getData(row, col);
            double& value = col == 1 ? low : high;
            if (!number(cell, value) || value < 0 || value > 1) {
                errors.push_back(where(col) + "'" + cell + "' is not a win rate from 0 to 1");
                ok = false;
            }
        }
        if (!ok) continue;
        if (low > high) {
            errors.push_back(where(2) + "the band [" + rate(low) + ", " + rate(high) + "] runs backwards");
            continue;
        }
        // emplace keeps the first band of a level; a second one is reported as an error.
        if (!bands.emplace(static_cast<int>(level), Band{low, high, csv.getData(row, 3)}).second)
            errors.push_back(where(0) + "level " + levelText + " has a band already");
    }
    if (csv.getRowCount() == 0) errors.push_back(file + ": no header and no bands");
    // Compared with the count at the start, since the caller's list may already hold messages. On
    // failure the bands loaded earlier stay as they were.
    if (errors.size() != before) return false;
    bands_ = std::move(bands);
    return true;
}

const DifficultyBands::Band* DifficultyBands::find(int level) const {
    auto it = bands_.find(level);
    return it == bands_.end() ? nullptr : &it->second;
}

std::vector<std::string> DifficultyBands::check(const Summary& summary) const {
    std::vector<std::string> out;
    for (const Summary::Row& row : summary.rows()) {
        if (row.bot != kBot || row.plays == 0) continue;
        const Band* band = find(row.level);
        // A level without a band passes, and both edges belong to the band: with [0.25, 0.5], a
        // rate of 0.5 passes and 0.51 is reported. The interval is printed but takes no part in
        // the test.
        if (!band || (row.winRate >= band->low && row.winRate <= band->high)) continue;
        out.push_back("CookLevel/" + std::to_string(row.level) + ".json: " + kBot + " win rate " +
                      rate(row.winRate) + " [" + rate(row.winInterval.low) + ", " +
                      rate(row.winInterval.high) + "] outside band [" + rate(band->low) + ", " +
                      rate(band->high) + "]");
    }
    return out;
}
