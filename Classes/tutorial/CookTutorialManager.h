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

private:
    CookTutorialManager() = default;

    std::vector<int> m_tutorialLevels;
};
