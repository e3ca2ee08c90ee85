#pragma once

#include <string>
#include <vector>

class CookGameLayer;

// What a level asks for and how far a game has got: one entry per objective (the score on a score
// level, each piece or cell kind on a collect or clear level), read from the level-play layer.
class ObjectiveState {
public:
    enum class Kind { Score, Piece, Cell };

    struct Objective {
        Kind kind = Kind::Score;
        std::string key;  // "score", or the piece or cell kind key
        int target = 0;   // what the objective asks for
        int counted = 0;  // counted towards it (a flight counts when it starts)
        int arrived = 0;  // flights that have reached the icon
        int remaining() const { return target > counted ? target - counted : 0; }
    };

    static std::vector<Objective> read(const CookGameLayer& layer);
    // The share of what the objectives ask for that is met, from 0 to 1, each objective counted up
    // to its target: a score level by its score, the others by pieces or cells over all they ask.
    static double progress(const std::vector<Objective>& objectives);
};
