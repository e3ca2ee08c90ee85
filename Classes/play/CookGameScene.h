#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class CookGameObj;
class CookGrid;
class CookMapLayer;

// The root layer of the level-play screen. So far it holds what the board reports to it (moves,
// removed pieces and cells, time bonuses, the request to set off the specials left), so that the
// board can be played and tested before the level-play layer exists; it runs the board's frame once
// started.
class CookGameScene : public engine::Layer {
public:
    static constexpr int kTag = 963855;

    // What the board has reported, in order.
    struct Reports {
        int moves = 0;
        int timeBonuses = 0;
        int existingSkillRequests = 0;
        std::vector<std::string> removedObjs;   // kind key of each removed piece
        std::vector<int> removedScores;         // its Score when it reported itself
        std::vector<std::string> removedGrids;  // kind key of each cell that lost a layer
        std::vector<engine::Vec2> timeAnimPoints;
        int totalScore() const;
    };

    static CookGameScene* create();

    // Puts the board in this layer (as its child) and tells the board about this scene.
    void setMapLayer(CookMapLayer* board);
    CookMapLayer* getMapLayer() const { return m_mapLayer; }

    // Switches touches on and starts the per-frame update: the board's frame runs from here on.
    void gameStart();
    void update(float dt) override;
    // Touches go to the board.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- reports of the board ---
    void GameMove();
    void RemoveObj(CookGameObj* piece);
    void RemoveGrid(CookGrid* cell);
    void addTime();
    void addTimeAnim(engine::Vec2 point);
    void toRemoveExistingSkill();

    const Reports& getReports() const { return m_reports; }
    void clearReports() { m_reports = Reports(); }

protected:
    CookGameScene() = default;

private:
    CookMapLayer* m_mapLayer = nullptr;
    Reports m_reports;
};
