#pragma once

#include <string>
#include <vector>

#include "tools/bot/ObjectiveState.h"

class CookGameObj;
class CookMapLayer;

// Every swap the swap mode would let stand on the board as it is now, found with the mode's own
// rules (movable pieces that take part in swaps, runs of one colour, special combinations) without
// moving a piece. Each swap is also valued for a player who wants to meet the level's objectives,
// clear much and make specials.
class SwapFinder {
public:
    // What a swap makes, best last.
    enum class Special { None, Line, Diagonal, ColourBall, BallCombination, SpecialCombination };

    // A step towards an objective outweighs a special made and the pieces cleared.
    static constexpr int kObjectiveWeight = 6;

    struct Swap {
        int row = 0, col = 0;    // the piece dragged
        int row2 = 0, col2 = 0;  // onto this neighbour (right or below)
        int cleared = 0;         // pieces its lines hold (an estimate for combinations)
        Special special = Special::None;
        // Objective pieces and cell layers it takes, those its lines break beside them and those
        // the specials it sets off reach (an estimate).
        int objective = 0;
        // Higher is better for a greedy player.
        int value() const { return kObjectiveWeight * objective + cleared + 4 * static_cast<int>(special); }
    };

    // What the objectives still ask for, by kind key.
    struct Wanted {
        std::vector<std::string> pieces;
        std::vector<std::string> cells;
        static Wanted from(const std::vector<ObjectiveState::Objective>& objectives);
        bool empty() const { return pieces.empty() && cells.empty(); }
    };

    // In board order: row by row, each piece with its right neighbour, then the one below.
    static std::vector<Swap> find(const CookMapLayer& board, const Wanted& wanted = {});
    // The pieces a swap between (row, col) and (row2, col2) would line up, or a combination.
    static bool evaluate(const CookMapLayer& board, int row, int col, int row2, int col2, Swap& out,
                         const Wanted& wanted = {});
};
