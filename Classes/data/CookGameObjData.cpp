/*
 * Provides the shared table of piece kinds; its rows are read by a separate initData() call.
 */
#include "Classes/data/CookGameObjData.h"

#include "Classes/data/CookSingleton.h"

CookGameObjData* CookGameObjData::SharedGameObjData() {
    return CookSingleton<CookGameObjData>::get();
}

void CookGameObjData::destroyInstance() {
    CookSingleton<CookGameObjData>::destroy();
}
