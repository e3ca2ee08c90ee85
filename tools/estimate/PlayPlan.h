#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bot/PlayBot.h"
#include "tools/bot/ThinkTime.h"

// The plays of one estimate: every level × bot × seed, in this order (levels as listed, bots as
// listed, seeds from the seed base up), numbered from 0. A shard I of K plays the plays whose number
// leaves the remainder I - 1 when divided by K: the shards share every level and bot alike, and K
// shards together play each play once. The plan is written beside the results (run.json), so that
// shards are merged only with shards of the same plan.
class PlayPlan {
public:
    struct Play {
        std::size_t number = 0;
        int level = 0;
        PlayBot::Kind bot = PlayBot::Kind::Greedy;
        std::uint64_t seed = 0;
    };

    std::vector<int> levels;
    std::vector<PlayBot::Kind> bots;
    int plays = 0;  // per level and bot
    std::uint64_t seedBase = 1;
    ThinkTime think;
    int shard = 1, shards = 1;
    // A fingerprint of the data the plays read (levels, tables, tutorials), so that plays of
    // different content are never merged; see fingerprint().
    std::string content;

    std::size_t totalPlays() const { return levels.size() * bots.size() * static_cast<std::size_t>(plays); }
    // The plays of this plan's shard, in their numbered order.
    std::vector<Play> shardPlays() const;
    Play play(std::size_t number) const;
    // The position of a play in the plan; false when its level, bot or seed is not in the plan.
    bool numberOf(int level, const std::string& bot, std::uint64_t seed, std::size_t& out) const;
    // The same plays (all but the shard).
    bool samePlays(const PlayPlan& other) const;

    // "1-30", "3,5,9-12": levels from 1 to `maxLevel`, each once, in the order written.
    static bool parseLevels(const std::string& text, int maxLevel, std::vector<int>& out, std::string& error);
    // "greedy,random": bot names, each once.
    static bool parseBots(const std::string& text, std::vector<PlayBot::Kind>& out, std::string& error);
    // "I/K" with 1 <= I <= K.
    static bool parseShard(const std::string& text, int& shard, int& shards, std::string& error);
    static std::string levelsText(const std::vector<int>& levels);
    // FNV-1a (64 bits, in hex) over the names and bytes of the files below DocCSV/, DocJSON/ and
    // CookLevel/ of the data folder, in name order; "" when the folder cannot be read.
    static std::string fingerprint(const std::string& dataDir);

    std::string json() const;
    // Reads what json() wrote; false with `error` naming the member that is wrong.
    static bool parseJson(const std::string& text, PlayPlan& out, std::string& error);
};
