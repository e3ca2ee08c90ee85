/*
 * Provides the shared table of cell kinds; callers run initData() before looking kinds up.
 */
#include "Classes/data/CookGridData.h"

#include "Classes/data/CookSingleton.h"

CookGridData* CookGridData::SharedGridData() {
    return CookSingleton<CookGridData>::get();
}

void CookGridData::destroyInstance() {
    CookSingleton<CookGridData>::destroy();
}
