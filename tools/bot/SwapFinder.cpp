#include "tools/bot/SwapFinder.h"

#include <algorithm>

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookRemoveLogic.h"

namespace {

// The board with two positions exchanged, read only.
struct SwappedView {
    const CookMapLayer& board;
    int r1, c1, r2, c2;

    CookGameObj* at(int row, int col) const {
        if (row == r1 && col == c1) return board.getObj(r2, c2);
        if (row == r2 && col == c2) return board.getObj(r1, c1);
        return board.getObj(row, col);
    }

    // The run through (row, col) along (dRow, dCol) and back, as the swap mode counts it: a piece
    // that takes no part in matching, or that cannot be removed, is a run of one; the walk stops at
    // the board's edge, an empty position, another colour or a piece being removed.
    void run(int row, int col, int dRow, int dCol, std::vector<CookGameObj*>& out) const {
        out.clear();
        CookGameObj* piece = at(row, col);
        if (!piece) return;
        out.push_back(piece);
        if (piece->getIgnoreCheck() || piece->getKind().canRemove != "Y") return;
        for (int sign : {-1, 1}) {
            for (int r = row + sign * dRow, c = col + sign * dCol; board.isInside(r, c);
                 r += sign * dRow, c += sign * dCol) {
                CookGameObj* next = at(r, c);
                if (!next || next->getIsRemoveing() || next->getKind().color != piece->getKind().color) break;
                out.push_back(next);
            }
        }
    }
};

int colourCount(const CookMapLayer& board, const CookGameObj* piece) {
    int count = 0;
    for (CookGameObj* other : board.getObjMatrix())
        if (other && other->getKind().color == piece->getKind().color) ++count;
    return count;
}

}  // namespace

bool SwapFinder::evaluate(const CookMapLayer& board, int row, int col, int row2, int col2, Swap& out) {
    CookGameObj* first = board.getObj(row, col);
    CookGameObj* second = board.getObj(row2, col2);
    CookRemoveLogic* logic = board.getRemoveLogic();
    if (!first || !second || !logic) return false;
    if (!logic->isCanMove(first) || !logic->isCanMove(second)) return false;
    if (!first->getIsEnabeled() || !second->getIsEnabeled()) return false;
    out = Swap{row, col, row2, col2, 0, Special::None};

    // Two specials, or a colour ball and a plain removable piece, combine.
    const SkillType a = first->getObjSkillType();
    const SkillType b = second->getObjSkillType();
    if (a != SkillNone && b != SkillNone) {
        out.special = Special::SpecialCombination;
        out.cleared = board.getWidth() + board.getHeight();
        return true;
    }
    auto ballWith = [&](CookGameObj* ball, CookGameObj* other) {
        return ball->getObjSkillType() == SkillCaiqiu && other->getObjSkillType() == SkillNone &&
               other->getKind().canRemove == "Y";
    };
    if (ballWith(first, second) || ballWith(second, first)) {
        out.special = Special::BallCombination;
        out.cleared = colourCount(board, first->getObjSkillType() == SkillCaiqiu ? second : first);
        return true;
    }

    // Otherwise a line of three or more through one of the two at its new place.
    const SwappedView view{board, row, col, row2, col2};
    std::vector<CookGameObj*> horizontal, vertical, lined;
    bool stands = false;
    for (int k = 0; k < 2; ++k) {
        const int r = k == 0 ? row : row2;
        const int c = k == 0 ? col : col2;
        view.run(r, c, 0, 1, horizontal);
        view.run(r, c, 1, 0, vertical);
        const int h = static_cast<int>(horizontal.size());
        const int v = static_cast<int>(vertical.size());
        if (h >= 3) lined.insert(lined.end(), horizontal.begin(), horizontal.end());
        if (v >= 3) lined.insert(lined.end(), vertical.begin(), vertical.end());
        if (h < 3 && v < 3) continue;
        stands = true;
        Special made = Special::None;
        if (h >= 5 || v >= 5)
            made = Special::ColourBall;
        else if (h >= 3 && v >= 3)
            made = Special::Diagonal;
        else if (h == 4 || v == 4)
            made = Special::Line;
        out.special = std::max(out.special, made);
    }
    if (!stands) return false;
    std::sort(lined.begin(), lined.end());
    out.cleared = static_cast<int>(std::unique(lined.begin(), lined.end()) - lined.begin());
    return true;
}

std::vector<SwapFinder::Swap> SwapFinder::find(const CookMapLayer& board) {
    std::vector<Swap> swaps;
    Swap swap;
    for (int row = 0; row < board.getHeight(); ++row)
        for (int col = 0; col < board.getWidth(); ++col) {
            if (evaluate(board, row, col, row, col + 1, swap)) swaps.push_back(swap);
            if (evaluate(board, row, col, row + 1, col, swap)) swaps.push_back(swap);
        }
    return swaps;
}
