#include "Classes/tutorial/CookTutorialManager.h"

namespace {
CookTutorialManager* g_instance = nullptr;
}

CookTutorialManager* CookTutorialManager::getInstance() {
    if (!g_instance) g_instance = new CookTutorialManager;
    return g_instance;
}

void CookTutorialManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
