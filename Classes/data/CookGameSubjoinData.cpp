/*
 * Provides the shared table of overlay kinds; it stays empty until initData() is called on it.
 */
#include "Classes/data/CookGameSubjoinData.h"

#include "Classes/data/CookSingleton.h"

CookGameSubjoinData* CookGameSubjoinData::SharedGameSubjoinData() {
    return CookSingleton<CookGameSubjoinData>::get();
}

void CookGameSubjoinData::destroyInstance() {
    CookSingleton<CookGameSubjoinData>::destroy();
}
