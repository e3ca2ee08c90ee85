#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookLevelContent.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class ProgressBar;
class Sprite;
class UILayer;
class Widget;
}  // namespace engine

class CookGameObj;
class CookGameScene;
class CookGrid;
class CookMapLayer;

// The level-play layer: everything about a level that is not the board itself. The HUD (level,
// score with its bar and three stars, the move or time counter, the pause button), the objective
// icons and the flights of collected pieces and cells into them, the objectives intro, the move and
// time limits, the periodic check that ends a level, the win and the loss with what they store,
// and the end-of-level bonus that turns what is left of the limit into specials.
class CookGameLayer : public engine::Layer {
public:
    static constexpr int kTag = 963853;
    static constexpr int kTagIntro = 888;
    // The intro panel's holder of what the level asks for.
    static constexpr int kTagIntroContent = 100;
    // Children of an objective icon.
    static constexpr int kTagIconCount = 100;
    static constexpr int kTagIconTick = 200;
    // Actions.
    // A flight into the HUD (a collected piece or cell, a time bubble): its arrival still counts.
    static constexpr int kTagFlight = 732;
    static constexpr int kTagIconPulse = 200;
    static constexpr int kTagFloatingScore = 100;
    // The bonus meteors fly above everything of the level.
    static constexpr int kZMeteor = 3000;
    // The HUD has this many objective slots; objectives past them are not shown.
    static constexpr int kObjectiveSlots = 4;

    static CookGameLayer* create(int level);

    void SetMapLayer(CookMapLayer* board);
    void SetGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookMapLayer* getMapLayer() const { return m_mapLayer; }
    CookGameScene* getGameScene() const { return m_gameScene; }

    // --- HUD and objectives ---
    void InitTOP();
    void InitTarget();
    void showTarget();
    void RemoveObj(CookGameObj* piece);
    void RemoveGrid(CookGrid* cell);
    // Called by the scene every frame: cells of met cell objectives turn plain.
    void updateFrame();
    void targetComplete();
    void playTargetMusic();
    void musicTarget(float dt);
    // The pause button was released over itself.
    void onPauseButton();

    // --- limits, score, stars, end of level ---
    void GameMove();
    void upTime(float dt);
    void addTime();
    void addTimeAnim(engine::Vec2 point);
    void showScore(CookGameObj* piece);
    void showScore(int points, CookGameObj* piece);
    // The board is busy: something is being removed or moves.
    bool isMove() const;
    void CheckGameState(float dt);
    // All objectives met (the same test as the periodic check).
    bool isTargetMet() const;
    // Why the level can never be played on (no moves or seconds, or a board that can never give a
    // move again), or null. The periodic check then ends the level as lost, straight to the lose
    // screen.
    const char* stuckForGood() const;
    void Completed();
    void GameWin();
    void GameLose();
    void toWinlayer();
    void addmoves(int moves);
    void addTime1(int seconds);
    // The continue grant: 3 more moves or 5 more seconds, play resumes.
    void GameResurrection();
    // Coins have come in: the coin labels of the dialogs up over the level follow.
    void refreshGold();

    // --- end-of-level bonus ---
    void ShowShock();
    void GameOverAddSkill(engine::Vec2 start, int count, int kind);
    CookGameObj* createShock();
    void upConditionNum(int index);
    void GameOverAddSkillMoveEnd(engine::Node* meteor, CookGameObj* piece);
    void musicShock();
    void RemoveExistingSkill();
    void AutoRemoveExistingSkill(float dt);

    // How the level ended, once it has (the records are written at that moment).
    enum class Outcome { Playing, Won, Lost };
    Outcome getOutcome() const { return m_outcome; }

    // --- state, for the scene, the dialogs, tools and tests ---
    int getLevel() const { return m_level; }
    int getLevelType() const { return m_levelTpye; }
    int getTargetType() const { return m_targetType; }
    int getTarget() const { return m_target; }
    int getMovesLeft() const { return m_movesLeft; }
    int getSecondsLeft() const { return m_secondsLeft; }
    // Moves left on a move level, seconds left on a time level.
    int getLimitLeft() const { return m_levelTpye == kTimeLimit ? m_secondsLeft : m_movesLeft; }
    // What was left of the limit when the objectives were met (before the bonus spent it); the
    // limit left now while they are not.
    int getLimitLeftAtEnd() const { return m_limitAtCompletion >= 0 ? m_limitAtCompletion : getLimitLeft(); }
    bool getLimitReached() const { return m_limitReached; }
    bool getFirstMoveDone() const { return m_firstMoveDone != 0; }
    int getScore() const { return m_score; }
    int getStarNum() const { return m_starNum; }
    bool isStarLit(int star) const;
    // The bar's position as last computed, and what the bar shows.
    float getBarPosition() const { return m_barPosition; }
    float getBarPercentage() const;
    int getMovesUsed() const { return m_movesUsed; }
    int getBonusPending() const { return m_bonusPending; }
    int getBonusCount() const { return m_bonusCount; }
    int getBonusKind() const { return m_bonusKind; }
    const std::vector<CookGameObj*>& getBonusCandidates() const { return m_bonusCandidates; }
    const std::vector<CookGameObj*>& getObjIcons() const { return m_objIcons; }
    const std::vector<CookGrid*>& getGridIcons() const { return m_gridIcons; }
    engine::LabelAtlas* getLimitLabel() const { return m_limitLabel; }
    // The score to reach, shown on the objectives box of a score level (null on other levels).
    engine::LabelAtlas* getScoreGoalLabel() const { return m_scoreGoalLabel; }
    engine::Vec2 getLimitLabelPos() const { return m_limitLabelPos; }
    engine::UILayer* getHud() const { return m_ui; }
    engine::Widget* getPauseButton() const { return m_pauseButton; }
    bool isIntroShowing() const;
    bool isAutoFiringArmed() const;
    // Test seam: the meteor flight's measure divides the distance by this (points per unit).
    static constexpr float kMeteorSpeed = 600.0f;

    void onExit() override;

protected:
    CookGameLayer() = default;
    bool init(int level);

private:
    // A widget of the HUD layout, or null (no layout, or no such widget).
    engine::Widget* widget(const char* name) const;
    // Its position in the HUD panel, or `fallback` without it.
    engine::Vec2 widgetPosition(const char* name, engine::Vec2 fallback) const;
    void buildScoreBar();
    // The score to reach on a score level's objectives box; returns the screen area it takes.
    engine::Rect showScoreGoal();
    void showLimit();
    void pulse(engine::Node* node, float up, float down, double step);
    engine::Vec2 iconWorldPosition(engine::Node* icon) const;
    // The icon of an objective: a real piece or cell of its kind, for display only, with its count
    // and, on the HUD (not in the objectives intro), its hidden completion tick.
    template <typename Icon>
    Icon* objectiveIcon(const targetNum& objective, bool onHud) const;
    // A cleared piece or cell flying into its objective icon (a new display copy, `flying`), after
    // `delay` more; its arrival counts it on the icon.
    template <typename Icon>
    void flyToIcon(Icon* flying, engine::Vec2 start, Icon* icon, double delay);
    template <typename Icon>
    void collectArrived(Icon* flying, Icon* icon);
    // The one way points are scored: the floating number at the piece, the score, the bar and the
    // stars. `bonus`: points of the end-of-level bonus, which show skipped stars at once.
    void addScore(int points, CookGameObj* piece, bool bonus);
    // The bar's position for a score: the division and the × 100 in single precision, the share of
    // the bar and the addition in double precision.
    float barPositionFor(int score) const;
    void lightStar(int star, float position, bool secondForm);
    void showStarAtOnce(int star);
    // The end of both endings: the pool lists, and everything frozen.
    void freezeLevel();
    void resumeLevel();
    void openLoseScreens();
    bool isPlainForBonus(CookGameObj* piece) const;

    int m_bonusPending = 0;
    std::vector<CookGameObj*> m_bonusCandidates;
    int m_bonusKind = 0;
    int m_bonusCount = 0;
    int m_secondsLeft = 0;
    int m_movesLeft = 0;
    engine::Widget* m_hudPanel = nullptr;
    CookMapLayer* m_mapLayer = nullptr;
    CookGameScene* m_gameScene = nullptr;
    bool m_limitReached = false;
    int m_cols = 0, m_rows = 0;
    int m_firstMoveDone = 0;
    engine::Sprite* m_targetPanel = nullptr;
    int m_level = 0;
    int m_levelTpye = 0, m_levelCondition = 0, m_targetType = 0, m_target = 0;
    engine::Node* m_levelLabel = nullptr;
    engine::Node* m_scoreLabel = nullptr;
    engine::LabelAtlas* m_limitLabel = nullptr;
    engine::Node* m_scoreTargetLabel = nullptr;
    engine::LabelAtlas* m_scoreGoalLabel = nullptr;
    engine::ProgressBar* m_scoreBar = nullptr;
    std::vector<CookGameObj*> m_objIcons;
    std::vector<CookGrid*> m_gridIcons;
    engine::Sprite* m_starDim[3] = {nullptr, nullptr, nullptr};
    engine::Sprite* m_starLit[3] = {nullptr, nullptr, nullptr};
    int m_score = 0;
    int m_starNum = 0;
    engine::Sprite* m_introPanel = nullptr;
    bool m_loseDelayDone = false;
    // The level was ended because it can never be played on (stuckForGood).
    bool m_stuck = false;
    engine::UILayer* m_ui = nullptr;
    engine::Vec2 m_mubanPos;
    engine::Vec2 m_slotPos[kObjectiveSlots];
    engine::Vec2 m_limitLabelPos;
    engine::Vec2 m_panelPos;

    engine::Widget* m_pauseButton = nullptr;
    bool m_starShown[3] = {false, false, false};
    float m_barPosition = 0;
    int m_s1 = 0, m_s2 = 0, m_s3 = 0;
    int m_movesUsed = 0;
    Outcome m_outcome = Outcome::Playing;
    bool m_completed = false;
    int m_limitAtCompletion = -1;
};
