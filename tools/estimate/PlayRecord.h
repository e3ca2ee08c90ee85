#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bot/ObjectiveState.h"

// One play as the estimator keeps it: the fields of the bot's JSON line, and what the level showed
// at the end (its limit and how far each objective got). One line of plays.jsonl.
struct PlayRecord {
    // The bot's line as `cookmatch --autoplay` prints it.
    std::string botLine;
    int level = 0;
    std::uint64_t seed = 0;
    std::string bot;
    std::string result;  // "win", "lose" or "stuck"
    int score = 0;
    int stars = 0;
    int movesUsed = 0;
    int limitLeft = 0;  // moves or seconds left when the objectives were met, or at the end
    long long frames = 0;
    double simulatedSeconds = 0;
    // The level's limit: "moves" or "seconds", and how many it gives.
    std::string limitKind;
    int limit = 0;
    double progress = 0;  // ObjectiveState::progress at the end
    std::vector<ObjectiveState::Objective> objectives;

    bool won() const { return result == "win"; }
    // How a play went on one scale: a win by the share of the limit left (0 to 1), any other end by
    // how far the objectives fell short (progress - 1, from -1 to 0). The best plays score highest.
    double margin() const;

    // The bot's line with the end state added before its closing brace.
    std::string jsonLine() const;
    // Reads a line written by jsonLine(); false with `error` ("not valid JSON: ...", "no \"level\"").
    static bool parse(const std::string& line, PlayRecord& out, std::string& error);
};
