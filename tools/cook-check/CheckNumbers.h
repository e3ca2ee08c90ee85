#pragma once

#include <string>

// Strict reading of the numbers written in data files (the game itself reads leading digits).
class CheckNumbers {
public:
    // A whole decimal number: an optional "-" and digits only, within the int range.
    static bool parseInt(const std::string& text, int& out);
    // Empty, or red;green;blue with three whole numbers from 0 to 255.
    static bool isScoreColor(const std::string& text);
};
