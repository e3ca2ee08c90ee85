#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookLevelContent.h"
#include "tools/cook-check/CheckContext.h"
#include "tools/cook-check/JsonCheck.h"

// Checks every level file the game offers (1 to "max_level") after loading it with the game's
// loader: layer shapes, kind references, objectives, limits, spawn weights, action chances, star
// scores and whether new pieces can enter the board.
class LevelChecker {
public:
    explicit LevelChecker(CheckContext& context) : context_(context) {}
    void checkAll();

private:
    struct Level {
        std::string file;
        const rapidjson::Document* document;
        CookLevelContent data;
        int width = 0;
        int height = 0;
        std::string piece(int row, int col) const { return data.pieces[col + row * width]; }
        std::string tile(int row, int col) const { return data.tiles[col + row * width]; }
        std::string overlay(int row, int col) const { return data.subjoin[col + row * width]; }
    };

    void checkLevel(int number);
    void checkShape(const Level& level, const char* layer);
    void checkCells(const Level& level);
    void checkObjective(const Level& level);
    void checkPieceTargets(const Level& level, const JsonCheck::Value& target);
    void checkCellTargets(const Level& level, const JsonCheck::Value& target);
    void checkChances(const Level& level);
    void checkStars(const Level& level);
    void checkRefill(const Level& level);
    void checkStartingLines(const Level& level);
    // Boards that can never give the player a move: no room for a line or a swap, or a refill that
    // lines up by itself for ever.
    void checkPlayable(const Level& level);
    void checkStrayFiles();

    bool playable(const Level& level, int row, int col) const;
    // Piece kinds that can appear during the level: spawned, written in the piece layer, or left by
    // the removal or merge of such a kind.
    std::vector<std::string> obtainableKinds(const Level& level) const;

    CheckContext& context_;
};
