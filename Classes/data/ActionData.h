#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/KindRecords.h"

// The piece actions: the rows of DocCSV/CookAction.csv.
class ActionData : public CookKindTable<ObjAction> {
public:
    static ActionData* SharedActionData();
    static void destroyInstance();

    // A copy of the action with this key; the table's last row when the key is unknown.
    ObjAction GetObjActionByKey(const std::string& key) const { return lookup(key); }
    const std::vector<ObjAction>& GetActionData() const { return records(); }
};
