/*
 * Maps plays to numbers and back, and moves a plan in and out of text. A number is built from
 * three digits of different bases: the level's position, the bot's position and the seed's offset
 * from the base, the last one running fastest. Shards and merging both rest on this numbering, so
 * the order of the lists is part of the plan. The parsers fill local values and hand them over
 * only after the last check, so a refused text leaves the caller's values as they were.
 */
#include "tools/estimate/PlayPlan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

namespace {

// The whole text has to be the number: from_chars stops at the "a" of "12a", short of the end, and
// takes no leading space or plus sign. A value too large for T is refused as well.
template <class T>
bool wholeNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Empty parts are kept, so "3,,5" gives three parts and "" gives one; the callers then refuse the
// empty part instead of skipping it.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, and substr cuts the huge length down to what is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<PlayPlan::Play> PlayPlan::shardPlays() const {
    std::vector<Play> out;
    // Shard 2 of 4 starts at number 1 and goes on with 5, 9 and so on. Both shard and shards must
    // be at least 1, or the start would wrap around or the loop stand still.
    const std::size_t total = totalPlays();
    for (std::size_t n = static_cast<std::size_t>(shard - 1); n < total;
         n += static_cast<std::size_t>(shards))
        out.push_back(play(n));
    return out;
}

// The number must be below totalPlays(). With 2 bots, 10 plays each and seed base 1, number 37 has
// 20 plays per level: 37 / 20 picks levels[1], the rest 17 picks bots[1], and 17 % 10 gives seed 1
// + 7 = 8.
PlayPlan::Play PlayPlan::play(std::size_t number) const {
    const std::size_t perLevel = bots.size() * static_cast<std::size_t>(plays);
    const std::size_t inLevel = number % perLevel;
    Play p;
    p.number = number;
    p.level = levels[number / perLevel];
    p.bot = bots[inLevel / static_cast<std::size_t>(plays)];
    p.seed = seedBase + inLevel % static_cast<std::size_t>(plays);
    return p;
}

// The inverse of play(): with 2 bots, 10 plays and seed base 1, the second level, the second bot
// and seed 8 give (1 * 2 + 1) * 10 + 7 = 37.
bool PlayPlan::numberOf(int level, const std::string& bot, std::uint64_t seed, std::size_t& out) const {
    const auto l = std::find(levels.begin(), levels.end(), level);
    PlayBot::Kind kind;
    if (l == levels.end() || !PlayBot::parseKind(bot, kind)) return false;
    const auto b = std::find(bots.begin(), bots.end(), kind);
    // The seeds are unsigned, so a seed below the base is refused before the subtraction could
    // wrap. Comparing the difference also avoids the overflow that seedBase + plays could have.
    if (b == bots.end() || seed < seedBase || seed - seedBase >= static_cast<std::uint64_t>(plays))
        return false;
    out = (static_cast<std::size_t>(l - levels.begin()) * bots.size() +
           static_cast<std::size_t>(b - bots.begin())) *
              static_cast<std::size_t>(plays) +
          static_cast<std::size_t>(seed - seedBase);
    return true;
}

// The lists must agree in order too, since the same levels in another order would give the plays
// other numbers.
bool PlayPlan::samePlays(const PlayPlan& other) const {
    return levels == other.levels && bots == other.bots && plays == other.plays &&
           seedBase == other.seedBase && think.text() == other.think.text() && content == other.content;
}

bool PlayPlan::parseLevels(const std::string& text, int maxLevel, std::vector<int>& out, std::string& error) {
    std::vector<int> levels;
    std::set<int> seen;
    for (const std::string& part : split(text, ',')) {
        const std::size_t dash = part.find('-');
        int first = 0, last = 0;
        // A dash always means a range, so "3-" and "-5" fail on their empty side and no negative
        // level gets through.
        const bool ok = dash == std::string::npos ? wholeNumber(part, first)
                                                  : wholeNumber(part.substr(0, dash), first) &&
                                                        wholeNumber(part.substr(dash + 1), last);
        if (dash == std::string::npos) last = first;
        if (!ok || first > last) {
            error = "'" + part + "' is not a level or a range of levels such as 1-30";
            return false;
        }
        // Checked before the range is spelled out, so a huge range is refused without filling the
        // list.
        if (first < 1 || last > maxLevel) {
            error = "'" + part + "' is outside the levels 1 to " + std::to_string(maxLevel);
            return false;
        }
        for (int level = first; level <= last; ++level) {
            // The set spans all parts, so "3,1-5" is refused when the range reaches 3 again.
            if (!seen.insert(level).second) {
                error = "level " + std::to_string(level) + " is listed twice";
                return false;
            }
            levels.push_back(level);
        }
    }
    out = std::move(levels);
    return true;
}

bool PlayPlan::parseBots(const std::string& text, std::vector<PlayBot::Kind>& out, std::string& error) {
    std::vector<PlayBot::Kind> bots;
    for (const std::string& name : split(text, ',')) {
        PlayBot::Kind kind;
        if (!PlayBot::parseKind(name, kind)) {
            error = "'" + name + "' is not a bot: " + PlayBot::kindNames();
            return false;
        }
        if (std::find(bots.begin(), bots.end(), kind) != bots.end()) {
            error = "the bot " + name + " is listed twice";
            return false;
        }
        bots.push_back(kind);
    }
    out = std::move(bots);
    return true;
}

bool PlayPlan::parseShard(const std::string& text, int& shard, int& shards, std::string& error) {
    const std::size_t slash = text.find('/');
    int i = 0, k = 0;
    // Only the first slash separates; in "2/4/8" the second half "4/8" is no whole number and the
    // text is refused.
    if (slash == std::string::npos || !wholeNumber(text.substr(0, slash), i) ||
        !wholeNumber(text.substr(slash + 1), k) || k < 1 || i < 1 || i > k) {
        error = "'" + text + "' is not a shard: write I/K with 1 <= I <= K, such as 2/4";
        return false;
    }
    shard = i;
    shards = k;
    return true;
}

// Joins runs of consecutive levels in the order listed, without sorting: 3, 4, 5, 9 becomes
// "3-5,9", while 5, 4 stays "5,4". parseLevels can read the result back.
std::string PlayPlan::levelsText(const std::vector<int>& levels) {
    std::string out;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        if (!out.empty()) out += ",";
        out += std::to_string(levels[i]);
        if (j > i) out += "-" + std::to_string(levels[j]);
        i = j + 1;
    }
    return out;
}

std::string PlayPlan::fingerprint(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and adds no files, while the others are still listed;
    // the result is empty only if no file was found in any of them.
    for (const char* folder : {"CookLevel", "DocCSV", "DocJSON"}) {
        for (fs::recursive_directory_iterator it(fs::path(dataDir) / folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec))
                files.push_back(fs::relative(it->path(), dataDir, ec).generic_string());
    }
    if (files.empty()) return "";
    // Directories are listed in no fixed order, so without sorting equal data could give different
    // fingerprints.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        // An extra byte closes each name and each content, so that moving a character from the end
        // of one to the start of the next changes the hash.
        hash ^= 0xff;
        hash *= 1099511628211ull;
    };
    for (const std::string& file : files) {
        std::string bytes, error;
        engine::FileUtils::readFile((fs::path(dataDir) / file).string(), bytes,
                                    engine::FileUtils::kDefaultMaxFileBytes, error);
        mix(file);
        mix(bytes);
    }
    // 16 hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Text members are written without escaping, so content must hold no quotes, backslashes or
// control characters; the hex digits of fingerprint() meet that.
std::string PlayPlan::json() const {
    std::string botNames;
    for (PlayBot::Kind kind : bots)
        botNames += std::string(botNames.empty() ? "" : ",") + "\"" + PlayBot::kindName(kind) + "\"";
    std::string levelList;
    for (int level : levels) levelList += (levelList.empty() ? "" : ",") + std::to_string(level);
    return "{\"levels\":[" + levelList + "],\"bots\":[" + botNames + "],\"plays\":" + std::to_string(plays) +
           ",\"seed_base\":" + std::to_string(seedBase) + ",\"think\":\"" + think.text() +
           "\",\"shard\":" + std::to_string(shard) + ",\"shards\":" + std::to_string(shards) +
           ",\"content\":\"" + content + "\"}\n";
}

bool PlayPlan::parseJson(const std::string& text, PlayPlan& out, std::string& error) {
    rapidjson::Document doc;
    engine::JsonText::Error parseError;
    if (!engine::JsonText::parse(text, doc, engine::JsonText::Syntax::Strict, parseError)) {
        error = parseError.where + ": " + parseError.message;
        return false;
    }
    PlayPlan plan;
    // Always returns false, so that a check can set the error and leave in one statement.
    auto fail = [&](const char* what) {
        error = what;
        return false;
    };
    if (!doc.IsObject()) return fail("not a JSON object");
    // Each member is looked for before it is read, because operator[] of rapidjson asserts that
    // the name exists.
    if (!doc.HasMember("levels") || !doc["levels"].IsArray() || doc["levels"].Empty())
        return fail("\"levels\" is not a list of levels");
    for (const rapidjson::Value& v : doc["levels"].GetArray()) {
        if (!v.IsInt() || v.GetInt() < 1) return fail("\"levels\" holds something that is not a level");
        plan.levels.push_back(v.GetInt());
    }
    if (!doc.HasMember("bots") || !doc["bots"].IsArray() || doc["bots"].Empty())
        return fail("\"bots\" is not a list of bots");
    for (const rapidjson::Value& v : doc["bots"].GetArray()) {
        PlayBot::Kind kind;
        if (!v.IsString() || !PlayBot::parseKind(v.GetString(), kind))
            return fail("\"bots\" holds something that is not a bot");
        plan.bots.push_back(kind);
    }
    if (!doc.HasMember("plays") || !doc["plays"].IsInt() || doc["plays"].GetInt() < 1)
        return fail("\"plays\" is not a number of plays");
    plan.plays = doc["plays"].GetInt();
    if (!doc.HasMember("seed_base") || !doc["seed_base"].IsUint64())
        return fail("\"seed_base\" is not a seed");
    // Read as unsigned 64 bits, the full range of a seed, where the other numbers are plain ints.
    plan.seedBase = doc["seed_base"].GetUint64();
    std::string thinkError;
    if (!doc.HasMember("think") || !doc["think"].IsString() ||
        !ThinkTime::parse(doc["think"].GetString(), plan.think, thinkError))
        return fail("\"think\" is not a think time");
    // Ensures 1 <= shard <= shards, which shardPlays() needs for its start and its step.
    if (!doc.HasMember("shard") || !doc["shard"].IsInt() || !doc.HasMember("shards") ||
        !doc["shards"].IsInt() || doc["shards"].GetInt() < 1 || doc["shard"].GetInt() < 1 ||
        doc["shard"].GetInt() > doc["shards"].GetInt())
        return fail("\"shard\" and \"shards\" are not a shard I of K");
    plan.shard = doc["shard"].GetInt();
    plan.shards = doc["shards"].GetInt();
    if (!doc.HasMember("content") || !doc["content"].IsString())
        return fail("\"content\" is not a fingerprint");
    plan.content = doc["content"].GetString();
    out = std::move(plan);
    return true;
}
