/*
 * Compares the board's grids of cells, pieces and overlays with what the objects say about
 * themselves, and returns one text line for each mismatch. The grid sizes are checked first, since
 * the walk over rows and columns depends on them. At each position the entry is then checked
 * against the object's own row, column and parent, while a map of the pieces met so far exposes
 * one that stands in two places. The board is only read.
 */
#include "Classes/board/CookBoardCheck.h"

#include <cstdio>
#include <map>

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"

namespace {

std::string at(int row, int col) {
    char text[48];
    // Two ints of at most 11 characters each, the words and the terminator need 32 bytes, so the
    // text is never cut.
    std::snprintf(text, sizeof text, "row %d col %d", row, col);
    return text;
}

}  // namespace

std::vector<std::string> CookBoardCheck::problems(const CookMapLayer& board) {
    std::vector<std::string> found;
    const int cells = board.getWidth() * board.getHeight();
    if (static_cast<int>(board.getGridMatrix().size()) != cells ||
        static_cast<int>(board.getObjMatrix().size()) != cells ||
        static_cast<int>(board.getSubjoinMatrix().size()) != cells) {
        found.push_back("the grids do not hold width x height entries");
        // With a wrong size, a row and column no longer lead to a dependable entry, so the walk is
        // not started.
        return found;
    }
    std::map<const CookGameObj*, std::string> seen;
    for (int row = 0; row < board.getHeight(); ++row)
        for (int col = 0; col < board.getWidth(); ++col) {
            const std::string where = at(row, col);
            CookGrid* cell = board.getGrid(row, col);
            CookGameObj* piece = board.getObj(row, col);
            CookGameSubjoin* overlay = board.getSubjoin(row, col);
            // A missing cell counts as a hole too, so a piece there gives two lines: no cell, and
            // a piece on a hole.
            const bool hole = !cell || cell->getIsNull();
            if (!cell)
                found.push_back(where + ": no cell");
            else if (cell->getParent() != &board)
                found.push_back(where + ": the cell is not on the board");
            if (piece) {
                if (piece->getRow() != row || piece->getCol() != col)
                    found.push_back(where + ": the piece says " + at(piece->getRow(), piece->getCol()));
                // emplace leaves an existing entry alone, so the map keeps the first position. A
                // piece entered at row 0 col 0 and row 0 col 1 is reported at the second, naming
                // the first.
                if (auto [it, fresh] = seen.emplace(piece, where); !fresh)
                    found.push_back(where + ": the piece also stands at " + it->second);
                if (piece->getParent() != &board) found.push_back(where + ": the piece is not on the board");
                // A piece being removed shows its removal effect in place of its body.
                if (const MyArmature* body = piece->getBody();
                    body && (body->getParent() != piece || (!body->isVisible() && !piece->getIsRemoveing())))
                    found.push_back(where + ": the piece does not show its body");
                if (hole) found.push_back(where + ": a piece on a hole");
            }
            if (overlay) {
                if (overlay->getRow() != row || overlay->getCol() != col)
                    found.push_back(where + ": the overlay says " + at(overlay->getRow(), overlay->getCol()));
                if (overlay->getParent() != &board)
                    found.push_back(where + ": the overlay is not on the board");
                if (hole) found.push_back(where + ": an overlay on a hole");
            }
        }
    return found;
}
