#pragma once

#include <string>
#include <vector>

#include "Classes/data/LevelRecords.h"
#include "engine/base/Size.h"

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
    int levelTpye = 0;       // 1 move limit, 2 time limit
    int levelCondition = 0;  // moves or seconds
    int targetType = 0;      // 1 score, 2 collect pieces, 3 clear cells
    int target = 0;          // the score of a score level
    std::vector<targetNum> objTargets;
    std::vector<targetNum> gridTargets;
};
