#pragma once

#include <string>

// The outcome of loading a level file: on failure, the file, where in it, and what is wrong.
struct CookLevelLoadResult {
    bool ok = false;
    std::string file;     // "CookLevel/7.json"
    std::string where;    // a JSON path such as "/board/tiles/3/7", "line 3, column 7", or ""
    std::string message;  // what is wrong

    // "FILE: where: message" (without the where when there is none).
    std::string describe() const {
        std::string text = file;
        if (!where.empty()) text += ": " + where;
        return text + ": " + message;
    }
};
