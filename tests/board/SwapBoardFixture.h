#pragma once

#include <set>
#include <utility>

#include "Classes/board/CookMoveLogic.h"
#include "board/BoardFixture.h"

namespace cooktest {

// A level that refills with "U" (a kind that never matches and cannot be moved), so that refills
// start no cascades of their own.
inline BoardLevel inert(BoardLevel level) {
    level.spawn = R"({"U": 1})";
    return level;
}

using Cells = std::set<std::pair<int, int>>;

// The board fixture with the player's hand: swaps made by dragging pieces, and waiting until the
// board takes input again. Its helpers are public so that tables of cases can call them.
class SwapBoardFixture : public BoardFixture {
public:
    using BoardFixture::at;
    using BoardFixture::board;

    CookMoveMode* mode() const { return static_cast<CookMoveMode*>(logic()); }
    CookMoveLogic* gravity() const { return board->getMoveLogic(); }
    engine::Vec2 centre(int row, int col) const { return board->positionOfItem(row, col); }

    // A drag from the centre of (row, col) to `to`, moving once and lifting the finger there.
    void drag(int row, int col, engine::Vec2 to) {
        runner->touchBegan(centre(row, col));
        runner->touchMoved(to);
        runner->touchEnded(to);
    }
    void swap(int row, int col, int toRow, int toCol) { drag(row, col, centre(toRow, toCol)); }

    bool moving() const {
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece && (piece->getActionByTag(CookMoveMode::kMoveTag) || piece->getIsMoveing()))
                return true;
        return false;
    }
    // Steps until the board takes input again and nothing moves or is being removed; false when that
    // does not happen within `limit` seconds.
    bool untilQuiet(double limit = 20) {
        for (double t = 0; t < limit; t += kFrame) {
            step();
            if (mode()->getIsInputAllowed() && !moving() && !busy()) return true;
        }
        return false;
    }
    // A swap that combines: its effect waits for the exchange, then every removal runs out.
    void playOut() {
        stepSeconds(CookMoveMode::kSwapTime + 0.05);
        settle(20);
    }

    // The positions whose grid entry is empty.
    Cells emptyCells() const {
        Cells cells;
        for (int r = 0; r < board->getHeight(); ++r)
            for (int c = 0; c < board->getWidth(); ++c)
                if (!at(r, c)) cells.insert({r, c});
        return cells;
    }
};

}  // namespace cooktest
