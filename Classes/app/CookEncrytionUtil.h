#pragma once

#include <string>

// The reversible XOR scramble of the stored progress values.
class CookEncrytionUtil {
public:
    // XORs text[start..end] (inclusive) with the key, repeating the key from its first character at
    // `start`. A character whose result would be the zero byte keeps its value instead, so applying
    // the same call twice restores any text without zero bytes. Returns 0, or -1 with the text left
    // unchanged when start is negative, end is not below the length (compared unsigned), start is
    // after end, or the key is empty.
    static int XORM(std::string& text, int start, int end, const std::string& key);
};
