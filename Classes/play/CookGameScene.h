#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class CookGameLayer;
class CookGameObj;
class CookGrid;
class CookMapLayer;
class CookPropsSprite;

// The root layer of the level-play screen: it owns the board layer and the level-play layer of the
// current level, starts play after the objectives intro, routes touches to the board, runs the
// per-frame update, pauses and resumes, handles the back key and forwards what the board reports to
// the level-play layer. Screens over a level are its children under fixed tags.
class CookGameScene : public engine::Layer {
public:
    static constexpr int kTag = 963855;
    // Screens over a level, and their drawing order on this layer.
    static constexpr int kTagWin = 4001;
    static constexpr int kTagLose = 4002;
    static constexpr int kTagPause = 4003;
    static constexpr int kTagContinue = 88821;
    static constexpr int kTagBuyProp = 5566;
    static constexpr int kTagTutorial = 999;
    static constexpr int kZResult = 500;
    static constexpr int kZPause = 400;
    static constexpr int kZContinue = 999;
    static constexpr int kZBuyProp = 10000;
    static constexpr int kZTutorial = 2000;
    // A level whose board cannot be built shows a notice under this tag; the rating prompt, which
    // has no tag of its own in the screens' list, is found under kTagRating.
    static constexpr int kTagLevelError = 4005;
    static constexpr int kTagRating = 4006;

    // What the board has reported, in order (kept for tests and tools).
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

    // A new scene holding a new game scene layer (tagged kTag) for the player data's currentLevel.
    static engine::Scene* scene();
    // The game scene layer of the running scene; null when the running scene is not a level.
    static CookGameScene* running();
    // The level of the player data's currentLevel: board, level-play layer and the objectives
    // intro. A level whose file cannot be used gets a notice naming it instead of a board.
    static CookGameScene* create();
    // A scene layer without a level, for a board built elsewhere (board tests and tools): it records
    // what the board reports and runs the board's frame once started.
    static CookGameScene* createForBoard();

    // --- construction ---
    void InitBG();
    void InitLayer();
    void showTarget();
    // The end of the objectives intro: keys on, per-frame update, tutorial.
    void gameStart();
    bool isStarted() const { return m_started; }

    // Puts a board built elsewhere in this layer (createForBoard).
    void setMapLayer(CookMapLayer* board);
    CookMapLayer* getMapLayer() const { return m_mapLayer; }
    CookGameLayer* getGameLayer() const { return m_gameLayer; }
    int getLevel() const { return m_level; }

    // --- frames, touches, keys ---
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    // --- pause and resume ---
    // Opens the pause screen; refused while a tutorial forbids it, while the tutorial overlay is up
    // and while another screen is over the level.
    void onPause();
    void PauseGame();
    void resumeGame();

    // --- reports of the board, forwarded to the level-play layer ---
    void GameMove();
    void RemoveObj(CookGameObj* piece);
    void RemoveGrid(CookGrid* cell);
    void addTime();
    void addTimeAnim(engine::Vec2 point);
    void toRemoveExistingSkill();

    // The board asks for more of a prop whose stock is empty (the game is paused already).
    void showBuyPropDialog(CookPropsSprite* button);

    // Hands every cell and overlay of the board to the animation pool (emptied first), so that
    // leaving the level can take them off the board.
    void handCellsToPool();

    // Leaving the level (retry, next level, menu). This level stops and the animation pool lets go
    // of its objects; only then is the next scene built and shown, so that the teardown never
    // reaches the new board's pieces, which take their bodies from the same pool. Once only.
    using NextScene = std::function<engine::Scene*()>;
    void leaveLevel(const NextScene& next);
    bool isLeaving() const { return m_leaving; }
    // Leaving the level from a screen over it, through the loading screen: `again` leads to the
    // level of currentLevel (next, retry, restart; through the gift box from level 6 on), otherwise
    // to level selection. Then the menus' music.
    void leaveThroughLoading(bool again);
    // A screen is over the level (win, lose, pause, continue offer, buy-prop dialog, rating prompt).
    bool isScreenUp() const;

    const Reports& getReports() const { return m_reports; }
    void clearReports() { m_reports = Reports(); }

protected:
    CookGameScene() = default;
    bool init();

private:
    void showLevelError();

    int m_level = 0;
    CookMapLayer* m_mapLayer = nullptr;
    CookGameLayer* m_gameLayer = nullptr;
    bool m_started = false;
    bool m_leaving = false;
    Reports m_reports;
};
