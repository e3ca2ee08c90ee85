#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookLevelContent.h"
#include "Classes/data/CookLevelLoadResult.h"
#include "engine/base/Size.h"

// The one loaded level: its three layers, spawn weights, action chances, limit, objectives and star
// scores, read from "CookLevel/%d.json". Loading a level replaces the previous one; a file that
// cannot be used leaves the previous data in place and says why (getLoadResult).
class CookLevelData : public CookLevelContent {
public:
    static constexpr int kMaxCells = 81;

    static CookLevelData* getInstance();
    static void destroyInstance();
    // "CookLevel/<level>.json".
    static std::string levelPath(int level);

    // Loads the level's file. False when it cannot be read or used; the reason is logged and kept.
    bool InitLveleData(int level);
    // The same rules for a text already in memory; `file` names it in messages.
    bool loadFromText(const std::string& text, const std::string& file, int level = 0);

    // The outcome of the last load. The board refuses to start a level whose load failed.
    const CookLevelLoadResult& getLoadResult() const { return result_; }
    // The level whose data are held (0 before the first successful load).
    int getLoadedLevel() const { return loadedLevel_; }

    engine::Size GetViewSize() const { return viewSize; }
    // The cell kind key at a position of the flattened cell layer ("" outside it).
    std::string GetGridTileById(int index) const;

private:
    CookLevelLoadResult result_;
    int loadedLevel_ = 0;
};
