#include "Classes/data/CookGameSubjoinData.h"

namespace {
CookGameSubjoinData* g_instance = nullptr;
}

CookGameSubjoinData* CookGameSubjoinData::SharedGameSubjoinData() {
    if (!g_instance) g_instance = new CookGameSubjoinData;
    return g_instance;
}

void CookGameSubjoinData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
