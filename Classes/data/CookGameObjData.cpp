#include "Classes/data/CookGameObjData.h"

namespace {
CookGameObjData* g_instance = nullptr;
}

CookGameObjData* CookGameObjData::SharedGameObjData() {
    if (!g_instance) g_instance = new CookGameObjData;
    return g_instance;
}

void CookGameObjData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
