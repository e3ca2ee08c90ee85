/*
 * Scrambles a range of a string in place with a repeating key; a second identical call undoes it
 * for text without zero bytes.
 */
#include "Classes/app/CookEncrytionUtil.h"

int CookEncrytionUtil::XORM(std::string& text, int start, int end, const std::string& key) {
    if (start < 0 || static_cast<std::size_t>(static_cast<unsigned>(end)) >= text.size() || start > end ||
        key.empty())
        return -1;
    std::size_t n = key.size();
    std::size_t i = 0;
    for (int p = start; p <= end; ++p, ++i) {
        if (i >= n) i = 0;
        char c = static_cast<char>(text[p] ^ key[i]);
        // Equal characters XOR to zero; storing key[i] then simply keeps the text character.
        text[p] = c == '\0' ? key[i] : c;
    }
    return 0;
}
