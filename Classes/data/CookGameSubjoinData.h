#pragma once

#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/KindRecords.h"

// The overlay kinds: the rows of DocCSV/CookSubjoin.csv.
class CookGameSubjoinData : public CookKindTable<Subjoin> {
public:
    static CookGameSubjoinData* SharedGameSubjoinData();
    static void destroyInstance();

    // A copy of the overlay kind with this key; the table's last row when the key is unknown.
    Subjoin GetSubjoinForKey(const std::string& key) const { return lookup(key); }
    const std::vector<Subjoin>& GetGameSubjoinData() const { return records(); }
};
