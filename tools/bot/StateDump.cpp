/*
 * Builds the JSON by joining strings, without a JSON library, so commas, quotes and brackets are
 * placed by hand. A level is written by json(), which reads the play layer, the tutorial manager
 * and the board in turn; the other two entry points cover screens without a level. Text values
 * pass through quoted(), and the three grids share rows(), which takes a callback that names one
 * position. Nothing is stored between calls.
 */
#include "tools/bot/StateDump.h"

#include <algorithm>

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CooklevelRewardLayer.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped, which keeps the output on one line. The
        // cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
        // be dropped as well.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// `each` has to return a std::string, since the separator before it is a plain literal and two
// literals cannot be added. A row of three empty positions becomes ". . .", with no space at
// either end.
template <typename Each>
std::string rows(const CookMapLayer& board, Each each) {
    std::string out = "[";
    for (int row = 0; row < board.getHeight(); ++row) {
        std::string line;
        for (int col = 0; col < board.getWidth(); ++col) line += (col ? " " : "") + each(row, col);
        out += (row ? "," : "") + quoted(line);
    }
    return out + "]";
}

const char* shownName(CookTutorialManager::Shown shown) {
    switch (shown) {
        case CookTutorialManager::Shown::Overlay:
            return "overlay";
        case CookTutorialManager::Shown::Board:
            return "board";
        default:
            return "none";
    }
}

const char* outcomeName(CookGameLayer::Outcome outcome) {
    switch (outcome) {
        case CookGameLayer::Outcome::Won:
            return "win";
        case CookGameLayer::Outcome::Lost:
            return "lose";
        // Whatever is neither won nor lost reads as still playing.
        default:
            return "playing";
    }
}

}  // namespace

char StateDump::specialMark(int skill) {
    switch (skill) {
        case SkillH:
            return '-';
        case SkillV:
            return '|';
        case SkillHV:
            return '+';
        case SkillCaiqiu:
            return 'o';
        case SkillBomb:
            return '*';
        case SkillX:
            return 'x';
        // Covers a piece without a special and also a skill value not listed above.
        default:
            return '.';
    }
}

// The layer and the board are tested separately, and the keys of a null one are left out
// altogether, so a reader must not count on "score" or "cells" being there. "frame" and "tutorial"
// are written in either case.
std::string StateDump::json(const CookGameScene& scene, long long frame) {
    const CookGameLayer* layer = scene.getGameLayer();
    const CookMapLayer* board = scene.getMapLayer();
    std::string out = "{\"frame\":" + std::to_string(frame);
    if (layer) {
        out += ",\"score\":" + std::to_string(layer->getScore());
        out += ",\"stars\":" + std::to_string(layer->getStarNum());
        out += ",\"limit_left\":" + std::to_string(layer->getLimitLeft());
        out += ",\"moves_used\":" + std::to_string(layer->getMovesUsed());
        out += ",\"outcome\":" + quoted(outcomeName(layer->getOutcome()));
        out += ",\"objectives\":[";
        // Shared by the calls below, so the comma falls between entries whichever of the three
        // sources supplies the first one.
        bool first = true;
        auto objective = [&](const std::string& key, int target, int counted, int arrived) {
            out += (first ? "" : ",") + std::string("{\"key\":") + quoted(key) +
                   ",\"target\":" + std::to_string(target) + ",\"counted\":" + std::to_string(counted) +
                   ",\"arrived\":" + std::to_string(arrived) + "}";
            first = false;
        };
        // Same counters in the same order as ObjectiveState::read(), but read here directly; a
        // change to what "counted" or "arrived" means has to be made in both places. The score has
        // no flights to wait for, so it fills both.
        if (layer->getTargetType() == kScoreObjective)
            objective("score", layer->getTarget(), layer->getScore(), layer->getScore());
        for (CookGameObj* icon : layer->getObjIcons())
            objective(icon->getKind().key, icon->gettargetNum(), icon->gettargetNowNum2(),
                      icon->gettargetNowNum());
        for (CookGrid* icon : layer->getGridIcons())
            objective(icon->getKind().key, icon->gettargetNum(), icon->gettargetNowNum2(),
                      icon->gettargetNowNum());
        out += "]";
    }
    // Where the level's lesson stands: the step reached, the kind of step on screen, whether it is
    // over; null while no script runs on this scene.
    const CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    // The manager is shared, so its scene is compared by address with this one; a lesson that
    // belongs to another scene gives null here.
    if (tutorial->getgameScene() == &scene && tutorial->getIsTutorial()) {
        const int steps = static_cast<int>(tutorial->getSteps().size());
        // The step count can run past the script: a count of 5 in a script of 4 steps is written
        // as 4.
        out += ",\"tutorial\":{\"step\":" + std::to_string(std::min(tutorial->getStepCount(), steps)) +
               ",\"on_screen\":" + quoted(shownName(tutorial->getShown())) +
               ",\"ended\":" + (tutorial->isTutorialEnd() ? "true" : "false") + "}";
    } else {
        out += ",\"tutorial\":null";
    }
    if (board) {
        out += ",\"cells\":" + rows(*board, [board](int r, int c) {
                   CookGrid* cell = board->getGrid(r, c);
                   // A position without a cell is marked "?", unlike the "." of the other two
                   // grids.
                   return cell ? cell->getKind().key : std::string("?");
               });
        out += ",\"pieces\":" + rows(*board, [board](int r, int c) {
                   CookGameObj* piece = board->getObj(r, c);
                   if (!piece) return std::string(".");
                   // The mark is always appended, so the last character of an entry is the mark: a
                   // key "A" gives "A." when plain and "A|" as a column special. A lone "." is
                   // therefore an empty position.
                   return piece->getKind().key + specialMark(piece->getObjSkillType());
               });
        out += ",\"overlays\":" + rows(*board, [board](int r, int c) {
                   CookGameSubjoin* overlay = board->getSubjoin(r, c);
                   return overlay ? overlay->getKind().key : std::string(".");
               });
    }
    return out + "}";
}

std::string StateDump::screen(const std::string& scene, long long frame) {
    return "{\"frame\":" + std::to_string(frame) + ",\"scene\":" + quoted(scene) + "}";
}

std::string StateDump::levelSelection(const CookSelevtLevelScene&, long long frame) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const char* box = "";
    // The gift box is looked for first, so it is the one reported if both are open.
    if (running && running->getChildByTag(CooklibaoLayer::kTag))
        box = "gift";
    else if (running && running->getChildByTag(CooklevelRewardLayer::kTag))
        box = "reward";
    static const char* const kKinds[6] = {"A", "B", "C", "D", "E", "F"};
    const int kind = CookConfigData::GameGiftCondType;
    CookUserData* user = CookUserData::sharedUserData();
    return "{\"frame\":" + std::to_string(frame) +
           ",\"scene\":\"levels\",\"level\":" + std::to_string(user->currentLevel) +
           ",\"coins\":" + std::to_string(user->GetCoins()) + ",\"box\":" + quoted(box) +
           ",\"gift\":{\"pending\":" + (CookConfigData::GameCanGift ? "true" : "false") +
           ",\"type\":" + std::to_string(CookConfigData::GameGiftSkillType) +
           ",\"kind\":" + quoted(kind >= 0 && kind < 6 ? kKinds[kind] : "") +
           ",\"count\":" + std::to_string(CookConfigData::GameGiftCount) +
           ",\"level\":" + std::to_string(CookConfigData::GameGiftLevel) + "}}";
}
