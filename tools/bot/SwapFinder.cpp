#include "tools/bot/SwapFinder.h"

#include <algorithm>
#include <utility>

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookRemoveLogic.h"
#include "Classes/data/CookGridData.h"

namespace {

using Position = std::pair<int, int>;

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
    void run(int row, int col, int dRow, int dCol, std::vector<Position>& out) const {
        out.clear();
        CookGameObj* piece = at(row, col);
        if (!piece) return;
        out.emplace_back(row, col);
        if (piece->getIgnoreCheck() || piece->getKind().canRemove != "Y") return;
        for (int sign : {-1, 1}) {
            for (int r = row + sign * dRow, c = col + sign * dCol; board.isInside(r, c);
                 r += sign * dRow, c += sign * dCol) {
                CookGameObj* next = at(r, c);
                if (!next || next->getIsRemoveing() || next->getKind().color != piece->getKind().color) break;
                out.emplace_back(r, c);
            }
        }
    }
};

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A layer of this cell kind taken off brings a wanted cell kind nearer: it is one, or its layers
// come down to one.
bool cellWanted(const SwapFinder::Wanted& wanted, std::string key) {
    const CookGridData* cells = CookGridData::SharedGridData();
    for (int layer = 0; layer < 8 && !key.empty() && key != "N"; ++layer) {
        if (contains(wanted.cells, key)) return true;
        const Grid kind = cells->GetGridByKey(key);
        if (kind.key != key || kind.canRemove != "Y") return false;
        key = kind.removeTo;
    }
    return false;
}

// What removing the pieces at `removed` (the lines of a swap, or what its blasts reach) does for
// the objectives: wanted pieces taken (an overlay that takes the hit shields its piece), wanted cell
// layers their removal takes off, wanted pieces that break beside a line.
int objectiveSteps(const SwappedView& view, const SwapFinder::Wanted& wanted,
                   const std::vector<Position>& removed, bool blast) {
    if (wanted.empty()) return 0;
    int steps = 0;
    std::vector<Position> broken;
    for (const auto& [row, col] : removed) {
        CookGameObj* piece = view.at(row, col);
        if (!piece) continue;
        const OBJ& kind = piece->getKind();
        if (blast && kind.hitByEffects != "Y") continue;
        CookGameSubjoin* overlay = view.board.getSubjoin(row, col);
        const bool shielded =
            overlay && overlay->getKind().canRemove == "Y" && overlay->getKind().removePiece != "Y";
        if (!shielded && contains(wanted.pieces, kind.key)) ++steps;
        if (!shielded && kind.disposeMode == "2" && contains(wanted.pieces, kind.mergeTo)) ++steps;
        CookGrid* cell = view.board.getGrid(row, col);
        if (!shielded && cell && kind.hitsCell == "Y" && cell->getKind().canRemove == "Y" &&
            (cell->getKind().removeBy == "ALL" || cell->getKind().removeBy == kind.key) &&
            cellWanted(wanted, cell->getKind().key))
            ++steps;
        if (kind.affectsNeighbours != "Y" || (blast && kind.affectsNeighboursOnBlast != "Y")) continue;
        for (const auto& [dRow, dCol] : {Position{-1, 0}, Position{1, 0}, Position{0, -1}, Position{0, 1}}) {
            const Position next{row + dRow, col + dCol};
            CookGameObj* neighbour = view.at(next.first, next.second);
            if (!neighbour || neighbour->getKind().neighbourEffect != "2" ||
                !contains(wanted.pieces, neighbour->getKind().key) ||
                std::find(removed.begin(), removed.end(), next) != removed.end() ||
                std::find(broken.begin(), broken.end(), next) != broken.end())
                continue;
            broken.push_back(next);
            ++steps;
        }
    }
    return steps;
}

// The positions a special at (row, col) reaches when it goes off (its own included).
void blastArea(const CookMapLayer& board, int row, int col, SkillType skill, std::vector<Position>& out) {
    const int rows = board.getHeight(), cols = board.getWidth();
    auto add = [&](int r, int c) {
        if (board.isInside(r, c) && std::find(out.begin(), out.end(), Position{r, c}) == out.end())
            out.emplace_back(r, c);
    };
    if (skill == SkillH || skill == SkillHV)
        for (int c = 0; c < cols; ++c) add(row, c);
    if (skill == SkillV || skill == SkillHV)
        for (int r = 0; r < rows; ++r) add(r, col);
    if (skill == SkillX)
        for (int d = -std::max(rows, cols); d <= std::max(rows, cols); ++d) {
            add(row + d, col + d);
            add(row + d, col - d);
        }
    if (skill == SkillBomb)
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = col - 1; c <= col + 1; ++c) add(r, c);
}

int colourCount(const CookMapLayer& board, const CookGameObj* piece, std::vector<Position>* where = nullptr) {
    int count = 0;
    for (int row = 0; row < board.getHeight(); ++row)
        for (int col = 0; col < board.getWidth(); ++col) {
            CookGameObj* other = board.getObj(row, col);
            if (!other || other->getKind().color != piece->getKind().color) continue;
            ++count;
            if (where) where->emplace_back(row, col);
        }
    return count;
}

}  // namespace

SwapFinder::Wanted SwapFinder::Wanted::from(const std::vector<ObjectiveState::Objective>& objectives) {
    Wanted wanted;
    for (const ObjectiveState::Objective& objective : objectives) {
        if (objective.remaining() <= 0) continue;
        if (objective.kind == ObjectiveState::Kind::Piece) wanted.pieces.push_back(objective.key);
        if (objective.kind == ObjectiveState::Kind::Cell) wanted.cells.push_back(objective.key);
    }
    return wanted;
}

bool SwapFinder::evaluate(const CookMapLayer& board, int row, int col, int row2, int col2, Swap& out,
                          const Wanted& wanted) {
    CookGameObj* first = board.getObj(row, col);
    CookGameObj* second = board.getObj(row2, col2);
    CookRemoveLogic* logic = board.getRemoveLogic();
    if (!first || !second || !logic) return false;
    if (!logic->isCanMove(first) || !logic->isCanMove(second)) return false;
    if (!first->getIsEnabeled() || !second->getIsEnabeled()) return false;
    out = Swap{row, col, row2, col2, 0, Special::None, 0};
    const SwappedView view{board, row, col, row2, col2};

    // Two specials, or a colour ball and a plain removable piece, combine.
    const SkillType a = first->getObjSkillType();
    const SkillType b = second->getObjSkillType();
    if (a != SkillNone && b != SkillNone) {
        out.special = Special::SpecialCombination;
        out.cleared = board.getWidth() + board.getHeight();
        if (!wanted.empty()) {
            // At least what both would reach going off one after the other where they meet.
            std::vector<Position> reached;
            blastArea(board, row2, col2, a == SkillCaiqiu ? SkillHV : a, reached);
            blastArea(board, row2, col2, b == SkillCaiqiu ? SkillHV : b, reached);
            out.objective = objectiveSteps(SwappedView{board, -1, -1, -1, -1}, wanted, reached, true);
        }
        return true;
    }
    auto ballWith = [&](CookGameObj* ball, CookGameObj* other) {
        return ball->getObjSkillType() == SkillCaiqiu && other->getObjSkillType() == SkillNone &&
               other->getKind().canRemove == "Y";
    };
    if (ballWith(first, second) || ballWith(second, first)) {
        out.special = Special::BallCombination;
        std::vector<Position> reached;
        out.cleared = colourCount(board, first->getObjSkillType() == SkillCaiqiu ? second : first,
                                  wanted.empty() ? nullptr : &reached);
        out.objective = objectiveSteps(SwappedView{board, -1, -1, -1, -1}, wanted, reached, true);
        return true;
    }

    // Otherwise a line of three or more through one of the two at its new place.
    std::vector<Position> horizontal, vertical, lined;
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
    lined.erase(std::unique(lined.begin(), lined.end()), lined.end());
    out.cleared = static_cast<int>(lined.size());
    if (!wanted.empty()) {
        out.objective = objectiveSteps(view, wanted, lined, false);
        // Specials lined up go off: what they reach beyond the lines counts too.
        std::vector<Position> reached;
        for (const auto& [r, c] : lined)
            if (CookGameObj* piece = view.at(r, c); piece && piece->getObjSkillType() != SkillNone)
                blastArea(board, r, c, piece->getObjSkillType(), reached);
        std::erase_if(reached,
                      [&](const Position& p) { return std::binary_search(lined.begin(), lined.end(), p); });
        out.objective += objectiveSteps(view, wanted, reached, true);
    }
    return true;
}

std::vector<SwapFinder::Swap> SwapFinder::find(const CookMapLayer& board, const Wanted& wanted) {
    std::vector<Swap> swaps;
    Swap swap;
    for (int row = 0; row < board.getHeight(); ++row)
        for (int col = 0; col < board.getWidth(); ++col) {
            if (evaluate(board, row, col, row, col + 1, swap, wanted)) swaps.push_back(swap);
            if (evaluate(board, row, col, row + 1, col, swap, wanted)) swaps.push_back(swap);
        }
    return swaps;
}
