/*
 * Text helpers reached partly through one instance created on first use: cutting a string at a
 * delimiter, reading a leading integer, and turning a byte offset into a line and column. Cutting
 * is a member and needs the instance; the other two helpers are static and keep no state.
 */
#include "Classes/data/CookStringUtil.h"

#include <cctype>
#include <climits>
#include <memory>

#include "engine/files/JsonText.h"

namespace {
std::unique_ptr<CookStringUtil>& instance() {
    static std::unique_ptr<CookStringUtil> shared;
    return shared;
}
}  // namespace

CookStringUtil* CookStringUtil::shareStringUtil() {
    if (!instance()) instance() = std::make_unique<CookStringUtil>();
    return instance().get();
}

void CookStringUtil::destroyInstance() {
    instance().reset();
}

std::vector<std::string> CookStringUtil::split(const std::string& text, const std::string& delimiter) const {
    std::vector<std::string> pieces;
    std::string rest = text;
    std::size_t p = rest.find(delimiter);
    while (p != std::string::npos && p > 0) {
        pieces.push_back(rest.substr(0, p));
        // One character of the delimiter goes with the piece: the callers' delimiters are single
        // characters.
        rest.erase(0, p + 1);
        p = rest.find(delimiter);
    }
    if (!rest.empty()) pieces.push_back(rest);
    return pieces;
}

int CookStringUtil::toInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping as soon as the value passes INT_MAX + 1 keeps the 64-bit sum from overflowing
        // on a long run of digits. 2147483648 itself does not stop the loop, so "-2147483648"
        // still gives INT_MIN exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string CookStringUtil::lineAndColumn(const std::string& text, std::size_t offset) {
    return engine::JsonText::lineAndColumn(text, offset);
}
