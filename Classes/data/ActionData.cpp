#include "Classes/data/ActionData.h"

namespace {
ActionData* g_instance = nullptr;
}

ActionData* ActionData::SharedActionData() {
    if (!g_instance) g_instance = new ActionData;
    return g_instance;
}

void ActionData::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
