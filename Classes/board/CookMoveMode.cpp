#include "Classes/board/CookMoveMode.h"

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"

namespace {
// Every swap, fall, slide and reshuffle move of a piece runs as an action with this tag.
constexpr int kMoveTag = 100;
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
    startTipsTimer();
    return true;
}

void CookMoveMode::walkRun(CookGameObj* piece, int dRow, int dCol, std::vector<CookGameObj*>& list) const {
    const std::string& colour = piece->getKind().color;
    for (int row = piece->getRow() + dRow, col = piece->getCol() + dCol;; row += dRow, col += dCol) {
        CookGameObj* next = objAt(row, col);
        if (!next || next->getKind().color != colour || next->getIsRemoveing()) return;
        list.push_back(next);
    }
}

void CookMoveMode::getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list) {
    if (!piece) return;
    list.push_back(piece);
    if (piece->getIgnoreCheck() || !isCanRemove(piece)) return;
    walkRun(piece, 0, -1, list);
    walkRun(piece, 0, 1, list);
}

void CookMoveMode::getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list) {
    if (!piece) return;
    list.push_back(piece);
    if (piece->getIgnoreCheck() || !isCanRemove(piece)) return;
    walkRun(piece, -1, 0, list);
    walkRun(piece, 1, 0, list);
}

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

void CookMoveMode::update(float) {
    if (!m_board) return;
    const bool busy = isBoardBusy();
    m_inputAllowed = !busy;
    if (m_inputAllowed)
        for (CookGameObj* piece : m_board->getObjMatrix())
            if (piece && (piece->getIsRemoveing() || piece->getIsMoveing())) {
                m_inputAllowed = false;
                break;
            }
    if (!busy && !isLayerRemoving()) CheckAndRemoveChain();
    removeObj();
}

void CookMoveMode::CheckAndRemoveChain() {
    // 1. Fresh specials and successors take part again.
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (piece) piece->setIgnoreCheck(false);
    // 2. (Finding and marking chains comes with the swap itself.)
    // 3.
    if (!m_touchDown) {
        m_firstObj = nullptr;
        m_secondObj = nullptr;
    }
    // 4.-5.
    removeObj();
    if (CookUserData::sharedUserData()->getisGameFinished()) m_board->toRemoveExistingSkill();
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
