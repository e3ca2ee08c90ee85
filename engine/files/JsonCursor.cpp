/*
 * Typed, checked reading of a parsed JSON document. parse() puts the document, the file name and
 * the error text into one shared State; each cursor derived from it holds that State, a pointer
 * into the document and its own path. Getters look a member up with find() and, if it has the
 * wrong kind or range, call fail() on the member's cursor so that the message carries the right
 * place. As all cursors share the State, an error recorded through one makes every other not ok().
 */
#include "engine/files/JsonCursor.h"

#include <cmath>
#include <cstdio>

#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

namespace engine {

namespace {
std::string formatNumber(double v) {
    // "%g" keeps six significant digits: 0.5 prints as "0.5", 1234567 as "1.23457e+06". It serves
    // messages only.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}
}  // namespace

JsonCursor JsonCursor::parse(const std::string& text, const std::string& file) {
    auto state = std::make_shared<State>();
    state->file = file;
    JsonText::Error error;
    if (!JsonText::parse(text, state->document, JsonText::Syntax::Relaxed, error)) {
        // The null value makes every later getter behave as if its member were absent, so a reader
        // may carry on without checking first.
        state->error = file + ": " + error.where + ": " + error.message;
        return JsonCursor(state, nullptr, "");
    }
    // Taken before the move below, which may empty `state` before the other arguments are
    // evaluated. The pointer stays valid because the State itself does not move.
    const rapidjson::Value* root = &state->document;
    return JsonCursor(std::move(state), root, "");
}

void JsonCursor::fail(const std::string& what) const {
    // Later problems are often consequences of the first, and getters rely on this to report
    // without checking what was recorded before.
    if (!state_->error.empty()) return;
    state_->error = state_->file + ": " + (path_.empty() ? std::string("top level") : path_) + ": " + what;
}

std::string JsonCursor::childPath(const char* key) const {
    // "size" under "bones[2]" gives "bones[2].size"; at the top level there is no leading dot.
    return path_.empty() ? key : path_ + "." + key;
}

const rapidjson::Value* JsonCursor::find(const char* key) const {
    if (!value_ || !value_->IsObject()) return nullptr;
    auto it = value_->FindMember(key);
    // A member written as null is still found, so has() is true for it and the typed getters
    // report a wrong kind instead of using the fallback silently.
    return it == value_->MemberEnd() ? nullptr : &it->value;
}

bool JsonCursor::has(const char* key) const {
    return find(key) != nullptr;
}

JsonCursor JsonCursor::member(const char* key) const {
    // An absent member still gets its path, so a fail() on the null cursor names where it was
    // expected.
    return JsonCursor(state_, find(key), childPath(key));
}

std::vector<JsonCursor> JsonCursor::array(const char* key, bool required) const {
    JsonCursor m = member(key);
    if (m.value_ == nullptr) {
        // Reported on the parent, since the member has no value to point at; a wrong kind is
        // reported on the member itself.
        if (required) fail(std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!m.value_->IsArray()) {
        m.fail("must be an array");
        return {};
    }
    return m.elements();
}

std::vector<JsonCursor> JsonCursor::elements() const {
    std::vector<JsonCursor> out;
    if (!value_ || !value_->IsArray()) return out;
    out.reserve(value_->Size());
    // Elements are numbered from 0 in paths: the third of "bones" is "bones[2]".
    for (rapidjson::SizeType i = 0; i < value_->Size(); ++i)
        out.push_back(JsonCursor(state_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::string> JsonCursor::keys() const {
    std::vector<std::string> out;
    if (!value_ || !value_->IsObject()) return out;
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
    return out;
}

std::string JsonCursor::string(const char* key, const std::string& fallback) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    if (!v->IsString()) {
        member(key).fail("must be a string");
        return fallback;
    }
    // The explicit length keeps a string whole when it contains an escaped zero character.
    return std::string(v->GetString(), v->GetStringLength());
}

std::string JsonCursor::dataPath(const char* key) const {
    std::string name = string(key);
    std::string why;
    // An empty name means the member is absent, empty or of the wrong kind; string() has already
    // reported the last case.
    if (name.empty() || FileUtils::isDataPath(name, why)) return name;
    member(key).fail("\"" + name + "\" is " + why);
    return "";
}

std::string JsonCursor::requireString(const char* key) const {
    if (!find(key)) {
        fail(std::string("\"") + key + "\" is missing");
        return "";
    }
    std::string s = string(key);
    // Also reached when the member is no string, but then string() has already recorded an error
    // and this one is dropped.
    if (s.empty()) member(key).fail("must not be empty");
    return s;
}

double JsonCursor::number(const char* key, double fallback, double min, double max) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    if (!v->IsNumber()) {
        member(key).fail("must be a number");
        return fallback;
    }
    double d = v->GetDouble();
    // NaN compares false with both limits and would pass the range test alone. The limits
    // themselves are allowed.
    if (!std::isfinite(d) || d < min || d > max) {
        member(key).fail(formatNumber(d) + " is outside " + formatNumber(min) + " … " + formatNumber(max));
        return fallback;
    }
    return d;
}

double JsonCursor::requireNumber(const char* key, double min, double max) const {
    if (!find(key)) {
        fail(std::string("\"") + key + "\" is missing");
        return min;
    }
    // `min` doubles as the fallback, so the caller gets a value within its range even after an
    // error.
    return number(key, min, min, max);
}

int JsonCursor::integer(const char* key, int fallback, int min, int max) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    // RapidJSON stores 3.0 as a double, so it is refused here like 2.5, as is a value too large
    // for int such as 3000000000.
    if (!v->IsInt()) {
        member(key).fail("must be a whole number");
        return fallback;
    }
    int i = v->GetInt();
    if (i < min || i > max) {
        member(key).fail(std::to_string(i) + " is outside " + std::to_string(min) + " … " +
                         std::to_string(max));
        return fallback;
    }
    return i;
}

bool JsonCursor::boolean(const char* key, bool fallback) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    if (!v->IsBool()) {
        member(key).fail("must be true or false");
        return fallback;
    }
    return v->GetBool();
}

bool JsonCursor::pair(const char* key, double out[2]) const {
    std::vector<double> values;
    if (!has(key)) return false;
    // Reads into a temporary first, so `out` is written only when both numbers are good.
    if (!numbers(key, 2, 2, -1e9, 1e9, values)) return false;
    out[0] = values[0];
    out[1] = values[1];
    return true;
}

bool JsonCursor::numbers(const char* key, std::size_t minCount, std::size_t maxCount, double min, double max,
                         std::vector<double>& out) const {
    out.clear();
    const rapidjson::Value* v = find(key);
    if (!v) return false;
    JsonCursor m = member(key);
    if (!v->IsArray() || v->Size() < minCount || v->Size() > maxCount) {
        m.fail(minCount == maxCount ? "must be an array of " + std::to_string(minCount) + " numbers"
                                    : "must be an array of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " numbers");
        return false;
    }
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        const rapidjson::Value& e = (*v)[i];
        // GetDouble() may be called only on a number; the 0 is a placeholder that the next test
        // rejects by kind.
        double d = e.IsNumber() ? e.GetDouble() : 0;
        if (!e.IsNumber() || !std::isfinite(d) || d < min || d > max) {
            m.fail("must hold numbers within " + formatNumber(min) + " … " + formatNumber(max));
            // Drops the numbers accepted so far: callers see the complete array or nothing.
            out.clear();
            return false;
        }
        out.push_back(d);
    }
    return true;
}

void JsonCursor::checkKeys(std::initializer_list<const char*> allowed,
                           std::initializer_list<const char*> alsoAllowed) const {
    if (!value_ || !value_->IsObject()) return;
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        bool known = false;
        for (const char* a : allowed) known = known || name == a;
        for (const char* a : alsoAllowed) known = known || name == a;
        // The loop goes on after an unknown key, but fail() keeps just the first. Only this
        // object's own members are checked, not those of nested objects.
        if (!known) fail("unknown key \"" + name + "\"");
    }
}

}  // namespace engine
