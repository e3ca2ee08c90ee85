/*
 * Splits a query at each '&', then each part at its first '=', and decodes name and value
 * separately, so an encoded '&' or '=' stays part of the text. A part that fails is reported and
 * skipped without stopping the rest.
 */
#include "platform/web/UrlQuery.h"

#include <algorithm>

namespace engine::web {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Shown in a problem: the part as written, cut short and with nothing that could break the line.
std::string quoted(const std::string& text) {
    std::string shown;
    for (char c : text.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 40) shown += "...";
    return "'" + shown + "'";
}

}  // namespace

bool UrlQuery::decode(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%4" fails as 0 + 2 >= 2, while "%41" passes and gives
            // 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return false;
            int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    // Checked after decoding, so "%0A" is refused like a raw line break. The unsigned cast lets
    // UTF-8 bytes from 0x80 up through.
    return std::none_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

UrlQuery::Pairs UrlQuery::parse(const std::string& query, std::vector<std::string>* problems) {
    Pairs pairs;
    auto problem = [&](const std::string& text) {
        if (problems) problems->push_back(text);
    };
    std::size_t start = 0;
    // With <=, an empty query takes one harmless pass; the last part sets start to size + 1, which
    // ends the loop.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // Measured before decoding, so "%41" counts as three characters.
        if (part.size() > kMaxPartLength) {
            problem(quoted(part) + " is longer than " + std::to_string(kMaxPartLength) + " characters");
            continue;
        }
        const std::size_t equals = part.find('=');
        std::string name, value;
        if (!decode(part.substr(0, equals), name) ||
            (equals != std::string::npos && !decode(part.substr(equals + 1), value))) {
            problem(quoted(part) + " is not validly encoded");
            continue;
        }
        if (name.empty()) {
            problem(quoted(part) + " has no name");
            continue;
        }
        auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == name; });
        // The old pair is erased and the new one appended, so order follows the last mention:
        // "a=1&b=2&a=3" gives b=2, a=3.
        if (same != pairs.end()) pairs.erase(same);
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

}  // namespace engine::web
