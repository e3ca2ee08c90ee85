#pragma once

#include <string>

class CookGameScene;
class CookSelevtLevelScene;

// The state of a level as one JSON object on one line: the frame, score, stars, the move or time
// limit left, moves used, how the level stands, the objective counters and the three grids as row
// strings of space-separated entries: cells (kind keys), pieces (kind key and a special mark: "."
// none, "-" row, "|" column, "+" row and column, "o" colour ball, "*" area, "x" diagonals; "." for an
// empty position) and overlays (kind keys, "." for none). "tutorial" says where the level's script
// stands: {"step": steps begun (at most the script's length), "on_screen": "overlay", "board" or
// "none", "ended": whether it is over (or skipped)}, or null while no script runs.
//
// Screens that are not a level are one line too: {"frame", "scene"} with the scene "menu",
// "loading" or "changing"; level selection ("levels") adds the current level, the coins, the box
// it shows ("gift", "reward" or "") and the gift pending for a level: {"pending", "type" (1 row,
// 2 column, 3 diagonals, 4 colour ball), "kind" (its piece kind key), "count", "level"}.
class StateDump {
public:
    static std::string json(const CookGameScene& scene, long long frame);
    static std::string screen(const std::string& scene, long long frame);
    static std::string levelSelection(const CookSelevtLevelScene& levels, long long frame);
    static char specialMark(int skill);
};
