/*
 * Turns the record of a play into one line of JSON and back, which is also how a worker process
 * hands its plays to the parent. The line is the bot's own JSON object, kept as text, with the
 * limit, the progress and the objectives added before its closing brace. Parsing reads the fields
 * of both halves and then cuts the line at the same seam to recover the bot's text. Writer and
 * parser therefore have to change together, down to the name and place of the first added member.
 */
#include "tools/estimate/PlayRecord.h"

#include <cstdio>

#include "engine/files/JsonText.h"

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Quotes and backslashes are escaped, while control characters are dropped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would lose them.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// Any kind other than piece and cell is written as "score"; parse() makes the matching choice when
// reading.
const char* kindName(ObjectiveState::Kind kind) {
    switch (kind) {
        case ObjectiveState::Kind::Piece:
            return "piece";
        case ObjectiveState::Kind::Cell:
            return "cell";
        default:
            return "score";
    }
}

}  // namespace

// Puts wins and losses on one scale around 0. A win with 6 of 30 left gives 0.2, and a loss at
// progress 0.75 gives -0.25. A win without a limit gives 0, which also avoids dividing by zero.
double PlayRecord::margin() const {
    if (won()) return limit > 0 ? static_cast<double>(limitLeft) / limit : 0.0;
    return progress - 1.0;
}

std::string PlayRecord::jsonLine() const {
    std::string line = botLine;
    // Opens the bot's object again so that the new members land inside it. The bot's line needs at
    // least one member, since the added text starts with a comma.
    if (!line.empty() && line.back() == '}') line.pop_back();
    // Progress keeps four decimals, so 2/3 is written as 0.6667 and a record read back holds the
    // rounded value.
    line += ",\"limit_kind\":" + quoted(limitKind) + ",\"limit\":" + std::to_string(limit) +
            ",\"progress\":" + fixed(progress, 4) + ",\"objectives\":[";
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const ObjectiveState::Objective& o = objectives[i];
        line += std::string(i ? "," : "") + "{\"kind\":\"" + kindName(o.kind) +
                "\",\"key\":" + quoted(o.key) + ",\"target\":" + std::to_string(o.target) +
                ",\"counted\":" + std::to_string(o.counted) + "}";
    }
    return line + "]}";
}

bool PlayRecord::parse(const std::string& line, PlayRecord& out, std::string& error) {
    rapidjson::Document doc;
    engine::JsonText::Error parseError;
    if (!engine::JsonText::parse(line, doc, engine::JsonText::Syntax::Strict, parseError)) {
        error = parseError.message + " at " + parseError.where;
        return false;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    // Finds a member or sets the error to its name and returns null; the three readers below build
    // on it, so a missing field is always reported by name.
    auto member = [&](const char* key) -> const rapidjson::Value* {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd()) {
            error = std::string("no \"") + key + "\"";
            return nullptr;
        }
        return &it->value;
    };
    // Generic in the field's type so that one reader serves integer fields of different types; the
    // value is read as 64 bits signed and then converted.
    auto integer = [&](const char* key, auto& field) {
        const rapidjson::Value* v = member(key);
        if (!v) return false;
        if (!v->IsInt64()) {
            error = std::string("\"") + key + "\" is not a whole number";
            return false;
        }
        // The parameter is a reference, so decltype gives a reference type that has to be stripped
        // before the cast.
        field = static_cast<std::remove_reference_t<decltype(field)>>(v->GetInt64());
        return true;
    };
    auto text = [&](const char* key, std::string& field) {
        const rapidjson::Value* v = member(key);
        if (!v) return false;
        if (!v->IsString()) {
            error = std::string("\"") + key + "\" is not a string";
            return false;
        }
        field = v->GetString();
        return true;
    };
    auto number = [&](const char* key, double& field) {
        const rapidjson::Value* v = member(key);
        if (!v) return false;
        // Whole numbers pass too, so a value written as 1 is read as 1.0.
        if (!v->IsNumber()) {
            error = std::string("\"") + key + "\" is not a number";
            return false;
        }
        field = v->GetDouble();
        return true;
    };
    PlayRecord record;
    // Read apart from the other integers because a seed in the upper half of 64 unsigned bits
    // would fail the IsInt64 test.
    const rapidjson::Value* seed = member("seed");
    if (!seed) return false;
    if (!seed->IsUint64()) {
        error = "\"seed\" is not a whole number from 0";
        return false;
    }
    record.seed = seed->GetUint64();
    // The chain stops at the first field that fails, so error names that field and is not
    // overwritten by a later one.
    if (!integer("level", record.level) || !text("bot", record.bot) || !text("result", record.result) ||
        !integer("score", record.score) || !integer("stars", record.stars) ||
        !integer("moves_used", record.movesUsed) || !integer("limit_left", record.limitLeft) ||
        !integer("frames", record.frames) || !number("simulated_seconds", record.simulatedSeconds) ||
        !text("limit_kind", record.limitKind) || !integer("limit", record.limit) ||
        !number("progress", record.progress))
        return false;
    const rapidjson::Value* objectives = member("objectives");
    if (!objectives) return false;
    if (!objectives->IsArray()) {
        error = "\"objectives\" is not an array";
        return false;
    }
    for (const rapidjson::Value& o : objectives->GetArray()) {
        // The order matters: each member is known to exist before its type is asked for.
        if (!o.IsObject() || !o.HasMember("kind") || !o["kind"].IsString() || !o.HasMember("key") ||
            !o["key"].IsString() || !o.HasMember("target") || !o["target"].IsInt() ||
            !o.HasMember("counted") || !o["counted"].IsInt()) {
            error = "an objective is not {\"kind\", \"key\", \"target\", \"counted\"}";
            return false;
        }
        const std::string kind = o["kind"].GetString();
        ObjectiveState::Objective objective;
        // A kind that is neither "piece" nor "cell" is taken as a score objective, not refused.
        objective.kind = kind == "piece"  ? ObjectiveState::Kind::Piece
                         : kind == "cell" ? ObjectiveState::Kind::Cell
                                          : ObjectiveState::Kind::Score;
        objective.key = o["key"].GetString();
        objective.target = o["target"].GetInt();
        objective.counted = o["counted"].GetInt();
        record.objectives.push_back(objective);
    }
    // The bot's own fields come first; the end state follows them.
    const std::size_t end = line.find(",\"limit_kind\":");
    // The cut falls before the comma, and the brace that jsonLine() took off is put back:
    // {"level":3,"limit_kind":... becomes {"level":3}. Without the seam the whole line is kept.
    record.botLine = end == std::string::npos ? line : line.substr(0, end) + "}";
    // Handed over only now, so a line that fails leaves the caller's record untouched.
    out = std::move(record);
    return true;
}
