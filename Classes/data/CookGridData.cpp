#include "Classes/data/CookGridData.h"

namespace {
CookGridData* g_instance = nullptr;
}

CookGridData* CookGridData::SharedGridData() {
    if (!g_instance) g_instance = new CookGridData;
    return g_instance;
}

void CookGridData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
