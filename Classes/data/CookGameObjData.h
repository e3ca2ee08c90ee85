#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/KindRecords.h"

// The piece kinds: the rows of DocCSV/CookGameObj.csv.
class CookGameObjData : public CookKindTable<OBJ> {
public:
    static CookGameObjData* SharedGameObjData();
    static void destroyInstance();

    // A copy of the piece kind with this key; the table's last row when the key is unknown.
    OBJ GetOBJByKey(const std::string& key) const { return lookup(key); }
    const std::vector<OBJ>& GetOBJData() const { return records(); }
};
