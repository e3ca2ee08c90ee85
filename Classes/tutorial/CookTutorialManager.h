#pragma once

#include <vector>

#include "engine/base/Rect.h"

class CookGameScene;

// The tutorial driver. So far it knows which levels have a script ("DocJSON/tutorial.json"); the
// steps come with the rest of the driver. Until then no tutorial ever runs: the level-play screen
// asks it the questions it will ask the real driver, and the answers are those of a level whose
// tutorial has ended.
class CookTutorialManager {
public:
    static constexpr const char* kCommonFile = "DocJSON/tutorial.json";

    static CookTutorialManager* getInstance();
    static void destroyInstance();

    // Reads the list of levels with a script. A missing or broken file leaves it empty (a broken
    // one is reported with the file's name).
    void Init();
    bool isHasToutorial(int level) const;
    const std::vector<int>& getTutorialLevels() const { return m_tutorialLevels; }

    // --- what the level-play screen asks (no tutorial runs yet) ---
    // Prepares the tutorial of a level; startTutorial runs it.
    void InitTutorialData(int level) { m_level = level; }
    void setgameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getgameScene() const { return m_gameScene; }
    void startTutorial() {}
    // True once the tutorial of the level has ended, or when there is none.
    bool isTutorialEnd() const { return true; }
    // What the swap mode tells the driver every quiet frame.
    void setIsTimeToTutorial(bool time) { m_isTimeToTutorial = time; }
    bool getIsTimeToTutorial() const { return m_isTimeToTutorial; }
    void doTutorial() {}
    void resetGridsZOrder() {}
    // Whether the running tutorial lets the player pause.
    bool isPauseTrue() const { return true; }
    // Set by every move: the tutorial may go on to its next step.
    bool getIsContinueTutorial() const { return m_continueTutorial; }
    void setIsContinueTutorial(bool value) { m_continueTutorial = value; }
    // Screen areas of the HUD that tutorial steps point at.
    void setMoveAreaRect(const engine::Rect& rect) { m_moveArea = rect; }
    void setTimeAreaRect(const engine::Rect& rect) { m_timeArea = rect; }
    void setTargetAreaRect(const engine::Rect& rect) { m_targetArea = rect; }
    const engine::Rect& getMoveAreaRect() const { return m_moveArea; }
    const engine::Rect& getTimeAreaRect() const { return m_timeArea; }
    const engine::Rect& getTargetAreaRect() const { return m_targetArea; }

private:
    CookTutorialManager() = default;

    std::vector<int> m_tutorialLevels;
    int m_level = 0;
    CookGameScene* m_gameScene = nullptr;
    bool m_continueTutorial = false;
    engine::Rect m_moveArea, m_timeArea, m_targetArea;
    bool m_isTimeToTutorial = false;
};
