#include "Classes/data/UINameUtil.h"

namespace {
UINameUtil* g_instance = nullptr;
}

UINameUtil* UINameUtil::sharedUINameUtil() {
    if (!g_instance) g_instance = new UINameUtil;
    return g_instance;
}

void UINameUtil::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
