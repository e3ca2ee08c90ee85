/*
 * Reads whole numbers digit by digit, refusing all other text, and builds the colour check on that
 * reader.
 */
#include "tools/cook-check/CheckNumbers.h"

#include <climits>
#include <vector>

#include "Classes/data/CookStringUtil.h"

bool CheckNumbers::parseInt(const std::string& text, int& out) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so the product above stays far inside long long however long
        // the text is. The limit applies before the sign, which makes -2147483647 the lowest
        // number taken.
        if (value > INT_MAX) return false;
    }
    out = static_cast<int>(text[0] == '-' ? -value : value);
    return true;
}

bool CheckNumbers::isScoreColor(const std::string& text) {
    if (text.empty()) return true;
    std::vector<std::string> parts = CookStringUtil::shareStringUtil()->split(text, ";");
    if (parts.size() != 3) return false;
    for (const std::string& part : parts) {
        int value = 0;
        if (!parseInt(part, value) || value < 0 || value > 255) return false;
    }
    return true;
}
