#include "Classes/data/CookStringUtil.h"

namespace {
CookStringUtil* g_instance = nullptr;
}

CookStringUtil* CookStringUtil::shareStringUtil() {
    if (!g_instance) g_instance = new CookStringUtil;
    return g_instance;
}

void CookStringUtil::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
