#include "Classes/board/CookMoveLogic.h"

#include "Classes/board/CookMapLayer.h"

CookMoveLogic* CookMoveLogic::create(CookMapLayer* board) {
    CookMoveLogic* logic = new CookMoveLogic;
    logic->Init(board);
    return engine::autoreleased(logic);
}

bool CookMoveLogic::Init(CookMapLayer* board) {
    m_board = board;
    m_columns = board ? board->getWidth() : 0;
    m_rows = board ? board->getHeight() : 0;
    m_leftToRight = 1;
    return true;
}

void CookMoveLogic::CheckMove() {
    // Falls and new pieces are not part of the board yet: empty cells stay empty.
}
