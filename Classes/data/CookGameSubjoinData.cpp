#include "Classes/data/CookGameSubjoinData.h"

namespace {
CookGameSubjoinData* g_instance = nullptr;
}

CookGameSubjoinData* CookGameSubjoinData::SharedGameSubjoinData() {
    if (!g_instance) g_instance = new CookGameSubjoinData;
    return g_instance;
}

bool CookGameSubjoinData::hasInstance() {
    return g_instance != nullptr;
}

void CookGameSubjoinData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
