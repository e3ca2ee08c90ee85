#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/KindRecords.h"

// The cell kinds: the rows of DocCSV/CookGrid.csv.
class CookGridData : public CookKindTable<Grid> {
public:
    static CookGridData* SharedGridData();
    static void destroyInstance();

    // A copy of the cell kind with this key; the table's last row when the key is unknown.
    Grid GetGridByKey(const std::string& key) const { return lookup(key); }
    const std::vector<Grid>& GetGridData() const { return records(); }
};
