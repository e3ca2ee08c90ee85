#pragma once

#include <map>
#include <string>
#include <vector>

class Summary;

// The designer's difficulty curve: for each level the band the greedy bot's win rate should fall in
// (difficulty.csv in the data folder: a header, then "level,low,high,note" with the rates written
// as fractions from 0 to 1, the note for people).
class DifficultyBands {
public:
    static constexpr const char* kFile = "difficulty.csv";
    // The bot whose win rate the bands are written for.
    static constexpr const char* kBot = "greedy";

    struct Band {
        double low = 0, high = 1;
        std::string note;
    };

    // Reads the file at `path`; false with one message per problem ("FILE: row R, column C
    // (name): ...", rows and columns as a spreadsheet counts them).
    bool load(const std::string& path, std::vector<std::string>& errors);
    // Reads text already in memory, named `file` in messages.
    bool parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);

    const Band* find(int level) const;
    const std::map<int, Band>& bands() const { return bands_; }

    // One line per level of the summary whose greedy win rate lies outside its band:
    // "CookLevel/N.json: greedy win rate W [lo, hi] outside band [a, b]".
    std::vector<std::string> check(const Summary& summary) const;

private:
    std::map<int, Band> bands_;
};
