#pragma once

#include <vector>

// The tutorial driver. So far it knows which levels have a script ("DocJSON/tutorial.json"); the
// steps come with the rest of the driver.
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

    // What the swap mode tells the driver every quiet frame, and asks it. Until the steps exist no
    // tutorial runs: isTutorialEnd() is always true and doTutorial() shows nothing.
    void setIsTimeToTutorial(bool time) { m_isTimeToTutorial = time; }
    bool getIsTimeToTutorial() const { return m_isTimeToTutorial; }
    bool isTutorialEnd() const { return true; }
    void setIsContinueTutorial(bool next) { m_isContinueTutorial = next; }
    bool getIsContinueTutorial() const { return m_isContinueTutorial; }
    void doTutorial() {}
    void resetGridsZOrder() {}

private:
    CookTutorialManager() = default;

    std::vector<int> m_tutorialLevels;
    bool m_isTimeToTutorial = false;
    bool m_isContinueTutorial = false;
};
