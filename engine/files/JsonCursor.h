#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace engine {

// A read-only view of one value of a parsed JSON document that knows where it sits ("bones[2].size")
// and in which file, so that content readers can report "<file>: <where>: <what is wrong>". The
// first problem found is kept; later reads still return their fallbacks, so a reader can go on and
// check ok() once at the end.
class JsonCursor {
public:
    // Parses `text` (comments and trailing commas allowed). On a syntax error the returned cursor is
    // not ok() and its error names the line and column.
    static JsonCursor parse(const std::string& text, const std::string& file);

    bool ok() const { return state_->error.empty(); }
    const std::string& error() const { return state_->error; }
    // Records a problem at this value (only the first one counts).
    void fail(const std::string& what) const;

    bool isNull() const { return value_ == nullptr || value_->IsNull(); }
    bool isObject() const { return value_ && value_->IsObject(); }
    bool isArray() const { return value_ && value_->IsArray(); }
    bool has(const char* key) const;
    const std::string& path() const { return path_; }

    // A member (null cursor when absent) and the elements of an array member. `required` members
    // that are missing, and members of the wrong kind, are reported.
    JsonCursor member(const char* key) const;
    std::vector<JsonCursor> array(const char* key, bool required) const;
    std::vector<JsonCursor> elements() const;
    // Member names of an object value, in file order.
    std::vector<std::string> keys() const;

    std::string string(const char* key, const std::string& fallback = "") const;
    std::string requireString(const char* key) const;
    // A string naming a file below the data folder; an absolute path or one climbing out with ".."
    // is reported (and "" returned).
    std::string dataPath(const char* key) const;
    double number(const char* key, double fallback, double min, double max) const;
    double requireNumber(const char* key, double min, double max) const;
    int integer(const char* key, int fallback, int min, int max) const;
    bool boolean(const char* key, bool fallback) const;
    // A pair of numbers written [a, b]; false (and `out` untouched) when absent.
    bool pair(const char* key, double out[2]) const;
    // An array of `minCount` to `maxCount` numbers within [min, max]; false when absent or wrong.
    bool numbers(const char* key, std::size_t minCount, std::size_t maxCount, double min, double max,
                 std::vector<double>& out) const;
    // Reports every member whose name is not in `allowed` (typos would otherwise pass unseen).
    void checkKeys(std::initializer_list<const char*> allowed,
                   std::initializer_list<const char*> alsoAllowed = {}) const;

private:
    struct State {
        std::string file;
        std::string error;
        rapidjson::Document document;
    };
    JsonCursor(std::shared_ptr<State> state, const rapidjson::Value* value, std::string path)
        : state_(std::move(state)), value_(value), path_(std::move(path)) {}
    std::string childPath(const char* key) const;
    const rapidjson::Value* find(const char* key) const;

    std::shared_ptr<State> state_;
    const rapidjson::Value* value_;
    std::string path_;
};

}  // namespace engine
