/*
 * Settles the board in passes over three parallel matrices: pieces, cells and overlays. A pass
 * first lets pieces fall straight, then creates new ones, then tries diagonal slides, and last
 * feeds the areas under blockers. Every one of these steps ends in movePiece, which books the
 * target position before the animation starts, so the next step already works on the new layout.
 * The tag of the running move keeps a piece from being picked up again until it arrives; what
 * cannot move now is left to a later frame.
 */
#include "Classes/board/CookMoveLogic.h"

#include <algorithm>

#include "Classes/app/CookSoundController.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookStringUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

namespace {

// The landing callback runs this long after the move has arrived.
constexpr float kLandingDelay = 0.001f;

// Kind fields are short texts compared often in a frame: compare them without a library call.
bool isNo(const std::string& text) {
    // A text that is neither "N" nor "Y", an empty one for instance, fails both isNo and isYes. So
    // !isNo and isYes are not interchangeable in the tests below: the first lets such a kind pass,
    // the second does not.
    return text.size() == 1 && text[0] == 'N';
}
bool isYes(const std::string& text) {
    return text.size() == 1 && text[0] == 'Y';
}

// Draws from the director's shared generator, so an added or dropped call shifts the numbers that
// its other users get.
int draw1000() {
    return engine::Director::getInstance()->getRandom().draw1000();
}

}  // namespace

CookMoveLogic* CookMoveLogic::create(CookMapLayer* board) {
    CookMoveLogic* logic = new CookMoveLogic;
    logic->Init(board);
    return engine::autoreleased(logic);
}

bool CookMoveLogic::Init(CookMapLayer* board) {
    m_board = board;
    // The size is read once here. Without a board it is 0 by 0, which leaves the column loops
    // nothing to do.
    m_columns = board ? board->getWidth() : 0;
    m_rows = board ? board->getHeight() : 0;
    m_recheck = false;
    m_leftToRight = 1;
    readSpeed();
    return true;
}

void CookMoveLogic::readSpeed() {
    const std::string text = CookConfigData::SharedConfigData()->getValueByKey("speed");
    int speed = CookStringUtil::toInt(text);
    if (speed <= 0) {
        // A speed of 0 would make every fall instant (and the factor infinite): keep the usual pace.
        engine::Log::warning("%s: \"speed\" is %s; falls use speed %d", CookConfigData::kFile,
                             text.empty() ? "missing" : "not a positive number", kDefaultSpeed);
        speed = kDefaultSpeed;
    } else if (speed > kMaxSpeed) {
        engine::Log::warning("%s: \"speed\" %d is above %d; falls use speed %d", CookConfigData::kFile, speed,
                             kMaxSpeed, kMaxSpeed);
        speed = kMaxSpeed;
    }
    // With the speed held to 1..30 the factor runs from 4 down to about 0.13. It divides the
    // duration, so a larger "speed" makes falls slower.
    m_speedFactor = 4.0f / static_cast<float>(speed);
}

float CookMoveLogic::fallDuration(float y0, float y1) const {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    if (height <= 0) return 0;
    // At speed 7 the factor is 4/7: on a visible height of 800, a fall of 100 points takes 100 /
    // 457 = about 0.22 s. A target at or above the start gives 0, not a negative time.
    return std::max(0.0f, (y0 - y1) / (height * m_speedFactor));
}

// --- tests ---

inline int CookMoveLogic::indexAt(int row, int col) const {
    if (!m_board || row < 0 || col < 0 || row >= m_rows || col >= m_columns) return -1;
    const int index = col + row * m_columns;
    // Checked against the piece matrix only, yet the same index reads the cell and overlay
    // matrices, so all three must have the same size and layout.
    return index < static_cast<int>(m_board->getObjMatrix().size()) ? index : -1;
}

inline CookGameObj* CookMoveLogic::objAt(int row, int col) const {
    const int index = indexAt(row, col);
    return index < 0 ? nullptr : m_board->getObjMatrix()[index];
}

inline CookGameSubjoin* CookMoveLogic::overlayAt(int row, int col) const {
    const int index = indexAt(row, col);
    return index < 0 ? nullptr : m_board->getSubjoinMatrix()[index];
}

inline bool CookMoveLogic::empty(int row, int col) const {
    // True for a hole as well, since it holds no piece; callers that want a playable cell must
    // also ask isNullGrid.
    return indexAt(row, col) >= 0 && !objAt(row, col);
}

bool CookMoveLogic::isNullGrid(int row, int col) const {
    const int index = indexAt(row, col);
    CookGrid* cell = index < 0 ? nullptr : m_board->getGridMatrix()[index];
    return !cell || cell->getIsNull();
}

bool CookMoveLogic::isCanMoveDown(int row, int col) const {
    const int index = indexAt(row, col);
    if (index < 0) return false;
    // Cell, piece and overlay can each veto with "N". A missing one has no say, so an empty
    // position without an overlay lets pieces through.
    if (CookGrid* cell = m_board->getGridMatrix()[index]; cell && isNo(cell->getKind().canFall)) return false;
    if (CookGameObj* piece = m_board->getObjMatrix()[index]; piece && isNo(piece->getKind().canFall))
        return false;
    if (CookGameSubjoin* overlay = m_board->getSubjoinMatrix()[index];
        overlay && isNo(overlay->getKind().canFall))
        return false;
    return true;
}

bool CookMoveLogic::admitsFromAbove(int row, int col) const {
    CookGameSubjoin* overlay = overlayAt(row, col);
    // Such a position can be the end of a fall but not a passage, which is why the walks accept it
    // only as their target.
    return overlay && !isYes(overlay->getKind().canFall) && isYes(overlay->getKind().fallIn);
}

bool CookMoveLogic::isMove(CookGameObj* piece) const {
    return piece && piece->getActionByTag(kMoveTag);
}

bool CookMoveLogic::isRemoving() const {
    for (CookGameObj* piece : m_board->getObjMatrix())
        if (piece && (piece->getIsRemoveing() || piece->getIsNeedRemove())) return true;
    for (CookGrid* cell : m_board->getGridMatrix())
        if (cell && cell->getIsRemoveing()) return true;
    for (CookGameSubjoin* overlay : m_board->getSubjoinMatrix())
        if (overlay && overlay->getIsRemoveing()) return true;
    return false;
}

// --- per frame ---

void CookMoveLogic::CheckMove() {
    if (!m_board) return;
    if (m_recheck) {
        // Pieces already being removed hold the pass back on their own; isRemoving then adds
        // marked pieces, cell layers and overlays.
        m_recheck = false;
        for (CookGameObj* piece : m_board->getObjMatrix())
            if (piece && piece->getIsRemoveing()) {
                m_recheck = true;
                break;
            }
    }
    if (!m_recheck && !isRemoving()) fillVacancies();
    m_recheck = true;
}

bool CookMoveLogic::hasVacancy() const {
    const std::vector<CookGameObj*>& pieces = m_board->getObjMatrix();
    const std::vector<CookGrid*>& cells = m_board->getGridMatrix();
    const std::size_t count = std::min(pieces.size(), static_cast<std::size_t>(m_rows * m_columns));
    for (std::size_t i = 0; i < count; ++i)
        if (!pieces[i] && i < cells.size() && cells[i] && !cells[i]->getIsNull()) return true;
    return false;
}

void CookMoveLogic::fillVacancies() {
    // Every pass below acts on empty playable cells alone: a full board only turns the side order.
    if (!hasVacancy()) {
        // The order turns even when there is nothing to fill, so it depends on the number of
        // passes, not on the number of moves.
        m_leftToRight = m_leftToRight == 1 ? 0 : 1;
        return;
    }
    fillVacanciesExisting();
    if (m_leftToRight == 1) {
        for (int col = 0; col < m_columns; ++col) fillVacanciesByCol(col);
    } else {
        for (int col = m_columns - 1; col >= 0; --col) fillVacanciesByCol(col);
    }
    m_leftToRight = m_leftToRight == 1 ? 0 : 1;
    checkNearby();
}

// --- moves ---

void CookMoveLogic::movePiece(CookGameObj* piece, int row, int col, bool slide) {
    // The grid changes at once, so that later walks in this frame see the piece where it goes.
    if (m_board->getObj(piece->getRow(), piece->getCol()) == piece)
        m_board->setObj(piece->getRow(), piece->getCol(), nullptr);
    // The old position is cleared only if it still holds this piece, so a piece that has since
    // taken it is not wiped out. For a new piece, old and new position are the same and it is
    // simply entered again.
    m_board->setObj(row, col, piece);
    piece->setRow(row);
    piece->setCol(col);
    const engine::Vec2 to = m_board->positionOfItem(row, col);
    // Timed from where the piece is on screen, not from its old row, so a new piece above the
    // board gets its full drop. Only height counts: a slide of one row lasts as long as a straight
    // fall of one.
    const float t = fallDuration(piece->getPositionY(), to.y);
    engine::Action* move = engine::MoveTo::create(t, to);
    move->setTag(kMoveTag);
    piece->runAction(move);
    piece->MoveDownAnimation();
    // The landing is an action of its own: the piece may start a new move before it lands.
    piece->runAction(engine::Sequence::create({engine::DelayTime::create(t + kLandingDelay),
                                               engine::CallFuncN::create([this, slide](engine::Node* node) {
                                                   CookGameObj* landed = static_cast<CookGameObj*>(node);
                                                   if (slide)
                                                       moveEnd1(landed);
                                                   else
                                                       moveEnd(landed);
                                               })}));
}

void CookMoveLogic::moveEnd(CookGameObj* piece) {
    CookSoundController::shareSoundController()->effectSound("drop1");
    piece->MoveDownEndAnimation();
}

void CookMoveLogic::moveEnd1(CookGameObj* piece) {
    CookSoundController::shareSoundController()->effectSound("xiediao");
    piece->MoveDownEndAnimation();
}

// --- straight falls and new pieces ---

void CookMoveLogic::fillVacanciesExistingByCol(int col) {
    // Working from the bottom up keeps the order of the column: the lowest piece takes the lowest
    // gap, and the position it leaves is free when the next r is examined.
    for (int r = m_rows - 1; r >= 0; --r) {
        if (isNullGrid(r, col) || objAt(r, col)) continue;
        int gaps = 0;
        for (int k = r; k >= 0; --k) {
            // A veto on the way ends the search, as nothing above can pass it. The target itself
            // may have an overlay that only lets pieces in.
            if (!isCanMoveDown(k, col) && !(k == r && admitsFromAbove(k, col))) break;
            CookGameObj* piece = objAt(k, col);
            // A piece under way is not redirected, and those above it must not overtake it.
            if (isMove(piece)) break;
            if (!piece) {
                ++gaps;
                continue;
            }
            piece->setScale(piece->getScaleFactor());
            // Everything between k and r is empty, so k + gaps equals r. With rows 5, 4 and 3
            // empty and a piece in row 2, gaps is 3 and the piece goes to row 5.
            movePiece(piece, k + gaps, col, false);
            break;
        }
    }
}

void CookMoveLogic::fillVacanciesExisting() {
    // All existing pieces must fall before any are created, or new pieces would take gaps that
    // belong to the ones above.
    for (int col = 0; col < m_columns; ++col) fillVacanciesExistingByCol(col);
    for (int col = 0; col < m_columns; ++col) {
        int offset = 0;
        for (int r = m_rows - 1; r >= 0; --r) {
            if (isNullGrid(r, col) || objAt(r, col)) continue;
            bool open = true;
            for (int k = r; k >= 0; --k) {
                if (!isCanMoveDown(k, col) && !(k == r && admitsFromAbove(k, col))) {
                    // The positions counted so far lie under a blocker and get no piece from the
                    // top, so the stack of new pieces starts afresh above it.
                    offset = 0;
                    open = false;
                    break;
                }
                if (objAt(k, col)) {
                    open = false;  // that piece will fall into this position
                    break;
                }
                // Counted once per target, bottom up. With rows 0 to 2 empty, row 2 gets offset 1,
                // row 1 gets 2 and row 0 gets 3: each new piece falls three cells, so they come
                // down together, one cell apart.
                if (k == r) ++offset;
            }
            if (open) createAndDropObjByPoint(offset, 0, col, r, col);
        }
    }
}

void CookMoveLogic::createAndDropObjByPoint(int offset, int startRow, int startCol, int row, int col) {
    CookGameObj* piece = CookGameObj::create(row, col, CookGameObj::kRandomCode, true);
    piece->SetMapLayer(m_board);
    engine::Vec2 start = m_board->positionOfItem(startRow, startCol);
    start.y += static_cast<float>(offset) * m_board->getCellSize();
    // Must precede movePiece, which takes the length of the fall from the current position.
    piece->setPosition(start);
    m_board->addChild(piece, CookMapLayer::kZPiece);
    m_board->setObj(row, col, piece);
    movePiece(piece, row, col, false);
}

// --- diagonal pass ---

void CookMoveLogic::fillVacanciesByCol(int col) {
    for (int r = m_rows - 1; r >= 0; --r) {
        if (!(isCanMoveDown(r, col) || admitsFromAbove(r, col)) || isNullGrid(r, col) || objAt(r, col))
            continue;
        // The draw only decides which side is asked first. If that side fills the position, the
        // second call finds it occupied and returns; if not, the other side gets its chance.
        if (draw1000() < 500) {
            moveDownL(r, col);
            moveDownR(r, col);
        } else {
            moveDownR(r, col);
            moveDownL(r, col);
        }
    }
}

bool CookMoveLogic::slideFrom(int fromRow, int fromCol, int row, int col) {
    CookGameObj* piece = objAt(fromRow, fromCol);
    // Tests only the source; callers have already made sure that the target is a playable, empty
    // position.
    if (!piece || !isCanMoveDown(fromRow, fromCol) || isMove(piece)) return false;
    movePiece(piece, row, col, true);
    return true;
}

void CookMoveLogic::moveDownL(int row, int col) {
    if (row <= 0 || col <= 0 || isNullGrid(row, col) || objAt(row, col)) return;
    // If the position above lets pieces down, this one is left to straight falls, except where an
    // overlay above admits pieces without being marked as falling.
    if (isCanMoveDown(row - 1, col) && !admitsFromAbove(row - 1, col)) return;
    // Closes the gap in the column that gave the piece. A position left empty at its top gets a
    // new piece in a later pass, as creation is already over in this one.
    if (slideFrom(row - 1, col - 1, row, col)) fillVacanciesExistingByCol(col - 1);
}

void CookMoveLogic::moveDownR(int row, int col) {
    if (row <= 0 || col + 1 >= m_columns || isNullGrid(row, col) || objAt(row, col)) return;
    if (isCanMoveDown(row - 1, col) && !admitsFromAbove(row - 1, col)) return;
    if (slideFrom(row - 1, col + 1, row, col)) fillVacanciesExistingByCol(col + 1);
}

// --- supply below a blocker ---

void CookMoveLogic::checkNearby() {
    for (int c = m_columns - 1; c >= 0; --c) {
        bool columnDone = false;
        for (int r = m_rows - 1; r >= 0 && !columnDone; --r) {
            CookGameSubjoin* here = overlayAt(r, c);
            // A position counts as needy when it is an empty playable cell or lies under an
            // overlay that does not fall.
            const bool needs =
                (empty(r, c) && !isNullGrid(r, c)) || (here && !isYes(here->getKind().canFall));
            if (!needs) continue;
            for (int k = r; k >= 0; --k) {
                CookGameObj* piece = objAt(k, c);
                CookGameSubjoin* overlay = overlayAt(k, c);
                const bool overlayHolds = overlay && !isYes(overlay->getKind().canFall);
                if (piece && isYes(piece->getKind().canFall) && !overlayHolds) {
                    columnDone = true;  // straight falls supply this column
                    break;
                }
                if (piece || isNullGrid(k, c) || overlayHolds) {
                    // With a blocker in row 2 and rows 3 to 5 empty, the walk from row 5 stops at
                    // k = 2 and the supply starts at row 3. Holes count as blockers here too. One
                    // supply attempt per column and pass is enough.
                    if (k < r) {
                        fillVacanciesByNearby(k + 1, c);
                        columnDone = true;
                    }
                    break;  // k == r: the position blocks itself; try the next one up
                }
            }
        }
    }
}

bool CookMoveLogic::canSupplyDiagonally(int row, int col) const {
    CookGameObj* piece = objAt(row, col);
    // Stricter than isCanMoveDown about the piece: its kind must say "Y", and it must not be in
    // the middle of a removal.
    if (!piece || isMove(piece) || piece->getIsRemoveing() || !isYes(piece->getKind().canFall)) return false;
    CookGameSubjoin* overlay = overlayAt(row, col);
    return !overlay || !isNo(overlay->getKind().canFall);
}

void CookMoveLogic::fillVacanciesByNearby(int row, int col) {
    int s = -1;
    // Looks for the highest row that a piece can enter from the row above in a neighbouring
    // column. It starts at 1 at the earliest, because row 0 has nothing above it.
    for (int r = std::max(row, 1); r < m_rows && s < 0; ++r)
        if ((col > 0 && canSupplyDiagonally(r - 1, col - 1)) ||
            (col + 1 < m_columns && canSupplyDiagonally(r - 1, col + 1)))
            s = r;
    if (s < 0) return;
    for (int r = s; r < m_rows; ++r) {
        // Anything still moving from the entry row down postpones the supply, so pieces enter one
        // after another.
        CookGameObj* piece = objAt(r, col);
        if (piece && (isMove(piece) || piece->getIsMoveing())) return;  // a later frame tries again
    }
    if (draw1000() < 500) {
        moveDownL2(s, col);
        moveDownR2(s, col);
    } else {
        moveDownR2(s, col);
        moveDownL2(s, col);
    }
}

void CookMoveLogic::moveDownL2(int row, int col) {
    if (row <= 0 || col <= 0 || isNullGrid(row, col) || objAt(row, col)) return;
    // Unlike moveDownL there is no test of the position above: checkNearby has already found this
    // stretch cut off by a blocker, so an empty position above brings no supply.
    if (!slideFrom(row - 1, col - 1, row, col)) return;
    fillVacanciesExistingByCol(col - 1);
    // Lets resting pieces in the receiving column drop too. The piece that slid in has its own
    // move running and falls further only in a later pass.
    fillVacanciesExistingByCol(col);
}

void CookMoveLogic::moveDownR2(int row, int col) {
    if (row <= 0 || col + 1 >= m_columns || isNullGrid(row, col) || objAt(row, col)) return;
    // Mirrors moveDownL2. A failed slide changes nothing, so the caller can try the other side
    // afterwards.
    if (!slideFrom(row - 1, col + 1, row, col)) return;
    fillVacanciesExistingByCol(col + 1);
    fillVacanciesExistingByCol(col);
}
