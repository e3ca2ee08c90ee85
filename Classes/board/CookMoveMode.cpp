#include "Classes/board/CookMoveMode.h"

#include <algorithm>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

namespace {

// Longest list a scratch list can hold: a vertical run with a horizontal one through it, at most.
constexpr std::size_t kScratch = 2 * CookMapLayer::kMaxCells;
// Shuffle: the spin out, the pause before the pieces are placed, the spin back.
constexpr float kSpinTime = 0.5f;
constexpr float kSpinTurn = 720.0f;
constexpr float kStalemateWait = 0.5f;
constexpr float kPlaceDelay = 0.55f;
// Hint pulse: grows by this much and back, each way in kPulseTime.
constexpr float kPulseGrowth = 0.3f;
constexpr float kPulseTime = 0.2f;
constexpr const char* kTipsKey = "tipsTimer";
constexpr const char* kUpStalemateKey = "upStalemate";
constexpr const char* kStalemateMoveKey = "stalemateMove";

void sound(const char* name) {
    CookSoundController::shareSoundController()->effectSound(name);
}

// Kind fields are short texts compared often in a frame: compare them without a library call.
bool isYes(const std::string& text) {
    return text.size() == 1 && text[0] == 'Y';
}
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool isLineSpecial(SkillType skill) {
    return skill == SkillH || skill == SkillV || skill == SkillHV;
}

using Held = engine::Retained;

engine::FiniteTimeAction* tagged(engine::FiniteTimeAction* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

CookMoveMode* CookMoveMode::create(CookMapLayer* board) {
    CookMoveMode* mode = new CookMoveMode;
    mode->Init(board);
    return engine::autoreleased(mode);
}

bool CookMoveMode::Init(CookMapLayer* board) {
    m_board = board;
    m_columns = board ? board->getWidth() : 0;
    m_rows = board ? board->getHeight() : 0;
    for (std::vector<CookGameObj*>* list :
         {&m_scanH, &m_scanV, &m_walkH, &m_walkV, &m_combined, &m_best, &m_runA, &m_runB, &m_tips, &m_pool})
        list->reserve(kScratch);
    m_stuckGrid.reserve(CookMapLayer::kMaxCells);
    startTipsTimer();
    return true;
}

// --- the gesture ---

bool CookMoveMode::TouchBegan(engine::Touch* touch, engine::Event*) {
    m_firstObj = nullptr;
    m_secondObj = nullptr;
    if (!m_inputAllowed || !touch) return false;
    CookGameObj* piece = ObjOfPoint(touch->getLocation());
    // A piece the tutorial has locked refuses the touch, so the board does not take it either.
    if (piece && !piece->getIsEnabeled()) return false;
    m_firstObj = piece;
    m_touchDown = true;
    return true;
}

void CookMoveMode::TouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_firstObj || !m_inputAllowed || !touch || !m_board) return;
    const engine::Vec2 point = touch->getLocation();
    const engine::Vec2 at = m_firstObj->getPosition();
    const float w = m_firstObj->getContentSize().width;
    const float h = m_firstObj->getContentSize().height;
    // The four squares beside the piece, in the order they are tested; the corners count for nothing.
    struct Side {
        float x, y;
        int dRow, dCol;
    };
    const Side sides[4] = {
        {at.x - w / 2, at.y + h / 2, -1, 0},
        {at.x - w / 2, at.y - 3 * h / 2, 1, 0},
        {at.x - 3 * w / 2, at.y - h / 2, 0, -1},
        {at.x + w / 2, at.y - h / 2, 0, 1},
    };
    for (const Side& side : sides) {
        if (!engine::Rect(side.x, side.y, w, h).containsPoint(point)) continue;
        const int row = m_firstObj->getRow() + side.dRow;
        const int col = m_firstObj->getCol() + side.dCol;
        if (!m_board->isInside(row, col)) return;
        m_secondObj = m_board->getObj(row, col);
        swapObj();
        return;
    }
}

void CookMoveMode::TouchEnded(engine::Touch*, engine::Event*) {
    m_touchDown = false;
}

// --- the swap ---

void CookMoveMode::exchange(CookGameObj* a, CookGameObj* b) {
    const int aRow = a->getRow(), aCol = a->getCol();
    const int bRow = b->getRow(), bCol = b->getCol();
    m_board->setObj(bRow, bCol, a);
    m_board->setObj(aRow, aCol, b);
    a->setRow(bRow);
    a->setCol(bCol);
    b->setRow(aRow);
    b->setCol(aCol);
}

void CookMoveMode::moveTo(CookGameObj* piece, int row, int col) {
    piece->runAction(tagged(engine::MoveTo::create(kSwapTime, m_board->positionOfItem(row, col)), kMoveTag));
}

void CookMoveMode::swapObj() {
    m_recheck = true;
    m_inputAllowed = false;  // the next frame allows input again once the board is quiet
    CookGameObj* first = m_firstObj;
    CookGameObj* second = m_secondObj;
    if (!m_board || !first || !second || !isCanMove(first) || !isCanMove(second) || !first->getIsEnabeled() ||
        !second->getIsEnabeled())
        return;
    closeTipsTimer();
    startTipsTimer();

    const int firstRow = first->getRow(), firstCol = first->getCol();
    const int secondRow = second->getRow(), secondCol = second->getCol();
    exchange(first, second);
    if (swapSkill(first, second)) {
        m_board->GameMove();
        m_touchDown = false;
        return;
    }

    m_scanH.clear();
    m_scanV.clear();
    m_runA.clear();
    m_runB.clear();
    getColChain(first, m_scanH);
    getRowChain(first, m_scanV);
    getColChain(second, m_runA);
    getRowChain(second, m_runB);
    const bool stands =
        m_scanH.size() >= 3 || m_scanV.size() >= 3 || m_runA.size() >= 3 || m_runB.size() >= 3;
    if (!stands) {
        // Undone: back in the grid at once, on screen there and back again. The finger may try again.
        exchange(first, second);
        sound("error");
        first->runAction(
            tagged(engine::Sequence::create(
                       {engine::MoveTo::create(kSwapTime, m_board->positionOfItem(secondRow, secondCol)),
                        engine::MoveTo::create(kSwapTime, m_board->positionOfItem(firstRow, firstCol))}),
                   kMoveTag));
        second->runAction(
            tagged(engine::Sequence::create(
                       {engine::MoveTo::create(kSwapTime, m_board->positionOfItem(firstRow, firstCol)),
                        engine::MoveTo::create(kSwapTime, m_board->positionOfItem(secondRow, secondCol))}),
                   kMoveTag));
        return;
    }
    // The chains are found by the next quiet frame.
    moveTo(first, secondRow, secondCol);
    moveTo(second, firstRow, firstCol);
    m_board->GameMove();
    m_touchDown = false;
}

bool CookMoveMode::swapSkill(CookGameObj* first, CookGameObj* second) {
    if (!first || !second) return false;
    const SkillType a = first->getObjSkillType();
    const SkillType b = second->getObjSkillType();
    const bool combines = (a != SkillNone && b != SkillNone) ||
                          (a == SkillCaiqiu && b == SkillNone && isCanRemove(second)) ||
                          (b == SkillCaiqiu && a == SkillNone && isCanRemove(first));
    if (!combines) return false;
    Held keep(second);
    first->runAction(
        tagged(engine::Sequence::create({engine::DelayTime::create(kSwapTime),
                                         engine::CallFuncN::create([this, second, keep](engine::Node* node) {
                                             swapSkillEnd(static_cast<CookGameObj*>(node), second);
                                         })}),
               kComboTag));
    moveTo(first, first->getRow(), first->getCol());
    moveTo(second, second->getRow(), second->getCol());
    m_firstObj = nullptr;
    m_secondObj = nullptr;
    return true;
}

void CookMoveMode::threeRows(int row, int col) {
    if (row > 0) ExplodeObjH(row - 1, col);
    if (row + 1 < m_rows) ExplodeObjH(row + 1, col);
    ExplodeObjH(row, col);
}

void CookMoveMode::threeColumns(int row, int col) {
    if (col > 0) ExplodeObjV(row, col - 1);
    if (col + 1 < m_columns) ExplodeObjV(row, col + 1);
    ExplodeObjV(row, col);
}

void CookMoveMode::swapSkillEnd(CookGameObj* moved, CookGameObj* neighbour) {
    if (!m_board || !moved || !neighbour) return;
    // Both must still stand where the exchange put them (a board torn down meanwhile has neither).
    if (m_board->getObj(moved->getRow(), moved->getCol()) != moved ||
        m_board->getObj(neighbour->getRow(), neighbour->getCol()) != neighbour)
        return;
    const int r = moved->getRow();
    const int c = moved->getCol();
    const SkillType m = moved->getObjSkillType();
    const SkillType n = neighbour->getObjSkillType();
    auto reset = [neighbour] { neighbour->setObjSkillType(SkillNone); };
    auto resetAndMark = [neighbour] {
        neighbour->setObjSkillType(SkillNone);
        neighbour->setIsNeedRemove(true);
    };

    if (m == SkillCaiqiu && n == SkillCaiqiu) {
        removeALL(neighbour, moved);
        return;
    }
    if (m == SkillCaiqiu) {
        removeHomochromy(neighbour, moved);
        return;
    }
    if (n == SkillCaiqiu) {
        removeHomochromy(moved, neighbour);
        return;
    }
    if (m == SkillNone || n == SkillNone) return;

    // A cross special with another special: the cross and the other special's effect go off together,
    // both centred where the moved piece now stands, whichever of the two was moved.
    if (m == SkillHV || n == SkillHV) {
        const SkillType other = m == SkillHV ? n : m;
        switch (other) {
            case SkillBomb:  // a bomb with a row is three rows, with a column three columns: both
                reset();
                threeRows(r, c);
                threeColumns(r, c);
                break;
            case SkillX:  // as two diagonal specials
                resetAndMark();
                ExplodeObjHV(r, c);
                ExplodeObjX(r, c);
                break;
            default:  // a row, a column or another cross: the cross holds them all
                reset();
                ExplodeObjHV(r, c);
                break;
        }
        return;
    }

    switch (m) {
        case SkillH:
        case SkillV:
            if (n == SkillH || n == SkillV) {
                reset();
                ExplodeObjHV(r, c);
            } else if (n == SkillBomb) {
                // The bomb keeps its special: the lines reach it, and it goes off as well.
                if (m == SkillH)
                    threeRows(r, c);
                else
                    threeColumns(r, c);
            } else if (n == SkillX) {
                resetAndMark();
                ExplodeObjX(r, c);
                if (m == SkillH)
                    ExplodeObjH(r, c);
                else
                    ExplodeObjV(r, c);
            }
            break;
        case SkillBomb:
            if (n == SkillH) {
                reset();
                threeRows(r, c);
            } else if (n == SkillV) {
                reset();
                threeColumns(r, c);
            } else if (n == SkillBomb) {
                reset();
                ExplodeObjBOMB(r, c, 2);
            } else if (n == SkillX) {
                resetAndMark();
                ExplodeObjX(r, c);
            }
            break;
        case SkillX:
            resetAndMark();
            if (n == SkillH) {
                ExplodeObjX(r, c);
                ExplodeObjH(r, c);
            } else if (n == SkillV) {
                ExplodeObjX(r, c);
                ExplodeObjV(r, c);
            } else if (n == SkillBomb) {
                ExplodeObjBOMB(r, c, 2);
            } else if (n == SkillX) {
                ExplodeObjHV(r, c);
                ExplodeObjX(r, c);
            }
            break;
        default:
            break;
    }
}

// --- runs and chains ---

bool CookMoveMode::movable(CookGameObj* piece) const {
    if (!piece) return false;
    const std::vector<CookGameSubjoin*>& overlays = m_board->getSubjoinMatrix();
    const std::size_t index = static_cast<std::size_t>(piece->getCol() + piece->getRow() * m_columns);
    if (index < overlays.size() && overlays[index] && !isYes(overlays[index]->getKind().canMove))
        return false;
    return isYes(piece->getKind().canMove);
}

bool CookMoveMode::removable(CookGameObj* piece) {
    return piece && isYes(piece->getKind().canRemove);
}

void CookMoveMode::walkRun(CookGameObj* piece, int dRow, int dCol, std::vector<CookGameObj*>& list) const {
    const std::string& colour = piece->getKind().color;
    for (int row = piece->getRow() + dRow, col = piece->getCol() + dCol;; row += dRow, col += dCol) {
        CookGameObj* next = pieceAt(row, col);
        if (!next || !sameText(next->getKind().color, colour) || next->getIsRemoveing()) return;
        list.push_back(next);
    }
}

bool CookMoveMode::mayHoldChain() const {
    // It depends on the grid's entries and their colours alone (a piece never changes colour), so
    // a board at rest is not walked again every frame.
    if (!m_board) return false;
    const unsigned long long version = m_board->getObjMatrixVersion();
    if (m_mayHoldVersion == version) return m_mayHold;
    m_mayHoldVersion = version;
    m_mayHold = walkForChain();
    return m_mayHold;
}

bool CookMoveMode::walkForChain() const {
    // Every run lies within a line of pieces of one colour with no empty entry between them.
    for (int line = 0; line < 2; ++line) {
        const int outer = line == 0 ? m_rows : m_columns;
        const int inner = line == 0 ? m_columns : m_rows;
        for (int i = 0; i < outer; ++i) {
            int length = 0;
            const std::string* colour = nullptr;
            for (int j = 0; j < inner; ++j) {
                CookGameObj* piece = line == 0 ? pieceAt(i, j) : pieceAt(j, i);
                if (!piece) {
                    length = 0;
                    continue;
                }
                const std::string& here = piece->getKind().color;
                length = colour && length > 0 && sameText(*colour, here) ? length + 1 : 1;
                colour = &here;
                if (length >= 3) return true;
            }
        }
    }
    return false;
}

void CookMoveMode::getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list) {
    if (!piece) return;
    list.push_back(piece);
    if (piece->getIgnoreCheck() || !removable(piece)) return;
    walkRun(piece, 0, -1, list);
    walkRun(piece, 0, 1, list);
}

void CookMoveMode::getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list) {
    if (!piece) return;
    list.push_back(piece);
    if (piece->getIgnoreCheck() || !removable(piece)) return;
    walkRun(piece, -1, 0, list);
    walkRun(piece, 1, 0, list);
}

void CookMoveMode::getColAndRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list,
                                     CookGameObj*& cross) {
    cross = nullptr;
    m_walkV.clear();
    getRowChain(piece, m_walkV);
    if (m_walkV.size() < 3) return;
    for (CookGameObj* down : m_walkV) {
        list.push_back(down);
        if (cross) continue;
        m_walkH.clear();
        getColChain(down, m_walkH);
        if (m_walkH.size() >= 3) {
            list.insert(list.end(), m_walkH.begin() + 1, m_walkH.end());
            cross = down;
        }
    }
}

void CookMoveMode::longestCombined(const std::vector<CookGameObj*>& chain) {
    m_best.assign(chain.begin(), chain.end());
    for (CookGameObj* piece : chain) {
        m_combined.clear();
        CookGameObj* cross = nullptr;
        getColAndRowChain(piece, m_combined, cross);
        if (m_combined.size() > m_best.size()) std::swap(m_best, m_combined);
    }
}

void CookMoveMode::markRemove(CookGameObj* piece, int n) {
    if (!piece || piece->getIsNeedRemove()) return;
    piece->setIsNeedRemove(true);
    piece->setRemoveNum(n);
}

void CookMoveMode::FoldObj(std::vector<CookGameObj*>&, CookGameObj*) {}

void CookMoveMode::CheckAndRemoveChain() {
    if (!m_board) return;
    const std::vector<CookGameObj*>& grid = m_board->getObjMatrix();
    // Fresh specials and successors take part again.
    for (CookGameObj* piece : grid)
        if (piece) piece->setIgnoreCheck(false);
    // Each chain is handled once, from its first piece in reading order. Most scans find none:
    // without three of a colour side by side anywhere there is nothing to look for.
    const bool mayHold = mayHoldChain();
    for (CookGameObj* piece : grid) {
        if (!mayHold) break;
        if (!piece || piece->getIsNeedRemove() || piece->getIgnoreCheck()) continue;
        m_scanH.clear();
        m_scanV.clear();
        getColChain(piece, m_scanH);
        getRowChain(piece, m_scanV);
        const std::vector<CookGameObj*>& chain = m_scanV.size() >= m_scanH.size() ? m_scanV : m_scanH;
        if (chain.size() < 3) continue;
        CookTutorialManager::getInstance()->setIsTimeToTutorial(false);
        sound("elimate");
        const OBJ& kind = piece->getKind();
        if (kind.makesSpecial == "Y") CreateSkill(chain, m_scanH, m_scanV);
        if (kind.disposeMode != "1") {
            DisposeFunction(piece, chain);
            break;
        }
        longestCombined(chain);
        const int length = static_cast<int>(m_best.size());
        const int horizontal = m_scanV.size() < m_scanH.size() ? 1 : 0;
        int k = 0;
        for (CookGameObj* member : m_best) {
            if (member->getIgnoreCheck()) continue;
            member->setScore(m_scoreBase + (length - 3) * m_scoreStep);
            markRemove(member, k++);
            member->setRemoveCount(length);
            member->setRemoveNumType(horizontal);
        }
    }
    if (!m_touchDown) {
        m_firstObj = nullptr;
        m_secondObj = nullptr;
    }
    removeObj();
    if (CookUserData::sharedUserData()->getisGameFinished()) m_board->toRemoveExistingSkill();
}

void CookMoveMode::CreateSkill(const std::vector<CookGameObj*>& chain, const std::vector<CookGameObj*>&,
                               const std::vector<CookGameObj*>&) {
    if (chain.empty()) return;
    // A crossing: the first chain piece whose combined run is longer than the chain.
    CookGameObj* crossing = nullptr;
    m_best.assign(chain.begin(), chain.end());
    for (CookGameObj* piece : chain) {
        m_combined.clear();
        CookGameObj* cross = nullptr;
        getColAndRowChain(piece, m_combined, cross);
        if (cross && m_combined.size() > m_best.size()) {
            std::swap(m_best, m_combined);
            crossing = cross;
            break;
        }
    }
    // L, T and plus shapes: a diagonal special at the crossing, a colour ball when an arm reaches 5.
    if (crossing) {
        m_runA.clear();
        m_runB.clear();
        getColChain(crossing, m_runA);
        getRowChain(crossing, m_runB);
        forgetPickedObj(crossing);
        CheckObj(crossing, m_runA.size() > 4 || m_runB.size() > 4 ? SkillCaiqiu : SkillX);
        return;
    }
    // Straight lines of 4 or more: at the swapped piece that belongs to the line, else its first.
    if (chain.size() < 4) return;
    CookGameObj* target = nullptr;
    for (CookGameObj* piece : chain)
        if ((piece == m_firstObj || piece == m_secondObj) && !piece->getIgnoreCheck() &&
            piece->getKind().canSpecial == "Y")
            target = piece;
    if (!target) target = chain.front();
    chain.back()->setScore(m_scoreBase + (static_cast<int>(chain.size()) - 3) * m_scoreStep);
    m_runA.clear();
    m_runB.clear();
    getColChain(target, m_runA);
    getRowChain(target, m_runB);
    if (m_runA.size() > 3) CheckObj(target, m_runA.size() <= 4 ? SkillV : SkillCaiqiu);
    if (m_runB.size() > 3) CheckObj(target, m_runB.size() <= 4 ? SkillH : SkillCaiqiu);
}

void CookMoveMode::DisposeFunction(CookGameObj* piece, const std::vector<CookGameObj*>& chain) {
    if (!piece || chain.empty()) return;
    longestCombined(chain);
    if (piece->getKind().disposeMode != "2") return;
    const bool merges = std::none_of(m_best.begin(), m_best.end(),
                                     [](CookGameObj* member) { return member->getKind().mergeTo == "B"; });
    int k = merges ? 0 : 1;
    for (CookGameObj* member : m_best)
        if (!member->getIgnoreCheck()) markRemove(member, k++);
    if (!merges) return;
    // The chain merges into the swapped position; in a cascade into its first piece.
    bool placed = false;
    if (m_firstObj && m_secondObj) {
        for (CookGameObj* member : m_best) {
            const bool atFirst =
                member->getRow() == m_firstObj->getRow() && member->getCol() == m_firstObj->getCol();
            const bool atSecond =
                member->getRow() == m_secondObj->getRow() && member->getCol() == m_secondObj->getCol();
            if (atFirst || atSecond) {
                member->setIsCompound(true);
                placed = true;
            }
        }
    }
    // A chain that the swap did not touch still leaves its merge result.
    if (!placed) m_best.front()->setIsCompound(true);
}

void CookMoveMode::removeObj() {
    if (!m_board) return;
    // CheckObj only schedules: the grid does not change while it is walked.
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (piece && piece->getIsNeedRemove() && !piece->getIgnoreCheck() && !piece->getIsRemoveing() &&
            !piece->getIsFold())
            CheckObj(piece, SkillNone);
    m_recheck = true;
}

// --- the frame ---

bool CookMoveMode::isBoardBusy() const {
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (piece && (piece->getIsMoveing() || piece->getActionByTag(kMoveTag))) return true;
    return false;
}

bool CookMoveMode::isLayerRemoving() const {
    for (CookGrid* cell : m_board->getGridMatrix())
        if (cell && cell->getIsRemoveing()) return true;
    for (CookGameSubjoin* overlay : m_board->getSubjoinMatrix())
        if (overlay && overlay->getIsRemoveing()) return true;
    return false;
}

bool CookMoveMode::isBoardUnsettled() const {
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (piece && (piece->getIsMoveing() || piece->getActionByTag(kMoveTag) || piece->getIsRemoveing() ||
                      piece->getIsNeedRemove()))
            return true;
    return false;
}

void CookMoveMode::update(float dt) {
    if (!m_board) return;
    const bool busy = isBoardBusy();
    // No swap while a stuck board waits for its shuffle either: the shuffle would move its pieces.
    m_inputAllowed = !busy && !m_isShuffle;
    if (m_inputAllowed)
        for (CookGameObj* piece : m_board->getObjMatrix())
            if (piece && (piece->getIsRemoveing() || piece->getIsMoveing())) {
                m_inputAllowed = false;
                break;
            }
    if (!busy && !isLayerRemoving()) {
        CookTutorialManager* tutorial = CookTutorialManager::getInstance();
        tutorial->setIsTimeToTutorial(m_inputAllowed);
        CheckAndRemoveChain();
        CheckStalemate();
        if (tutorial->getIsTimeToTutorial() && !tutorial->isTutorialEnd() &&
            tutorial->getIsContinueTutorial()) {
            tutorial->setIsContinueTutorial(false);
            tutorial->doTutorial();
        } else if (!tutorial->isTutorialEnd() && tutorial->getIsContinueTutorial()) {
            tutorial->resetGridsZOrder();
        }
    }
    removeObj();
    m_recheck = true;
    // At rest: the player may move and the scan found nothing to remove. A refill that lines up by
    // itself every time never comes to rest, though input is allowed for a frame between cascades.
    const bool rested = m_inputAllowed && !isBoardUnsettled();
    m_secondsWithoutInput = rested ? 0 : m_secondsWithoutInput + dt;
}

// --- the move search ---

bool CookMoveMode::CheckGameStalemate() {
    if (CookUserData::sharedUserData()->getisGameFinished()) return true;
    return searchMove(false);
}

bool CookMoveMode::specialCheck(int row, int col, bool hint) {
    CookGameObj* piece = pieceAt(row, col);
    const SkillType skill = piece->getObjSkillType();
    if (skill != SkillCaiqiu && !isLineSpecial(skill)) return false;
    // R, L, U, D; the hint looks at a line special's neighbours in the order R, L, D, U.
    const int around[4][2] = {{row, col + 1}, {row, col - 1}, {row - 1, col}, {row + 1, col}};
    const int hintOrder[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const int* at = around[hint && skill != SkillCaiqiu ? hintOrder[i] : i];
        CookGameObj* other = pieceAt(at[0], at[1]);
        if (!movable(other)) continue;
        const bool pairs = skill == SkillCaiqiu ? isYes(other->getKind().canSpecial)
                                                : isLineSpecial(other->getObjSkillType()) ||
                                                      other->getObjSkillType() == SkillCaiqiu;
        if (!pairs) continue;
        if (hint) m_tips.assign({piece, other});
        return true;
    }
    return false;
}

bool CookMoveMode::lineChecks(int row, int col, bool hint) {
    CookGameObj* x = pieceAt(row, col);
    const bool xRemovable = removable(x);
    if (hint && !xRemovable) return false;
    auto same = [](CookGameObj* a, CookGameObj* b) {
        return a && b && sameText(a->getKind().color, b->getKind().color);
    };
    // A third piece of `colour`'s colour, movable, at one of the positions.
    auto third = [&](CookGameObj* colour, std::initializer_list<std::pair<int, int>> at) -> CookGameObj* {
        for (const auto& [r, c] : at) {
            CookGameObj* piece = pieceAt(r, c);
            if (same(piece, colour) && movable(piece)) return piece;
        }
        return nullptr;
    };
    auto found = [&](CookGameObj* a, CookGameObj* b, CookGameObj* c) {
        if (hint) m_tips.assign({a, b, c});
        return true;
    };
    CookGameObj* left = pieceAt(row, col - 1);
    CookGameObj* right = pieceAt(row, col + 1);
    CookGameObj* up = pieceAt(row - 1, col);
    CookGameObj* down = pieceAt(row + 1, col);
    const bool across = col > 0 && col + 1 < m_columns;
    const bool upright = row > 0 && row + 1 < m_rows;

    if (xRemovable) {
        // X and a neighbour in line, the gap on the other side, the third beyond the gap.
        if (across && same(x, right) && movable(left))
            if (CookGameObj* t = third(x, {{row - 1, col - 1}, {row + 1, col - 1}, {row, col - 2}}))
                return found(x, right, t);
        if (across && same(x, left) && movable(right))
            if (CookGameObj* t = third(x, {{row - 1, col + 1}, {row + 1, col + 1}, {row, col + 2}}))
                return found(x, left, t);
        if (upright && same(x, up) && movable(down))
            if (CookGameObj* t = third(x, {{row + 1, col - 1}, {row + 1, col + 1}, {row + 2, col}}))
                return found(x, up, t);
        if (upright && same(x, down) && movable(up))
            if (CookGameObj* t = third(x, {{row - 1, col - 1}, {row - 1, col + 1}, {row - 2, col}}))
                return found(x, down, t);
    }
    // X is the gap between two of a colour.
    if (across && same(left, right) && (hint ? xRemovable : removable(left)) && movable(x))
        if (CookGameObj* t = third(right, {{row - 1, col}, {row + 1, col}})) return found(left, right, t);
    if (upright && same(up, down) && (hint ? xRemovable : removable(up)) && movable(x))
        if (CookGameObj* t = third(down, {{row, col - 1}, {row, col + 1}})) return found(up, down, t);
    return false;
}

bool CookMoveMode::searchMove(bool hint) {
    if (!m_board) return false;
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            CookGameObj* piece = pieceAt(row, col);
            if (!piece) continue;
            if (movable(piece) && specialCheck(row, col, hint)) return true;
            if (lineChecks(row, col, hint)) return true;
        }
    return false;
}

// --- stalemate and shuffle ---

bool CookMoveMode::isShuffleEligible(CookGameObj* piece) const {
    return movable(piece) && removable(piece);
}

void CookMoveMode::CheckStalemate() {
    if (!m_board || isBoardUnsettled()) return;
    if (m_stuckForGood) {
        if (!boardChangedSinceStuck()) return;
        m_stuckForGood = false;
    }
    if (m_isShuffle || CheckGameStalemate()) return;
    m_isShuffle = true;
    scheduleOnce([this](float) { UpStalemate(this); }, kStalemateWait, kUpStalemateKey);
}

void CookMoveMode::UpStalemate(engine::Node*) {
    if (!m_board) return;
    const std::vector<CookGameObj*>& grid = m_board->getObjMatrix();
    // The board may have changed while it waited (a prop, say): no shuffle when it has a move now or
    // is not at rest.
    if (isBoardUnsettled() || CheckGameStalemate()) {
        m_isShuffle = false;
        return;
    }
    if (std::none_of(grid.begin(), grid.end(),
                     [this](CookGameObj* piece) { return isShuffleEligible(piece); })) {
        // Nothing to shuffle: look again only once the board has changed.
        m_isShuffle = false;
        rememberStuck();
        return;
    }
    m_pool.clear();
    for (CookGameObj* piece : grid)
        if (isShuffleEligible(piece)) m_pool.push_back(piece);
    engine::Log::info("%s: no move is left; the pieces are shuffled",
                      CookLevelData::levelPath(m_board->getLevel()).c_str());
    for (CookGameObj* piece : m_pool) {
        piece->stopActionByTag(kTipsPulseTag);
        piece->runAction(tagged(engine::Spawn::create({engine::ScaleTo::create(kSpinTime, 0.0f),
                                                       engine::RotateTo::create(kSpinTime, kSpinTurn)}),
                                kMoveTag));
    }
    scheduleOnce([this](float) { StalemateMove(); }, kPlaceDelay, kStalemateMoveKey);
}

void CookMoveMode::arrange() {
    engine::Random& random = engine::Director::getInstance()->getRandom();
    m_pool.clear();
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (isShuffleEligible(piece)) m_pool.push_back(piece);
    // Every eligible position takes one pool piece at random: a permutation over the same positions.
    for (int row = 0; row < m_rows && !m_pool.empty(); ++row)
        for (int col = 0; col < m_columns && !m_pool.empty(); ++col) {
            if (!isShuffleEligible(m_board->getObj(row, col))) continue;
            const std::size_t size = m_pool.size();
            const std::size_t index =
                std::min(static_cast<std::size_t>(random.uniform() * static_cast<double>(size)), size - 1);
            CookGameObj* piece = m_pool[index];
            m_pool.erase(m_pool.begin() + static_cast<std::ptrdiff_t>(index));
            m_board->setObj(row, col, piece);
            piece->setRow(row);
            piece->setCol(col);
            piece->setPosition(m_board->positionOfItem(row, col));
        }
}

bool CookMoveMode::rescueStuckBoard() {
    const int around[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            CookGameObj* piece = m_board->getObj(row, col);
            if (!isShuffleEligible(piece) || !piece->getIsEnabeled()) continue;
            for (const auto& d : around) {
                CookGameObj* other = objAt(row + d[0], col + d[1]);
                // The neighbour must make a move by the search and a combination by the swap.
                if (!other || !isCanMove(other) || !other->getIsEnabeled() ||
                    other->getKind().canSpecial != "Y" ||
                    (other->getObjSkillType() == SkillNone && !isCanRemove(other)))
                    continue;
                CookGameObj* ball = CookGameObj::create(row, col, CookGameObj::kColourBallKind, false);
                ball->SetMapLayer(m_board);
                ball->setPosition(m_board->positionOfItem(row, col));
                ball->ChangeObjSkillType(SkillCaiqiu);
                m_board->addChild(ball, CookMapLayer::kZPiece);
                m_board->setObj(row, col, ball);
                // The piece it replaces never shows again: its body goes back to the pool at once.
                if (MyArmature* body = piece->getBody()) {
                    body->stop();
                    MyArmaturePool::SharedArmaturePool()->pushChange(body);
                }
                piece->removeFromParent();
                ball->setScale(0);
                ball->runAction(tagged(engine::ScaleTo::create(kSpinTime, ball->getScaleFactor()), kMoveTag));
                engine::Log::info(
                    "%s: no arrangement of the pieces had a move; a colour ball at row %d col %d makes one",
                    CookLevelData::levelPath(m_board->getLevel()).c_str(), row, col);
                return true;
            }
        }
    return false;
}

void CookMoveMode::rememberStuck() {
    m_stuckForGood = true;
    m_stuckGrid.assign(m_board->getObjMatrix().begin(), m_board->getObjMatrix().end());
}

bool CookMoveMode::boardChangedSinceStuck() const {
    return m_stuckGrid != m_board->getObjMatrix();
}

void CookMoveMode::StalemateMove() {
    if (!m_board) return;
    bool found = false;
    m_arrangementsTried = 0;
    // A board on which no arrangement has a move must not be rearranged for ever.
    while (!found && m_arrangementsTried < kMaxArrangements) {
        arrange();
        ++m_arrangementsTried;
        found = CheckGameStalemate();
    }
    if (!found && !rescueStuckBoard()) {
        // Nothing can give this board a move: it stays as it is until something changes it.
        rememberStuck();
        engine::Log::warning("%s: no arrangement of the pieces has a move; the board is left as it is",
                             CookLevelData::levelPath(m_board->getLevel()).c_str());
    }
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            CookGameObj* piece = m_board->getObj(row, col);
            if (!isShuffleEligible(piece)) continue;
            piece->setPosition(m_board->positionOfItem(row, col));
            piece->setRotation(0);  // so that the spin back turns as the spin out did
            piece->runAction(
                tagged(engine::Spawn::create({engine::ScaleTo::create(kSpinTime, piece->getScaleFactor()),
                                              engine::RotateTo::create(kSpinTime, kSpinTurn)}),
                       kMoveTag));
        }
    StalemateMoveEnd();
}

void CookMoveMode::StalemateMoveEnd() {
    m_isShuffle = false;
}

// --- hints ---

void CookMoveMode::startTipsTimer() {
    schedule([this](float dt) { tipsTimer(dt); }, kTipsInterval, kTipsKey);
}

void CookMoveMode::closeTipsTimer() {
    unschedule(kTipsKey);
}

void CookMoveMode::tipsTimer(float) {
    if (m_inputAllowed && CookTutorialManager::getInstance()->isTutorialEnd() &&
        !CookUserData::sharedUserData()->getisGameFinished())
        autoTips();
}

const std::vector<CookGameObj*>& CookMoveMode::findTips() {
    m_tips.clear();
    if (!searchMove(true)) m_tips.clear();
    return m_tips;
}

void CookMoveMode::autoTips() {
    if (!findTips().empty()) playTipsAnim(m_tips);
}

void CookMoveMode::playTipsAnim(const std::vector<CookGameObj*>& pieces) {
    sound("tips");
    for (CookGameObj* piece : pieces) {
        if (!piece || piece->getActionByTag(kTipsPulseTag)) continue;
        const float scale = piece->getScale();
        piece->runAction(
            tagged(engine::Sequence::create({engine::ScaleTo::create(kPulseTime, scale + kPulseGrowth),
                                             engine::ScaleTo::create(kPulseTime, scale)}),
                   kTipsPulseTag));
    }
}
