#include "Classes/data/CookLevelData.h"

namespace {
CookLevelData* g_instance = nullptr;
}

CookLevelData* CookLevelData::getInstance() {
    if (!g_instance) g_instance = new CookLevelData;
    return g_instance;
}

void CookLevelData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
