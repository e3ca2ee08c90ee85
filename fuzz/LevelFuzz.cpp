// The level loader over any bytes, with the shipped kind tables; a level it takes is read back.
#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    // Loaded once per process, before the first input; the level loads that follow share these
    // tables.
    CookGridData::SharedGridData()->initData();
    CookGameObjData::SharedGameObjData()->initData();
    ActionData::SharedActionData()->initData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One shared level takes input after input, so each load runs on an object that earlier inputs
    // have already used.
    CookLevelData* level = CookLevelData::getInstance();
    if (!level->loadFromText(cookfuzz::text(data, size), "CookLevel/1.json", 1)) return 0;
    std::size_t total = 0;
    // Cell ids run row after row from 0: a view of 9 by 9 gives 81 cells, ids 0 to 80.
    const int cells = static_cast<int>(level->GetViewSize().width * level->GetViewSize().height);
    for (int i = 0; i < cells; ++i) total += level->GetGridTileById(i).size();
    for (const ObjProb& p : level->objProbs) total += static_cast<std::size_t>(p.prob);
    for (const targetNum& t : level->objTargets) total += t.name.size();
    for (const targetNum& t : level->gridTargets) total += t.name.size();
    // Returning a value made from the sum keeps the reads above from being optimised away.
    return total == static_cast<std::size_t>(-1);
}
