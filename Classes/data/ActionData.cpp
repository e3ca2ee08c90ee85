/*
 * Provides the shared action table; getting it does not read the file, so initData() must run
 * before lookups.
 */
#include "Classes/data/ActionData.h"

#include "Classes/data/CookSingleton.h"

ActionData* ActionData::SharedActionData() {
    return CookSingleton<ActionData>::get();
}

void ActionData::destroyInstance() {
    CookSingleton<ActionData>::destroy();
}
