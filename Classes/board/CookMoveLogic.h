#pragma once

#include "engine/scene/Node.h"

class CookMapLayer;

// Gravity and refill of the board. So far only its place in the board's frame exists: the board
// creates it and calls CheckMove every frame that no reshuffle runs; falls and new pieces come with
// the rest of it.
class CookMoveLogic : public engine::Node {
public:
    static CookMoveLogic* create(CookMapLayer* board);
    bool Init(CookMapLayer* board);

    // The per-frame entry: settles the board when nothing is being removed.
    void CheckMove();

    CookMapLayer* getBoard() const { return m_board; }
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }

protected:
    CookMoveLogic() = default;

private:
    CookMapLayer* m_board = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    bool m_recheck = false;
    int m_leftToRight = 1;
};
