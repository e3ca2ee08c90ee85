#include "Classes/tutorial/CookTutorialManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonCursor.h"

namespace {
CookTutorialManager* g_instance = nullptr;
}

CookTutorialManager* CookTutorialManager::getInstance() {
    if (!g_instance) {
        g_instance = new CookTutorialManager;
        g_instance->Init();
    }
    return g_instance;
}

void CookTutorialManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void CookTutorialManager::Init() {
    m_tutorialLevels.clear();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kCommonFile)) return;
    engine::JsonCursor root = engine::JsonCursor::parse(files.getStringFromFile(kCommonFile), kCommonFile);
    std::vector<double> numbers;
    if (root.ok() && !root.isObject()) root.fail("must be an object");
    if (root.ok() && root.has("CookTutorialLevelID"))
        root.numbers("CookTutorialLevelID", 0, 100000, 1, 1000000, numbers);
    std::vector<int> levels;
    for (double n : numbers) {
        if (n != static_cast<int>(n)) {
            root.member("CookTutorialLevelID").fail("level numbers must be whole numbers");
            break;
        }
        levels.push_back(static_cast<int>(n));
    }
    if (!root.ok()) {
        engine::Log::error("%s; no level has a tutorial", root.error().c_str());
        return;
    }
    m_tutorialLevels = std::move(levels);
}

bool CookTutorialManager::isHasToutorial(int level) const {
    return std::find(m_tutorialLevels.begin(), m_tutorialLevels.end(), level) != m_tutorialLevels.end();
}
