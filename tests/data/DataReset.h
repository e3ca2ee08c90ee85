#pragma once

#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/UINameUtil.h"

namespace cooktest {

// Drops every data singleton, so that the next use reads the current resource root afresh.
inline void resetDataSingletons() {
    CookGameObjData::destroyInstance();
    CookGridData::destroyInstance();
    CookGameSubjoinData::destroyInstance();
    ActionData::destroyInstance();
    CookConfigData::destroyInstance();
    UINameUtil::destroyInstance();
    CookLevelData::destroyInstance();
}

// Resets the data singletons before and after a test.
class DataSingletonsReset {
public:
    DataSingletonsReset() { resetDataSingletons(); }
    ~DataSingletonsReset() { resetDataSingletons(); }
};

}  // namespace cooktest
