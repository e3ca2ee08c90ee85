/*
 * Turns hits on the board into marks on pieces and timed removal requests. A piece's removal step
 * enters through UseExplodeObj, which runs the neighbour and cell effects and then CheckSkill;
 * that marks a plain piece or lets UseSkill start an area effect, which marks further pieces.
 * Colour-ball effects work by timers instead, ending in laterRemoveCallback. Pieces, overlays and
 * cells are reached through m_board, and the flags on the pieces keep overlapping effects from
 * handling the same piece again.
 */
#include "Classes/board/CookRemoveLogic.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/CookSoundController.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMeteor.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/ActionData.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/time/Actions.h"

namespace {

constexpr const char* kLightArmature = "tx_Light_skill";
constexpr const char* kBombArmature = "tx_zhadan";
constexpr const char* kBoomAction = "CaiqiuBoom";
// The trail's wait after arrival, as a share of the flight, and the trail's removal pose.
constexpr float kArrivalWaitShare = 0.2f;
constexpr float kTrailRemoveTime = 0.6f;
// Two colour balls: the piece at index i goes after kBoomDelay + kBoomStep × i seconds.
constexpr float kBoomDelay = 0.2f;
constexpr float kBoomStep = 0.02f;

void sound(const char* name) {
    CookSoundController::shareSoundController()->effectSound(name);
}

using Held = engine::Retained;

// Runs `callback` on `node` after `delay` seconds, as a timed action of that node.
void after(engine::Node* node, float delay, std::function<void(engine::Node*)> callback) {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFuncN::create(std::move(callback))}));
}

}  // namespace

CookRemoveLogic* CookRemoveLogic::create(int type, CookMapLayer* board) {
    CookRemoveLogic* mode = nullptr;
    if (type == RemoveSwap) {
        mode = CookMoveMode::create(board);
    } else {
        mode = engine::autoreleased(new CookRemoveLogic);
    }
    mode->initBase(type, board);
    return mode;
}

void CookRemoveLogic::initBase(int type, CookMapLayer* board) {
    m_removeType = type;
    m_board = board;
    m_columns = board ? board->getWidth() : 0;
    m_rows = board ? board->getHeight() : 0;
    m_scoreBase = 10;
    m_scoreStep = 5;
}

// --- the play mode's slots ---

bool CookRemoveLogic::TouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void CookRemoveLogic::TouchMoved(engine::Touch*, engine::Event*) {}
void CookRemoveLogic::TouchEnded(engine::Touch*, engine::Event*) {}
void CookRemoveLogic::startTipsTimer() {}
void CookRemoveLogic::closeTipsTimer() {}
void CookRemoveLogic::getColChain(CookGameObj*, std::vector<CookGameObj*>&) {}
void CookRemoveLogic::getRowChain(CookGameObj*, std::vector<CookGameObj*>&) {}
void CookRemoveLogic::update(float) {}

void CookRemoveLogic::forgetPickedObj(CookGameObj* piece) {
    if (!piece) return;
    if (m_firstObj == piece) m_firstObj = nullptr;
    if (m_secondObj == piece) m_secondObj = nullptr;
}

// --- helpers ---

CookGameObj* CookRemoveLogic::objAt(int row, int col) const {
    // EffectNObj and the 3 × 3 search step past the edge without a bounds test of their own and
    // rely on null for such positions.
    return m_board ? m_board->getObj(row, col) : nullptr;
}

bool CookRemoveLogic::isEligible(CookGameObj* piece) const {
    // A marked piece is no longer eligible, so when effects overlap, the first one to mark it
    // settles its score and index.
    return piece && !piece->getIsNeedRemove() && !piece->getIgnoreCheck() &&
           piece->getKind().hitByEffects == "Y";
}

void CookRemoveLogic::playEffect(const std::string& armature, const std::string& movement, int row, int col) {
    if (!m_board) return;
    MyArmature* effect = MyArmature::create(armature);
    if (!effect) return;
    effect->setPosition(m_board->positionOfItem(row, col));
    m_board->addChild(effect, kZEffect);
    // Set before the movement starts so that none of its events is missed. The listener holds a
    // bare `this`, so this object has to outlive the effect.
    effect->setMovementListener(
        [this](engine::Armature* a, engine::Armature::MovementEvent event, const std::string& movement) {
            if (event != engine::Armature::MovementEvent::Start) ExplodeArmCallback(a, "complete", movement);
        });
    // A movement that did not start would send no event to remove the armature, so it is taken off
    // the board here.
    if (!MyArmature::playMovement(effect, movement)) effect->removeFromParent();
}

void CookRemoveLogic::ExplodeArmCallback(engine::Armature* armature, const std::string&, const std::string&) {
    // Called once the effect's movement has played through (a movement's start is no reason to go).
    if (armature && armature->getParent()) armature->removeFromParent();
}

// --- removal ---

void CookRemoveLogic::CheckObj(CookGameObj* piece, SkillType kind) {
    if (piece && !piece->getIsRemoveing()) piece->RemoveObj(kind);
}

bool CookRemoveLogic::UseExplodeObj(CookGameObj* piece) {
    if (!piece) return false;
    const OBJ& kind = piece->getKind();
    // A piece killed by an effect touches its neighbours only if its kind allows that on a blast
    // too. This runs before the cell step, so neighbours are hit even when an overlay then shields
    // the piece.
    if (kind.affectsNeighbours == "Y" &&
        (!piece->getIsRemoveByKill() || kind.affectsNeighboursOnBlast == "Y"))
        EffectNObj(piece);
    if (kind.hitsCell == "Y" && !EffectGrid(piece)) {
        // Shielded: the overlay took the hit; the piece is an ordinary piece again.
        piece->setIsNeedRemove(false);
        piece->setIsRemoveing(false);
        return false;
    }
    CheckSkill(piece, SkillNone);
    return true;
}

void CookRemoveLogic::CheckSkill(CookGameObj* piece, SkillType hitKind) {
    if (!piece || piece->getIgnoreCheck()) return;
    // A plain piece is marked here. A special is not, as its effect takes care of that; the
    // IsUseSkill test keeps it from firing again when that effect chains back to it.
    if (piece->getObjSkillType() == SkillNone) {
        if (piece->getKind().hitByEffects == "Y") {
            piece->setIsRemoveByKill(true);
            piece->setIsNeedRemove(true);
        }
    } else if (!piece->getIsUseSkill()) {
        UseSkill(piece, hitKind);
    }
}

void CookRemoveLogic::UseSkill(CookGameObj* piece, SkillType hitKind) {
    if (!piece) return;
    piece->setIsUseSkill(true);
    const int row = piece->getRow();
    const int col = piece->getCol();
    // The kind goes back to none before the effect, so that the effect marking this very piece does
    // not set it off a second time.
    switch (piece->getObjSkillType()) {
        case SkillH:
            piece->setObjSkillType(SkillNone);
            // When hit along its own row, that row is already being cleared, so the special fires
            // across it. A cross at (4, 4) reaching a SkillH piece at (4, 7) leads to
            // ExplodeObjV(4, 7), which clears column 7.
            if (hitKind == SkillH)
                ExplodeObjV(row, col);
            else
                ExplodeObjH(row, col);
            break;
        case SkillV:
            piece->setObjSkillType(SkillNone);
            if (hitKind == SkillV)
                ExplodeObjH(row, col);
            else
                ExplodeObjV(row, col);
            break;
        case SkillHV:
            piece->setObjSkillType(SkillNone);
            ExplodeObjHV(row, col);
            break;
        case SkillBomb:
            piece->setObjSkillType(SkillNone);
            ExplodeObjBOMB(row, col, 1);
            break;
        case SkillX:
            piece->setObjSkillType(SkillNone);
            ExplodeObjX(row, col);
            break;
        case SkillCaiqiu:
            // The kind is not reset here because removeHomochromy does it. laterRemoveCallback
            // marks a ball before requesting its removal, and that mark stops a second start at
            // this test.
            if (!piece->getIsNeedRemove() && !piece->getIsRemoveing()) removeHomochromy(nullptr, piece);
            break;
        default:
            break;
    }
}

// --- area effects ---

void CookRemoveLogic::hitOnLine(int centreRow, int centreCol, CookGameObj* piece, int index,
                                SkillType turnFrom, SkillType turnTo) {
    piece->setScore(kScoreLine);
    piece->setRemoveIndex(index);
    // A ball takes its colour from the effect's centre and is left unmarked, because
    // removeHomochromy schedules its removal itself.
    if (piece->getObjSkillType() == SkillCaiqiu) {
        removeHomochromy(objAt(centreRow, centreCol), piece);
    } else {
        // The special waits for the piece's own removal step. A SkillH piece met by a row effect
        // becomes SkillV, so that step clears its column instead of the same row again.
        piece->setIsNeedRemove(true);
        // A special along its own line turns across it (the value only; no animation).
        if (piece->getObjSkillType() == turnFrom) piece->setObjSkillType(turnTo);
    }
    piece->setIsRemoveByKill(true);
}

void CookRemoveLogic::ExplodeObjH(int row, int col) {
    sound("skillH");
    playEffect(kLightArmature, "tx_Light_skill_H", row, col);
    // The centre is marked apart from the two walks, so each side starts its own index at 0. It
    // does not get the by-kill flag that hitOnLine sets.
    if (CookGameObj* centre = objAt(row, col); isEligible(centre)) {
        centre->setScore(kScoreLine);
        centre->setRemoveIndex(0);
        centre->setIsNeedRemove(true);
    }
    int k = 0;
    // The index counts pieces hit, not cells: from centre column 3 with column 4 ineligible,
    // columns 5 and 6 get 0 and 1.
    for (int c = col + 1; c < m_columns; ++c)
        if (CookGameObj* piece = objAt(row, c); isEligible(piece))
            hitOnLine(row, col, piece, k++, SkillH, SkillV);
    k = 0;
    for (int c = col - 1; c >= 0; --c)
        if (CookGameObj* piece = objAt(row, c); isEligible(piece))
            hitOnLine(row, col, piece, k++, SkillH, SkillV);
}

void CookRemoveLogic::ExplodeObjV(int row, int col) {
    sound("skillV");
    playEffect(kLightArmature, "tx_Light_skill_V", row, col);
    if (CookGameObj* centre = objAt(row, col); isEligible(centre)) {
        centre->setScore(kScoreLine);
        centre->setRemoveIndex(0);
        centre->setIsNeedRemove(true);
    }
    int k = 0;
    for (int r = row - 1; r >= 0; --r)
        if (CookGameObj* piece = objAt(r, col); isEligible(piece))
            hitOnLine(row, col, piece, k++, SkillV, SkillH);
    k = 0;
    for (int r = row + 1; r < m_rows; ++r)
        if (CookGameObj* piece = objAt(r, col); isEligible(piece))
            hitOnLine(row, col, piece, k++, SkillV, SkillH);
}

void CookRemoveLogic::ExplodeObjHV(int row, int col) {
    sound("skillHV");
    playEffect(kLightArmature, "tx_Light_skill_HV", row, col);
    // Specials on the cross go off at once: along the row as if hit by a row, along the column as if
    // hit by a column.
    auto hit = [this](CookGameObj* piece, int index, SkillType hitKind) {
        piece->setScore(kScoreLine);
        piece->setRemoveIndex(index);
        // May recurse through UseSkill into a whole further effect before this walk goes on.
        // Pieces marked by that effect fail isEligible later in the walk and keep its score and
        // index. A ball met here takes its colour from its own surroundings, not from the centre
        // as in hitOnLine.
        CheckSkill(piece, hitKind);
        piece->setIsRemoveByKill(true);
    };
    if (CookGameObj* centre = objAt(row, col); isEligible(centre)) hit(centre, 0, SkillH);
    int k = 0;
    for (int c = col + 1; c < m_columns; ++c)
        if (CookGameObj* piece = objAt(row, c); isEligible(piece)) hit(piece, k++, SkillH);
    k = 0;
    for (int c = col - 1; c >= 0; --c)
        if (CookGameObj* piece = objAt(row, c); isEligible(piece)) hit(piece, k++, SkillH);
    k = 0;
    for (int r = row - 1; r >= 0; --r)
        if (CookGameObj* piece = objAt(r, col); isEligible(piece)) hit(piece, k++, SkillV);
    k = 0;
    for (int r = row + 1; r < m_rows; ++r)
        if (CookGameObj* piece = objAt(r, col); isEligible(piece)) hit(piece, k++, SkillV);
}

void CookRemoveLogic::hitInArea(int centreRow, int centreCol, CookGameObj* piece, int score) {
    piece->setScore(score);
    // Specials other than the ball are marked with their kind unchanged and go off at their own
    // removal step; nothing is turned as on a line.
    if (piece->getObjSkillType() == SkillCaiqiu)
        removeHomochromy(objAt(centreRow, centreCol), piece);
    else
        piece->setIsNeedRemove(true);
}

void CookRemoveLogic::ExplodeObjX(int row, int col) {
    sound("skillX");
    playEffect(kLightArmature, "tx_Light_skill_X", row, col);
    // Marked before the scan, whose test also matches the centre (0 equals 0). The mark makes
    // isEligible refuse it there, so it keeps kScoreLine and not kScoreDiagonal.
    if (CookGameObj* centre = objAt(row, col); isEligible(centre)) {
        centre->setScore(kScoreLine);
        centre->setRemoveIndex(0);
        centre->setIsNeedRemove(true);
    }
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            // Equal row and column distances mean a diagonal. From (4, 4), cell (2, 6) has 2 and 2
            // and can be hit with index 2; cell (2, 5) has 2 and 1 and is passed over. The index
            // is the true distance, unlike the hit count of the line effects.
            if (std::abs(row - r) != std::abs(col - c)) continue;
            CookGameObj* piece = objAt(r, c);
            if (!isEligible(piece)) continue;
            hitInArea(row, col, piece, kScoreDiagonal);
            piece->setRemoveIndex(std::abs(row - r));
            piece->setIsRemoveByKill(true);
        }
}

void CookRemoveLogic::ExplodeObjBOMB(int row, int col, int radius) {
    playEffect(kLightArmature, "tx_Light_skill_zhadan", row, col);
    // The block is clipped to the board: radius 1 at (0, 0) visits rows 0 to 1 and columns 0 to 1,
    // four cells instead of nine. The centre is scored like the rest, and no remove index is
    // written.
    for (int r = std::max(0, row - radius); r <= std::min(m_rows - 1, row + radius); ++r)
        for (int c = std::max(0, col - radius); c <= std::min(m_columns - 1, col + radius); ++c) {
            CookGameObj* piece = objAt(r, c);
            if (!isEligible(piece)) continue;
            hitInArea(row, col, piece, kScoreArea);
            piece->setIsRemoveByKill(true);
        }
}

void CookRemoveLogic::removeHomochromy(CookGameObj* source, CookGameObj* ball) {
    if (!ball || !m_board) return;
    // Without a source, the colour comes from the ball's 3 × 3 block.
    if (!source) {
        // Scans row by row from (row - 1, col - 1); the first removable piece decides both the
        // colour and the special handed on. With none found, the method returns before it has
        // changed anything.
        for (int r = ball->getRow() - 1; r <= ball->getRow() + 1 && !source; ++r)
            for (int c = ball->getCol() - 1; c <= ball->getCol() + 1 && !source; ++c) {
                CookGameObj* piece = objAt(r, c);
                if (piece && isCanRemove(piece)) source = piece;
            }
        if (!source) return;
    }
    // The targets and their flight times.
    const std::string colour = source->getKind().color;
    const SkillType gained = source->getObjSkillType();
    const engine::Vec2 from = ball->getPosition();
    std::vector<CookGameObj*> targets;
    float longest = 0;
    for (CookGameObj* piece : m_board->getObjMatrix()) {
        // Pieces already being removed are left out, so two balls aimed at one colour do not fly
        // to the same piece twice.
        if (!piece || piece->getKind().color != colour || piece->getIsRemoveing()) continue;
        targets.push_back(piece);
        longest = std::max(longest, from.distance(piece->getPosition()) / kFlightSpeed);
    }
    ball->PlayRemoving();
    // One flight per target.
    for (CookGameObj* target : targets) {
        const engine::Vec2 to = target->getPosition();
        const float t = from.distance(to) / kFlightSpeed;
        target->setScore(kScoreColour);
        // Set at launch, not on landing: it reserves the target, since CheckObj refuses a piece
        // with this flag until laterRemoveCallback clears it.
        target->setIsRemoveing(true);

        engine::Node* flight = CookMeteor::create(from, CookMeteor::kFlight);
        m_board->addChild(flight, kZFlight);
        // The copy captured by the last callback holds the target until moveCallback has used it.
        Held keep(target);
        flight->runAction(engine::Sequence::create({
            CookMeteor::path(t, from, to),
            engine::CallFuncN::create([this](engine::Node* node) { qklReachCallBack(node); }),
            engine::DelayTime::create(kArrivalWaitShare * t),
            engine::CallFuncN::create(
                [this, target, keep](engine::Node* node) { moveCallback(node, target); }),
        }));

        if (gained != SkillNone) {
            // The special is recorded at launch; moveCallback calls ChangeObjSkillType only after
            // the trail has landed.
            target->setIsRmoveBuff(true);
            target->setObjSkillType(gained);
        }
        target->setIsRemoveByKill(true);
        // removeCallback reads this 5 to choose the burst and the extra wait; pieces without it go
        // straight to removal.
        target->setcaiqiuxiaochu(5);
        target->setIsRemoveing(true);
        // For a target 200 points away t is 200 / 400 = 0.5 seconds. The burst starts at 0.5,
        // moveCallback runs at 0.5 + 0.2 × 0.5 = 0.6, and laterRemoveCallback at 0.5 + 0.6 = 1.1.
        after(target, t, [this](engine::Node* node) { removeCallback(node); });
    }
    sound("caiqiu");
    ball->setIsRemoveing(true);
    ball->setObjSkillType(SkillNone);
    // The extra 0.01 seconds puts the ball's own removal after the last landing; with no target,
    // longest is 0 and the ball goes almost at once.
    after(ball, longest + 0.01f, [this](engine::Node* node) { removeCallback(node); });
}

void CookRemoveLogic::removeALL(CookGameObj* firstBall, CookGameObj* secondBall) {
    if (!firstBall || !secondBall || !m_board) return;
    auto coloured = [this](CookGameObj* piece) {
        return piece && isCanRemove(piece) && piece->getKind().color != "100";
    };
    // The farthest piece only sets how long the two balls themselves wait: 600 points give 1.5
    // seconds.
    float longest = 0;
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (coloured(piece))
            longest =
                std::max(longest, firstBall->getPosition().distance(piece->getPosition()) / kFlightSpeed);
    firstBall->PlayRemoving();
    secondBall->PlayRemoving();
    const std::string boom = ActionData::SharedActionData()->GetObjActionByKey(kBoomAction).armatureName;
    if (MyArmature* effect = MyArmature::create(boom)) {
        effect->setPosition(secondBall->getPosition());
        m_board->addChild(effect, kZFlight, CookMeteor::kTagTrail);
        MyArmature::playMovement(effect, "caiqiu_boom");
    }
    // The board clears from the top left, empty positions counting too.
    const std::vector<CookGameObj*>& pieces = m_board->getObjMatrix();
    // The wait follows the position in the matrix, not the distance: index 10 goes after 0.2 +
    // 0.02 × 10 = 0.4 seconds.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        CookGameObj* piece = pieces[i];
        if (!coloured(piece)) continue;
        piece->setScore(kScoreColour);
        piece->setIsRemoveing(true);
        piece->setIsRemoveByKill(true);
        piece->setIsRmoveBuff(true);
        after(piece, kBoomDelay + kBoomStep * static_cast<float>(i),
              [this](engine::Node* node) { removeCallback(node); });
    }
    for (CookGameObj* ball : {firstBall, secondBall}) {
        ball->setIsRemoveing(true);
        after(ball, longest, [this](engine::Node* node) { removeCallback(node); });
    }
}

void CookRemoveLogic::removeCallback(engine::Node* node) {
    CookGameObj* piece = static_cast<CookGameObj*>(node);
    if (piece->getcaiqiuxiaochu() == 5) {
        CookMeteor::burstOn(piece, kZBurst);
        after(piece, kTrailRemoveTime, [this](engine::Node* n) { laterRemoveCallback(n); });
        return;
    }
    laterRemoveCallback(node);
}

void CookRemoveLogic::laterRemoveCallback(engine::Node* node) {
    CookGameObj* piece = static_cast<CookGameObj*>(node);
    // The order matters: CheckObj refuses a piece whose IsRemoveing is set, so without clearing it
    // first the timer would end with no removal requested.
    piece->setIsRemoveing(false);
    piece->setIsNeedRemove(true);
    CheckObj(piece, SkillNone);
}

void CookRemoveLogic::qklReachCallBack(engine::Node* node) {
    if (engine::Armature* streak = CookMeteor::trailOf(node)) {
        streak->stop();
        MyArmature::playMovement(streak, CookMeteor::kFlight);
    }
}

void CookRemoveLogic::moveCallback(engine::Node* node, CookGameObj* piece) {
    // Reads the kind at landing, which removeHomochromy may have set at launch. The flight node is
    // removed whether or not there is a special to show.
    if (piece && piece->getObjSkillType() != SkillNone) piece->ChangeObjSkillType(piece->getObjSkillType());
    node->removeFromParent();
}

// --- neighbour and cell effects ---

void CookRemoveLogic::EffectNObj(CookGameObj* piece) {
    if (!piece) return;
    const int row = piece->getRow();
    const int col = piece->getCol();
    // Only the four side neighbours count, no diagonals. At row 0 the first entry is row -1, for
    // which objAt gives null.
    const int around[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& at : around) {
        CookGameObj* neighbour = objAt(at[0], at[1]);
        if (!neighbour || neighbour->getIgnoreCheck() || neighbour->getIsRemoveing()) continue;
        DisposeByEffectNObj(neighbour);
    }
}

void CookRemoveLogic::DisposeByEffectNObj(CookGameObj* neighbour) {
    if (!neighbour || neighbour->getKind().neighbourEffect != "2") return;
    CookSoundController::shareSoundController()->effectSound(neighbour->getKind().animName);
    // Skips the IsRemoveing test of CheckObj because EffectNObj has already made it; another
    // caller has to make it too.
    neighbour->RemoveObj(SkillNone);
}

bool CookRemoveLogic::EffectGrid(CookGameObj* piece) {
    if (!piece || !m_board) return true;
    const int row = piece->getRow();
    const int col = piece->getCol();
    CookGameSubjoin* overlay = m_board->getSubjoin(row, col);
    if (overlay && overlay->getKind().canRemove == "Y") {
        // The overlay takes the hit; the cell under it is spared.
        const bool piecesGoes = overlay->getKind().removePiece == "Y";
        // The overlay's kind is read before this call, since the overlay may be gone afterwards.
        overlay->RemoveSubjoin();
        return piecesGoes;
    }
    CookGrid* cell = m_board->getGrid(row, col);
    // Reached only if no removable overlay took the hit. The cell gives way to any piece when
    // removeBy is ALL, otherwise only to the piece whose key it names. The result is true either
    // way, as a cell does not shield its piece.
    if (cell && cell->getKind().canRemove == "Y" && !cell->getIsRemoveing() &&
        (cell->getKind().removeBy == "ALL" || cell->getKind().removeBy == piece->getKind().key))
        cell->RemoveGrid();
    return true;
}

bool CookRemoveLogic::isCanRemove(CookGameObj* piece) const {
    return piece && piece->getKind().canRemove == "Y";
}

bool CookRemoveLogic::isCanMove(CookGameObj* piece) const {
    // An empty position holds nothing back, so it counts as movable.
    if (!piece) return true;
    if (m_board) {
        CookGameSubjoin* overlay = m_board->getSubjoin(piece->getRow(), piece->getCol());
        if (overlay && overlay->getKind().canMove != "Y") return false;
    }
    return piece->getKind().canMove == "Y";
}

CookGameObj* CookRemoveLogic::ObjOfPoint(engine::Vec2 point) const {
    if (!m_board) return nullptr;
    for (CookGameObj* piece : m_board->getObjMatrix()) {
        if (!piece) continue;
        const engine::Vec2 at = piece->getPosition();
        const engine::Size size = piece->getContentSize();
        // Treats the position as the piece's centre: 80 × 80 at (100, 100) covers 60 to 140 on
        // both axes. A hit on an immovable piece does not end the search, and overlays are not
        // consulted, which isCanMove does.
        const engine::Rect box(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        if (box.containsPoint(point) && piece->getKind().canMove == "Y") return piece;
    }
    return nullptr;
}

void CookRemoveLogic::PlayZhadan(CookGameObj* piece) {
    // Plays the picture only; marking the pieces around is left to ExplodeObjBOMB.
    if (piece) playEffect(kBombArmature, "tx_zhadan_Remove", piece->getRow(), piece->getCol());
}
