/*
 * Flattens the play layer's score target and icon counters into one list, and reduces such a list
 * to a single fraction.
 */
#include "tools/bot/ObjectiveState.h"

#include <algorithm>

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGrid.h"
#include "Classes/play/CookGameLayer.h"

std::vector<ObjectiveState::Objective> ObjectiveState::read(const CookGameLayer& layer) {
    std::vector<Objective> out;
    if (layer.getTargetType() == kScoreObjective)
        out.push_back({Kind::Score, "score", layer.getTarget(), layer.getScore(), layer.getScore()});
    for (CookGameObj* icon : layer.getObjIcons())
        out.push_back({Kind::Piece, icon->getKind().key, icon->gettargetNum(), icon->gettargetNowNum2(),
                       icon->gettargetNowNum()});
    for (CookGrid* icon : layer.getGridIcons())
        out.push_back({Kind::Cell, icon->getKind().key, icon->gettargetNum(), icon->gettargetNowNum2(),
                       icon->gettargetNowNum()});
    return out;
}

double ObjectiveState::progress(const std::vector<Objective>& objectives) {
    long long asked = 0, met = 0;
    for (const Objective& objective : objectives) {
        // Leaving out targets of zero or less also keeps the bounds of the clamp below in order.
        if (objective.target <= 0) continue;
        asked += objective.target;
        // Surplus on one objective cannot make up for another: targets 10 and 10 with counts 15
        // and 5 give (10 + 5) / 20 = 0.75.
        met += std::clamp(objective.counted, 0, objective.target);
    }
    return asked > 0 ? static_cast<double>(met) / static_cast<double>(asked) : 1.0;
}
