/*
 * Builds a tree of values and prints it as text. array() and object() fix the kind, set() and
 * push() fill the matching list, and dump() walks the tree through write(), which asks isFlat() at
 * each non-empty container whether it goes on one line. Members live in a vector, not a map, which
 * is what keeps their order.
 */
#include "tools/artgen/ui/Json.h"

#include <cmath>
#include <cstdio>

namespace artgen::ui {

namespace {

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}

void writeNumber(std::string& out, double n) {
    // Whole numbers print without a point, others with at most four decimals.
    char buffer[64];
    // The tolerance hides rounding noise: 2.9999999999 prints as 3. The test for zero turns a
    // negative zero into a plain 0.
    if (std::fabs(n - std::round(n)) < 1e-9) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(n) == 0 ? 0.0 : std::round(n));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.4f", n);
        std::string s = buffer;
        while (s.back() == '0') s.pop_back();
        out += s;
        return;
    }
    out += buffer;
}

}  // namespace

Json Json::array(std::initializer_list<Json> items) {
    Json j;
    j.kind_ = Kind::Array;
    j.items_ = items;
    return j;
}

Json Json::object() {
    Json j;
    j.kind_ = Kind::Object;
    return j;
}

// Replacing a value keeps the key's first position. The kind is not changed here, so call this on
// a value made by object(); on a default one the members would be stored but null printed.
Json& Json::set(const std::string& key, Json value) {
    for (auto& [k, v] : members_)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    members_.emplace_back(key, std::move(value));
    return *this;
}

// The pointer leads into members_, so a later set() that adds a key may leave it dangling.
Json* Json::find(const std::string& key) {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

Json& Json::push(Json value) {
    items_.push_back(std::move(value));
    return *this;
}

bool Json::isFlat() const {
    if (kind_ == Kind::Array) {
        for (const Json& i : items_)
            if (i.kind_ == Kind::Array || i.kind_ == Kind::Object) return false;
        return true;
    }
    // An array of pairs such as [[1, 2], [3, 4]] breaks into lines, while an object of up to eight
    // members may hold plain arrays and still be flat.
    if (kind_ == Kind::Object) {
        if (members_.size() > 8) return false;
        for (const auto& m : members_)
            if (m.second.kind_ == Kind::Object || (m.second.kind_ == Kind::Array && !m.second.isFlat()))
                return false;
        return true;
    }
    return true;
}

void Json::write(std::string& out, int indent) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += bool_ ? "true" : "false";
            return;
        case Kind::Number:
            writeNumber(out, number_);
            return;
        case Kind::String:
            writeString(out, string_);
            return;
        case Kind::Array:
        case Kind::Object:
            break;
    }
    const bool array = kind_ == Kind::Array;
    const std::size_t count = array ? items_.size() : members_.size();
    out += array ? '[' : '{';
    if (count == 0) {
        out += array ? ']' : '}';
        return;
    }
    const bool flat = isFlat();
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    for (std::size_t i = 0; i < count; ++i) {
        // A flat container holds nothing that breaks, so no newline can appear inside its line.
        if (flat) {
            if (i) out += ", ";
        } else {
            out += i ? ",\n" : "\n";
            out += pad;
        }
        if (array) {
            items_[i].write(out, indent + 2);
        } else {
            writeString(out, members_[i].first);
            out += ": ";
            members_[i].second.write(out, indent + 2);
        }
    }
    if (!flat) {
        out += '\n';
        out += std::string(static_cast<std::size_t>(indent), ' ');
    }
    out += array ? ']' : '}';
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

}  // namespace artgen::ui
