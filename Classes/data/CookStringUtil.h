#pragma once

#include <string>
#include <vector>

// Small text helpers shared by the game.
class CookStringUtil {
public:
    static CookStringUtil* shareStringUtil();
    static void destroyInstance();

    // Cuts `text` at `delimiter`. The cutting stops at an empty piece (a delimiter at the start of
    // what is left): "1;;3" gives "1" and ";3"; "a;b;" gives "a" and "b"; "" gives nothing.
    std::vector<std::string> split(const std::string& text, const std::string& delimiter) const;

    // The integer value of a decimal text: optional blanks and sign, then the leading digits;
    // 0 when there are none. Values beyond the int range are clamped.
    static int toInt(const std::string& text);

    // "line L, column C" (both counted from 1) of a byte offset into a text.
    static std::string lineAndColumn(const std::string& text, std::size_t offset);
};
