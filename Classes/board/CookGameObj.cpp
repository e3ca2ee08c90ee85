/*
 * Builds one piece of the board from its level code and carries it through selection, falling,
 * becoming a special and removal. init() picks the kind first, because the body, the actions and
 * the movements are all read from it. Removal runs in steps: RemoveObj() waits for the piece's
 * turn, RemoveObjAction() fires the carried action and starts the animation, and onRemoveEnd()
 * empties the cell or puts a successor there. Bodies are shared through MyArmaturePool, so a body
 * must be reset and its use flag kept right whenever it changes hands.
 */
#include "Classes/board/CookGameObj.h"

#include <cmath>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookRemoveLogic.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/CookStringUtil.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

namespace {
const char* const kRemoveDelayKey = "CookGameObj.removeDelay";
const char* const kRemoveEndKey = "CookGameObj.removeEnd";
constexpr float kArtCellSize = 84.0f;
constexpr float kBodyScale = 0.95f;
constexpr int kSelectFrameZ = 10;

double drawUniform() {
    return engine::Director::getInstance()->getRandom().uniform();
}

bool isLineSkill(SkillType type) {
    return type == SkillX || type == SkillH || type == SkillV || type == SkillHV;
}

// The skill overlay's movement of each special; null for none.
const char* skillMovement(SkillType type) {
    switch (type) {
        case SkillH:
            return "tx_skillAnimation_H";
        case SkillV:
            return "tx_skillAnimation_V";
        case SkillHV:
            return "tx_skillAnimation_HV";
        case SkillBomb:
            return "tx_skillAnimation_Bomb";
        case SkillX:
            return "tx_skillAnimation_X";
        default:
            return nullptr;
    }
}

// The kind key of a level code: the part before its first "#".
std::string kindKeyOf(const std::string& code) {
    // "A#B" gives "A"; without a "#" find() returns npos and the whole code is the key.
    return code.substr(0, code.find('#'));
}

// The kind of a random piece, drawn by spawn weight in table order. Empty when the level has no
// weights (the caller falls back, rather than indexing an empty list).
std::string drawRandomKind() {
    const std::vector<ObjProb>& probs = CookLevelData::getInstance()->objProbs;
    if (probs.empty()) return std::string();
    long long sum = 0;
    for (const ObjProb& p : probs) sum += p.prob;
    // The draw picks the first entry whose running total reaches g. With weights 30 and 70 and g
    // at 45, the total of 30 falls short and 100 reaches it, so the second kind is taken.
    const long long g = static_cast<long long>(std::floor(drawUniform() * static_cast<double>(sum)));
    long long running = 0;
    for (const ObjProb& p : probs) {
        running += p.prob;
        if (running >= g) return p.key;
    }
    return probs.back().key;
}

// Reports, once per loaded level, that random pieces have no weights to draw from.
void reportNoWeights() {
    // Remembers only the last level reported, so going back to an earlier level reports that one
    // again.
    static int reportedLevel = -1;
    const CookLevelData* level = CookLevelData::getInstance();
    if (reportedLevel == level->getLoadedLevel()) return;
    reportedLevel = level->getLoadedLevel();
    engine::Log::error(
        "%s: random piece \"@\" but no spawn weights (\"gemSpawnChance\"): using the last piece kind",
        CookLevelData::levelPath(level->getLoadedLevel()).c_str());
}
}  // namespace

// The piece returned is autoreleased: the caller must add it to a parent or retain it to keep it.
CookGameObj* CookGameObj::create(int row, int col, const std::string& code, bool allowAction) {
    auto* piece = new CookGameObj;
    if (!piece->init(row, col, code, allowAction)) {
        piece->release();
        return nullptr;
    }
    return engine::autoreleased(piece);
}

CookGameObj::~CookGameObj() {
    if (body_) {
        // A body still on this piece goes back to the pool as available: nothing may call back into
        // the freed piece.
        if (body_->getParent() == this) {
            body_->resetForReuse();
            body_->setIsUse(false);
            body_->setVisible(false);
        }
        // Balances the retain in attachBody().
        body_->release();
    }
}

bool CookGameObj::init(int row, int col, const std::string& code, bool allowAction) {
    row_ = row;
    col_ = col;
    if (!chooseKind(code)) return false;
    attachBody();
    addFixedAction(code);
    // Display pieces pass false and skip this call, so they also take no number from the random
    // generator for an action.
    if (allowAction && kind_.canCarryAction == "Y") addRandomAction();
    playBody("_Static");
    if (body_) {
        setContentSize(body_->getContentSize());
        body_->setScale(kBodyScale);
    } else {
        // Without a body the piece still gets the size of an art cell, so that layout has
        // something to work with.
        setContentSize(engine::Size(kArtCellSize, kArtCellSize));
    }
    // Gifts left over from the start-up go to pieces that appear on the board, never to display
    // pieces (HUD icons, collect flights, the gift box).
    if (allowAction) applyLateGift();
    return true;
}

bool CookGameObj::chooseKind(const std::string& code) {
    std::string key;
    if (code == kRandomCode) {
        key = drawRandomKind();
        if (key.empty()) {
            reportNoWeights();
            key = code;  // not a kind key: the lookup gives the table's last kind
        }
    } else {
        key = kindKeyOf(code);
    }
    kind_ = CookGameObjData::SharedGameObjData()->GetOBJByKey(key);
    return true;
}

void CookGameObj::attachBody() {
    MyArmaturePool* pool = MyArmaturePool::SharedArmaturePool();
    MyArmature* body = nullptr;
    MyArmature* reused = pool->getMyArmatureByKey(kind_.armatureName);
    // A colour ball is given a body of its own even when the pool offers one.
    if (reused && kind_.animName != kColourBallAnim) {
        body = reused;
        // A pooled body may still hang on its former piece, and a node can have only one parent.
        // The reset that follows clears what that piece left on it.
        if (body->getParent()) body->removeFromParent();
        body->resetForReuse();
        body->setVisible(true);
    } else {
        body = MyArmature::create(kind_.armatureName);
        if (!body) return;
        // A new body is handed to the pool as well, so that later pieces can reuse it.
        pool->pushMyArmature(body);
    }
    body->setKey(kind_.armatureName);
    body->setIsUse(true);
    addChild(body, kBodyZ, kBodyTag);
    // A reference besides the parent's keeps body_ valid after the body has been taken off this
    // piece; the destructor gives it back.
    body->retain();
    body_ = body;
}

void CookGameObj::addActionOverlay(const std::string& armature, const std::string& key) {
    MyArmature* overlay = MyArmature::create(armature);
    if (overlay) addChild(overlay, kActionZ, kActionTag);
    if (key == "B") {
        // The type is set even when the armature could not be created, so the action still has its
        // effect without a picture.
        objActionType_ = ActionZhadan;
        MyArmature::playMovement(overlay, "tx_zhadan_Static");
    } else if (key == "T") {
        objActionType_ = ActionJiashi;
        MyArmature::playMovement(overlay, "tx_jiashi_Static");
        if (overlay) overlay->setScale(0.5f);
    } else {
        return;
    }
    actionOverlay_ = overlay;
}

void CookGameObj::addFixedAction(const std::string& code) {
    // Accepts only a one-character kind, a "#" and an action letter, as in "A#B" for a bomb on
    // kind A. The size test comes first so that code[1] and code[2] exist.
    if (code == kRandomCode || code.size() <= 2 || code[1] != '#') return;
    if (code[2] == 'B')
        addActionOverlay("tx_zhadan", "B");
    else if (code[2] == 'T')
        addActionOverlay("tx_jiashi", "T");
}

void CookGameObj::addRandomAction() {
    const int w = static_cast<int>(std::floor(drawUniform() * 100));
    CookUserData* user = CookUserData::sharedUserData();
    // In 64 bits: the chances are data and the lose count comes from the save; any of them may be
    // at the ends of the int range.
    const long long lost = user->getLevelLoseTimes(user->currentLevel);
    // A copy, because the chances are raised below for this piece only and the level's table must
    // stay as loaded.
    std::vector<ActionProb> chances = CookLevelData::getInstance()->actionProbs;
    const ActionProb* chosen = nullptr;
    long long sum = 0;
    for (ActionProb& entry : chances) {
        // Lost tries make actions likelier, up to 10 per entry: 3 with 4 losses becomes 7, with 20
        // losses 10. An entry of 0 stays 0, so losses never bring in an action the level leaves
        // out.
        if (entry.prob > 0) entry.prob = static_cast<int>(std::min<long long>(entry.prob + lost, 10));
        sum += entry.prob;
        // Entries take consecutive ranges of w: with chances 7 and 5, w from 0 to 6 gives the
        // first, 7 to 11 the second, and 12 or more no action.
        if (w < sum) {
            chosen = &entry;
            break;
        }
    }
    // Tested after the draw, so a completed game takes as many random numbers as a running one.
    if (user->getisGameCompleted() || !chosen) return;
    ObjAction action = ActionData::SharedActionData()->GetObjActionByKey(chosen->key);
    addActionOverlay(action.armatureName, action.key);
}

void CookGameObj::applyLateGift() {
    if (!CookConfigData::GameInitGiftFinish || CookConfigData::GameGiftCount < 1) return;
    const int cond = CookConfigData::GameGiftCondType;
    // The condition 0 to 5 stands for the kinds "A" to "F": with 2, only a piece of kind "C" takes
    // the gift.
    if (cond < 0 || cond > 5 || kind_.key != std::string(1, static_cast<char>('A' + cond))) return;
    SkillType skill;
    switch (CookConfigData::GameGiftSkillType) {
        case 1:
            skill = SkillH;
            break;
        case 2:
            skill = SkillV;
            break;
        case 3:
            skill = SkillX;
            break;
        case 4:
            skill = SkillCaiqiu;
            break;
        default:
            // An unknown skill type leaves the count untouched, so no gift is used up.
            return;
    }
    ChangeObjSkillType(skill);
    // The last gift clears both flags, which makes the test at the top turn away later pieces.
    if (--CookConfigData::GameGiftCount <= 0) {
        CookConfigData::GameInitGiftFinish = false;
        CookConfigData::GameCanGift = false;
    }
}

void CookGameObj::playBody(const std::string& suffix) {
    MyArmature::playMovement(body_, kind_.animName + suffix);
}

// Takes over the board's piece scale. Passing null only detaches the piece and leaves its scale
// alone.
void CookGameObj::SetMapLayer(CookMapLayer* board) {
    board_ = board;
    if (!board_) return;
    scaleFactor_ = board_->getObjScale();
    setScale(scaleFactor_);
}

void CookGameObj::ChangeObjSkillType(SkillType type) {
    // A piece shows one skill overlay at a time, so the old one goes before the new one is made.
    if (skillOverlay_) {
        skillOverlay_->removeFromParent();
        skillOverlay_ = nullptr;
    }
    skillOverlay_ = MyArmature::create(kSkillArmature);
    if (skillOverlay_) addChild(skillOverlay_, kSkillZ, kSkillTag);
    // Shields the new special from neighbouring bombs, since UseAction() passes over pieces with
    // this flag.
    ignoreCheck_ = true;
    objSkillType_ = type;
    if (const char* movement = skillMovement(type))
        MyArmature::playMovement(skillOverlay_, movement);
    else if (type == SkillCaiqiu && skillOverlay_)
        skillOverlay_->setVisible(false);
    SelectMe();
    // A carried action fires as soon as the piece becomes special. For a gift given in init() the
    // board is not set yet, so neither bomb nor time bonus reaches it.
    UseAction();
}

void CookGameObj::UseAction() {
    if (objActionType_ == ActionZhadan) {
        if (!board_) return;
        CookRemoveLogic* logic = board_->getRemoveLogic();
        if (logic) logic->PlayZhadan(this);
        CookSoundController::shareSoundController()->effectSound("skillBomb");
        // Covers the 3 x 3 block around the piece: at row 4 col 6, rows 3 to 5 and cols 5 to 7. At
        // the board's edge this asks for positions such as row -1 and relies on getObj() giving
        // null there.
        for (int r = row_ - 1; r <= row_ + 1; ++r) {
            for (int c = col_ - 1; c <= col_ + 1; ++c) {
                CookGameObj* piece = board_->getObj(r, c);
                if (!piece || piece->getIgnoreCheck() || piece->getKind().hitByEffects != "Y") continue;
                piece->setScore(35);
                // A colour ball caught in the blast sets off its own removal through the logic,
                // while other pieces are only marked here and not removed on the spot.
                if (piece->getObjSkillType() == SkillCaiqiu) {
                    if (logic) logic->removeHomochromy(this, piece);
                } else {
                    piece->setIsNeedRemove(true);
                }
            }
        }
    } else if (objActionType_ == ActionJiashi) {
        MyArmature::playMovement(actionOverlay_, "tx_jiashi_Remove");
        if (!board_) return;
        board_->addTime();
        board_->addTimeAnim(getPosition());
    }
}

void CookGameObj::SelectMe() {
    playBody("_SelectMe");
    isSelect_ = true;
}

void CookGameObj::UnSelectMe() {
    playBody("_UnSelectMe");
    isSelect_ = false;
}

void CookGameObj::MoveDownAnimation() {
    isMoveing_ = true;
    // Line specials and pieces being removed keep their current movement, though isMoveing_ is set
    // for them too.
    if (!isRemoveing_ && !isLineSkill(objSkillType_)) playBody("_MoveDown");
}

void CookGameObj::MoveDownEndAnimation() {
    isMoveing_ = false;
    if (isRemoveing_) return;
    // Specials go back to their selected look after a fall; for a colour ball this replaces the
    // _MoveDown movement played on the way.
    if (isLineSkill(objSkillType_) || objSkillType_ == SkillCaiqiu)
        SelectMe();
    else
        playBody("_MoveEnd");
}

void CookGameObj::PlayRemoving() {
    if (objSkillType_ == SkillCaiqiu) playBody("_Removing");
}

void CookGameObj::propSelect() {
    if (selectFrame_) return;
    selectFrame_ = engine::Sprite::create(kSelectFrameImage);
    selectFrame_->setScale(1.5f);
    addChild(selectFrame_, kSelectFrameZ);
}

void CookGameObj::propUnSelect() {
    if (!selectFrame_) return;
    selectFrame_->removeFromParent();
    // Cleared because the frame may be freed once it is off the piece, and because propSelect()
    // takes a non-null pointer to mean that a frame is showing.
    selectFrame_ = nullptr;
}

engine::Color3B CookGameObj::getScoreColor() const {
    std::vector<std::string> parts = CookStringUtil::shareStringUtil()->split(kind_.scoreColor, ";");
    if (parts.size() < 3) return engine::Color3B(255, 255, 255);
    auto channel = [](const std::string& text) {
        // Wraps values into 0 to 255: 300 becomes 44. The second modulo is there for negatives, as
        // % keeps the sign: -1 becomes 255.
        return static_cast<std::uint8_t>(((CookStringUtil::toInt(text) % 256) + 256) % 256);
    };
    return engine::Color3B(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

// Takes the piece away at once, without sound, action or successor. The board's grid entry is not
// touched, so the caller has to deal with it.
void CookGameObj::RemoveGameObj() {
    MyArmaturePool::SharedArmaturePool()->pushChange(body_);
    removeFromParent();
}

void CookGameObj::RemoveObj(SkillType type) {
    // Only the first request counts: a later one changes neither the delay nor the special to be
    // created.
    if (isRemoveing_) return;
    isRemoveing_ = true;
    if (type != SkillNone) CookSoundController::shareSoundController()->effectSound("hecheng");
    createSkill_ = type;
    if (board_ && board_->getRemoveLogic()) board_->getRemoveLogic()->forgetPickedObj(this);
    // Staggers a group by its index: a piece with removeIndex_ 3 starts 0.3 seconds after the
    // call, one with 0 has no delay.
    scheduleOnce([this](float) { RemoveObjAction(); }, static_cast<float>(removeIndex_) * 0.1f,
                 kRemoveDelayKey);
}

void CookGameObj::RemoveObjAction() {
    CookRemoveLogic* logic = board_ ? board_->getRemoveLogic() : nullptr;
    // The logic can hold the removal back; then there is no sound, action or animation from here.
    if (logic && !logic->UseExplodeObj(this)) return;
    CookSoundController::shareSoundController()->effectSound(kind_.removeSound);
    if (board_) board_->RemoveObj(this);
    UseAction();

    if (isCompound_) {
        // Merged: the merge result (or nothing) takes the cell at once, without an animation.
        if (kind_.mergeTo == "N") {
            // Clears the cell only while it still holds this piece, so that another piece already
            // standing there is not lost from the grid.
            if (board_ && board_->getObj(row_, col_) == this) board_->setObj(row_, col_, nullptr);
        } else {
            placeSuccessor(kind_.mergeTo, SkillNone);
        }
        retain();  // run from this piece's own timer: it must outlive the call
        autorelease();
        removeFromParent();
        return;
    }

    std::string movement;
    // With 5 the piece's own body stays visible, is raised above its siblings and plays _Remove2.
    // Otherwise the board shows the effect, and the hidden body plays _Remove only to time the
    // end.
    if (caiqiuxiaochu_ == 5) {
        if (body_) {
            body_->stop();
            body_->stopAllActions();
            body_->setIsUse(true);
        }
        if (getParent()) getParent()->reorderChild(this, kRemovingZ);
        movement = kind_.animName + "_Remove2";
    } else {
        if (board_) board_->showRemove(this);
        if (body_) {
            body_->stop();
            body_->stopAllActions();
            body_->setVisible(false);  // a hidden body still delivers its frame events
        }
        movement = kind_.animName + "_Remove";
    }
    if (skillOverlay_) skillOverlay_->setVisible(false);
    if (MyArmature::playMovement(body_, movement)) {
        // Both this listener and the next may report the end of one removal; isRmoved_ in
        // onRemoveEnd() lets only the first through.
        body_->setFrameEventListener([this](engine::Armature*, const std::string& event, const std::string&) {
            if (event == "RemoveEnd") onRemoveEnd();
        });
        // A removal animation without its "RemoveEnd" event still ends the removal, at its end.
        body_->setMovementListener([this, movement](engine::Armature*, engine::Armature::MovementEvent event,
                                                    const std::string& name) {
            if (event == engine::Armature::MovementEvent::Complete && name == movement) onRemoveEnd();
        });
    } else {
        // Without its animation the removal ends in the next frame.
        scheduleOnce([this](float) { onRemoveEnd(); }, 0, kRemoveEndKey);
    }
}

CookGameObj* CookGameObj::placeSuccessor(const std::string& code, SkillType skill) {
    if (!board_) return nullptr;
    CookGameObj* here = board_->getObj(row_, col_);
    // The cell may be empty or still hold this piece; any other piece there has taken it over and
    // must not be overwritten.
    if (here && here != this) {
        engine::Log::warning("piece at row %d col %d: its cell holds another piece, no successor placed",
                             row_, col_);
        return nullptr;
    }
    // Created with actions allowed, so a successor can draw a random action or receive a late
    // gift.
    CookGameObj* next = CookGameObj::create(row_, col_, code, true);
    next->SetMapLayer(board_);
    next->setPosition(board_->positionOfItem(row_, col_));
    board_->addChild(next, kBoardZ);
    board_->setObj(row_, col_, next);
    // Comes after the board, position and grid entry are set, because the change may fire a
    // carried action that needs the board and this cell.
    if (skill != SkillNone) next->ChangeObjSkillType(skill);
    // Set for plain successors too, so a bomb's UseAction() skips them while the flag stays on.
    next->setIgnoreCheck(true);
    return next;
}

void CookGameObj::onRemoveEnd() {
    if (isRmoved_) return;
    isRmoved_ = true;
    // A kind with a removeTo leaves that kind behind. With "N" the cell is emptied, and a
    // requested special then fills it: kind "A" removed with SkillH leaves a new "A" carrying
    // SkillH, while SkillCaiqiu leaves the colour ball kind.
    if (kind_.removeTo != "N") {
        placeSuccessor(kind_.removeTo, createSkill_);
    } else {
        if (board_ && board_->getObj(row_, col_) == this) board_->setObj(row_, col_, nullptr);
        if (createSkill_ != SkillNone)
            placeSuccessor(createSkill_ == SkillCaiqiu ? kColourBallKind : kind_.key, createSkill_);
    }
    isRemoveing_ = false;
    if (getParent()) getParent()->reorderChild(this, kRemovedZ);
    if (body_) {
        // The pool takes the body and this piece off the board once the body has stopped.
        MyArmaturePool::SharedArmaturePool()->pushChange(body_);
    } else {
        retain();  // run from this piece's own timer: it must outlive the call
        autorelease();
        removeFromParent();
    }
}
