#pragma once

#include <string>

class CookGameScene;

// The state of a level as one JSON object on one line: the frame, score, stars, the move or time
// limit left, moves used, how the level stands, the objective counters and the three grids as row
// strings of space-separated entries: cells (kind keys), pieces (kind key and a special mark: "."
// none, "-" row, "|" column, "+" row and column, "o" colour ball, "*" area, "x" diagonals; "." for an
// empty position) and overlays (kind keys, "." for none).
class StateDump {
public:
    static std::string json(const CookGameScene& scene, long long frame);
    static char specialMark(int skill);
};
