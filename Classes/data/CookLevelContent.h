#pragma once

#include <string>
#include <vector>

#include "Classes/data/LevelRecords.h"
#include "engine/base/Size.h"

// A level's limit (`levelTpye`) and its objective (`targetType`), as its file writes them. The fields
// keep the number the file has: a limit of another kind runs out never, an objective of another type
// is never met.
enum LevelLimit : int { kMoveLimit = 1, kTimeLimit = 2 };
enum LevelObjective : int { kScoreObjective = 1, kCollectObjective = 2, kClearObjective = 3 };

// What a level file holds once read. The three layers are flattened row by row: position
// (row, col) is entry col + row × width.
struct CookLevelContent {
    int levelMasteryScore1 = 0;
    int levelMasteryScore2 = 0;
    int levelMasteryScore3 = 0;
    std::vector<std::string> tiles;
    std::vector<std::string> pieces;
    std::vector<std::string> subjoin;
    std::vector<ObjProb> objProbs;
    std::vector<ActionProb> actionProbs;
    engine::Size viewSize;
    int levelTpye = 0;       // a LevelLimit
    int levelCondition = 0;  // moves or seconds
    int targetType = 0;      // a LevelObjective
    int target = 0;          // the score of a score level
    std::vector<targetNum> objTargets;
    std::vector<targetNum> gridTargets;
};
