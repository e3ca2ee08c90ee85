#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/tutorial/TutorialRecords.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {
class Layer;
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

class CookGameScene;
class CookMapLayer;

// The tutorial driver: knows which levels have a script ("DocJSON/tutorial.json"), loads a level's
// script when the level starts and shows its steps one at a time over the running level. An overlay
// step is a veil with texts the player taps through (CookOverlayLayer); a board step dims the board
// but for the cells of the lesson, lets only the lesson's two pieces be swapped (a finger slides
// between them, a hint panel may explain), and ends once that move has settled. While a script runs
// there are no hints, no props and no pause. Nothing about a script is stored: it plays every time
// its level is played.
class CookTutorialManager : public engine::Ref {
public:
    // Drawing order on the level scene and in the board layer while a board step lifts its cells.
    static constexpr int kZDimLayer = 20000;
    static constexpr int kZFinger = 20005;
    static constexpr int kZLiftedCell = 20000;
    static constexpr int kZLiftedPiece = 20001;
    static constexpr int kZLiftedOverlay = 20002;
    static constexpr int kZSkipMenu = 100;
    static constexpr int kTagFinger = 1234567;
    static constexpr int kTagHintPanel = 123;
    // The skip button's height on the dimming layer.
    static constexpr float kSkipButtonY = 220;
    static constexpr const char* kFont = "fonts/VAG Rounded LT Pro Thin.ttf";
    static constexpr const char* kVeilImage = "UI/Cookother/Cook_white_bg.png";
    static constexpr const char* kSkipImage = "UI/CookTutorial/skip.png";
    static constexpr const char* kCellMaskImage = "UI/CookPiece/Cook_map.png";
    static constexpr const char* kFingerImage = "UI/Cookother/Cook_finger.png";

    // What of the script is on screen.
    enum class Shown { None, Overlay, Board };

    static CookTutorialManager* getInstance();
    static void destroyInstance();

    // Reads the common file: the levels with a script and the hint panels' style. A missing file
    // gives no level a script; faults of a broken one are logged.
    void Init();
    bool isHasToutorial(int level) const;
    const std::vector<int>& getTutorialLevels() const { return m_style.levels; }
    const TutorialStyle& getStyle() const { return m_style; }

    // --- the script of a level ---
    // Prepares the level that starts: its script is read (a broken one is logged and, as far as it
    // is broken, not played).
    void InitTutorialData(int level);
    // From step 1; nothing when the level has no script.
    void startTutorial();
    // Begins the next step, or ends the script after the last.
    void doTutorial();
    void endTutorial();
    // The skip button's action: the script is over at once.
    void skipTutorial(engine::Ref* sender);
    // True when no script runs: none was loaded, it has ended or been skipped.
    bool isTutorialEnd() const;
    // Whether the script lets the player pause (false from the start of a script to its end).
    bool isPauseTrue() const { return m_pauseAllowed; }
    // The rows of the first step's "disabledGemsArray" of a level, whatever the step shows (the
    // board builder keeps gifts off its "0" and "1" cells); empty when it has none. The script read here is
    // the one the level then plays, so that it is read and logged once per play.
    std::vector<std::string> firstStepRows(int level);

    // --- board steps ---
    void doDisableGameObj(const TutorialStep& step);
    void doHideOverLay(const TutorialStep& step);
    // After the lesson's move, while its cascade runs: finger and hint panel go, cells drop back.
    void resetGridsZOrder();
    // Every piece enabled and every cell, piece and overlay at its normal depth; the dimming layer
    // emptied.
    void resetTutorialSetting();
    void showFinger(engine::Vec2 from, engine::Vec2 to);
    void removeFinger();
    // The hint panel's height for a text of so many bytes: a line taller for every full 20 bytes
    // beyond 44.
    static float hintPanelHeight(const TutorialStyle& style, std::size_t textBytes);
    // The two diagrams in the bottom band of the hint panel on show (which may grow wider for them).
    void showTutorialPic(const TutorialHint& hint);
    engine::Node* initTutorialPic(const std::vector<std::string>& bottom,
                                  const std::vector<std::string>& middle, const std::vector<std::string>& top,
                                  int rows, int columns, float width, float height);
    // The picture of a diagram character, or null ("" in "sprite", or not there).
    engine::Sprite* getPic(char character) const;

    // --- areas the overlay highlights, in screen points ---
    // The first bomb piece, or the first time-bonus piece, in reading order; zero without one.
    engine::Rect getTutorialBombPos() const;
    engine::Rect getTutorialClockPos() const;
    // The piece at (row, col); zero when no piece stands there.
    engine::Rect getTutorialGridPos(int row, int col) const;

    // --- state ---
    bool getIsTutorial() const { return m_isTutorial; }
    void setIsTutorial(bool value) { m_isTutorial = value; }
    int getTutorialLevel() const { return m_tutorialLevel; }
    void setTutorialLevel(int level) { m_tutorialLevel = level; }
    CookGameScene* getgameScene() const { return m_gameScene; }
    // The running level scene; null when it leaves the stage, which also ends what of the script is
    // on it.
    void setgameScene(CookGameScene* scene);
    // Set by every move; the swap mode clears it when it advances the script.
    bool getIsContinueTutorial() const { return m_continueTutorial; }
    void setIsContinueTutorial(bool value) { m_continueTutorial = value; }
    // Written by the swap mode on every settled frame: the board takes input and holds no chain.
    bool getIsTimeToTutorial() const { return m_isTimeToTutorial; }
    void setIsTimeToTutorial(bool time) { m_isTimeToTutorial = time; }
    // Screen areas of the HUD (set when it is built; zero when the level has no such area).
    const engine::Rect& getTargetAreaRect() const { return m_targetArea; }
    void setTargetAreaRect(const engine::Rect& rect) { m_targetArea = rect; }
    const engine::Rect& getMoveAreaRect() const { return m_moveArea; }
    void setMoveAreaRect(const engine::Rect& rect) { m_moveArea = rect; }
    const engine::Rect& getTimeAreaRect() const { return m_timeArea; }
    void setTimeAreaRect(const engine::Rect& rect) { m_timeArea = rect; }
    // The overlay clears it when its last text is tapped away.
    bool getOverlayShowing() const { return m_overlayShowing; }
    void setOverlayShowing(bool showing) { m_overlayShowing = showing; }

    // Steps begun so far (step n is element n - 1 of the script).
    int getStepCount() const { return m_stepCount; }
    Shown getShown() const;
    const std::vector<TutorialStep>& getSteps() const { return m_steps; }
    // The lesson's two pieces (row, col) while its board step is on screen; empty otherwise.
    const std::vector<std::pair<int, int>>& getLessonSwap() const { return m_lessonSwap; }
    // The skip button while a board step shows it; null otherwise.
    engine::MenuItem* getSkipButton() const;
    engine::Layer* getDimLayer() const { return m_dimLayer; }

protected:
    CookTutorialManager() = default;
    ~CookTutorialManager() override;

private:
    struct LoadedScript {
        int level = 0;
        bool usable = false;
        std::vector<TutorialStep> steps;
    };
    LoadedScript loadScript(int level);
    CookMapLayer* board() const;
    // A board position's centre on the level scene.
    engine::Vec2 onScene(engine::Vec2 boardPoint) const;
    engine::Rect pieceArea(int row, int col, float shrink) const;
    engine::Rect firstPieceWithAction(int action) const;
    void setDimLayer(engine::Layer* layer);
    // The dimming layer for a hint panel of a step that restricts nothing.
    engine::Layer* dimLayerForHint();
    const TutorialStep* step(int number) const;

    bool m_isTutorial = false;
    int m_tutorialLevel = 0;
    CookGameScene* m_gameScene = nullptr;
    bool m_continueTutorial = false;
    bool m_isTimeToTutorial = false;
    engine::Rect m_targetArea, m_moveArea, m_timeArea;
    int m_stepCount = 0;
    int m_shownStep = 0;  // the step last begun (0: none), whose restrictions the next one lifts
    bool m_pauseAllowed = true;
    bool m_stepActive = false;
    bool m_overlayShowing = false;
    engine::Layer* m_dimLayer = nullptr;  // retained while held
    TutorialStyle m_style;
    std::vector<TutorialStep> m_steps;
    std::vector<std::pair<int, int>> m_lessonSwap;
    // A script read for a board about to start (see firstStepRows).
    LoadedScript m_pending;
};
