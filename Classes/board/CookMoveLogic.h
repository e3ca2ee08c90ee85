#pragma once

#include "Classes/board/CookActionTags.h"
#include "engine/scene/Node.h"

class CookGameObj;
class CookGameSubjoin;
class CookMapLayer;

// Gravity and refill of the board. Every frame that no reshuffle runs, the board calls CheckMove;
// when nothing is being removed it lets pieces fall straight down, drops new pieces into columns
// that are open to the top, and lets pieces slide diagonally into cells that straight falls cannot
// reach (below a blocker). Every move updates the piece grid at once and runs as a timed move tagged
// 100, whose duration grows with the distance; the swap mode waits for the moves to end before it
// looks for chains again.
class CookMoveLogic : public engine::Node {
public:
    static constexpr int kMoveTag = CookActionTags::kMove;
    // Used when the configuration has no usable "speed" (missing, not a number, 0 or less).
    static constexpr int kDefaultSpeed = 7;
    // Falls take speed / 4 of the visible height's time per height fallen: beyond this a fall of
    // one cell takes about half a second, and a cascade stalls the game.
    static constexpr int kMaxSpeed = 30;

    static CookMoveLogic* create(CookMapLayer* board);
    bool Init(CookMapLayer* board);

    // The per-frame entry: settles the board when nothing is being removed.
    void CheckMove();
    // One settling pass: straight falls and new pieces, the diagonal pass, the supply below blockers.
    void fillVacancies();

    // --- straight falls and new pieces ---
    void fillVacanciesExistingByCol(int col);
    void fillVacanciesExisting();
    // A new random piece for (row, col), starting `offset` cells above (startRow, startCol).
    void createAndDropObjByPoint(int offset, int startRow, int startCol, int row, int col);

    // --- diagonal slides into cells whose straight supply is blocked ---
    void fillVacanciesByCol(int col);
    void moveDownL(int row, int col);
    void moveDownR(int row, int col);

    // --- diagonal supply of the area below a blocker ---
    void checkNearby();
    void fillVacanciesByNearby(int row, int col);
    void moveDownL2(int row, int col);
    void moveDownR2(int row, int col);

    // --- tests ---
    // A hole (no piece is ever put there); true off the board.
    bool isNullGrid(int row, int col) const;
    // Pieces may pass through or leave the position downwards; false off the board.
    bool isCanMoveDown(int row, int col) const;
    // Its overlay lets pieces fall in although they cannot fall out.
    bool admitsFromAbove(int row, int col) const;
    // The piece runs a move (false for null).
    bool isMove(CookGameObj* piece) const;

    // --- landings ---
    void moveEnd(CookGameObj* piece);   // straight fall or new piece
    void moveEnd1(CookGameObj* piece);  // diagonal slide

    // Seconds for a fall from height y0 to height y1 (screen points, y upwards).
    float fallDuration(float y0, float y1) const;

    CookMapLayer* getBoard() const { return m_board; }
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    // 1 when the next diagonal pass goes left to right, 0 right to left.
    int getLeftToRight() const { return m_leftToRight; }
    float getSpeedFactor() const { return m_speedFactor; }

protected:
    CookMoveLogic() = default;

private:
    // Something is being removed: a piece (marked or under way), a cell layer or an overlay.
    bool isRemoving() const;
    // Moves the piece to (row, col): grid at once, then a timed move and the landing after it.
    void movePiece(CookGameObj* piece, int row, int col, bool slide);
    // A diagonal slide from (fromRow, fromCol) into the empty (row, col), if the piece there may go.
    bool slideFrom(int fromRow, int fromCol, int row, int col);
    // The piece at (row, col) can be handed down diagonally below a blocker.
    bool canSupplyDiagonally(int row, int col) const;
    bool empty(int row, int col) const;
    // Some playable cell holds no piece.
    bool hasVacancy() const;
    // The grids' index of (row, col), -1 off the board; the entries are read without a call.
    int indexAt(int row, int col) const;
    CookGameObj* objAt(int row, int col) const;
    CookGameSubjoin* overlayAt(int row, int col) const;
    void readSpeed();

    CookMapLayer* m_board = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    bool m_recheck = false;
    int m_leftToRight = 1;
    float m_speedFactor = 4.0f / kDefaultSpeed;
};
