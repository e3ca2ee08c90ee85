#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace artgen::ui {

// A JSON value that keeps its members in the order they were set and prints the same text on
// every run: what the layout files are written with.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(int n) : kind_(Kind::Number), number_(n) {}
    Json(double n) : kind_(Kind::Number), number_(n) {}
    Json(const char* s) : kind_(Kind::String), string_(s) {}
    Json(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static Json array(std::initializer_list<Json> items = {});
    static Json object();
    static Json pair(double a, double b) { return array({a, b}); }

    Kind kind() const { return kind_; }
    // Objects: sets (or replaces) a member and returns this value for chaining.
    Json& set(const std::string& key, Json value);
    Json* find(const std::string& key);
    // Arrays: appends.
    Json& push(Json value);
    std::vector<Json>& items() { return items_; }

    // Two-space indents; arrays of plain values and small objects stay on one line.
    std::string dump() const;

private:
    void write(std::string& out, int indent) const;
    bool isFlat() const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace artgen::ui
