#pragma once

#include <string>
#include <vector>

#include "Classes/board/CookActionTags.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookRemoveLogic.h"

// The swap mode, the play mode of every level. The player drags a piece onto an orthogonal
// neighbour; the exchange stands when it lines up three of a colour or brings two specials together
// (then they combine), otherwise it is undone. In every frame in which nothing moves and no cell or
// overlay is being taken off, the board is scanned for chains: each chain is marked for removal and
// may leave a special behind; gravity refills, and the next quiet frame scans again until a scan
// finds nothing. A quiet board without a move is reshuffled; an idle player is shown a move.
//
// Runs and chains are built in scratch lists owned by the mode, so a quiet frame allocates nothing.
class CookMoveMode : public CookRemoveLogic {
public:
    static constexpr int kMoveTag = CookActionTags::kMove;
    static constexpr int kComboTag = 600;
    static constexpr int kTipsPulseTag = CookActionTags::kBusy;
    // Seconds of a swap move (each way for a swap-back).
    static constexpr float kSwapTime = 0.2f;
    // Seconds between hints while the player does nothing.
    static constexpr float kTipsInterval = 5.0f;
    // A stuck board is rearranged at most this often in one shuffle before the board is helped.
    static constexpr int kMaxArrangements = 200;

    static CookMoveMode* create(CookMapLayer* board);
    bool Init(CookMapLayer* board);

    // --- the gesture ---
    bool TouchBegan(engine::Touch* touch, engine::Event* event) override;
    void TouchMoved(engine::Touch* touch, engine::Event* event) override;
    void TouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- the swap ---
    // Tries the exchange of the first and the second piece.
    void swapObj();
    // Starts the combination of two pieces that have just been exchanged, if they make one.
    bool swapSkill(CookGameObj* first, CookGameObj* second);
    // The combination's effect, 0.2 s after the exchange: `moved` stands where `neighbour` stood.
    void swapSkillEnd(CookGameObj* moved, CookGameObj* neighbour);

    // --- runs and chains ---
    void getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;
    void getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;
    // The vertical run of the piece (when it has 3 or more) with the horizontal run of the first of
    // its pieces that has one of 3 or more; `cross` is that piece. L, T and plus shapes.
    void getColAndRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list, CookGameObj*& cross);
    // One scan of the quiet board.
    void CheckAndRemoveChain();
    // Decides the special a chain leaves and requests it.
    void CreateSkill(const std::vector<CookGameObj*>& chain, const std::vector<CookGameObj*>& horizontal,
                     const std::vector<CookGameObj*>& vertical);
    // Marks a chain of a merge kind; its piece at the swapped position merges.
    void DisposeFunction(CookGameObj* piece, const std::vector<CookGameObj*>& chain);
    void markRemove(CookGameObj* piece, int n);
    void FoldObj(std::vector<CookGameObj*>& list, CookGameObj* piece);
    // Hands every marked piece that is not IgnoreCheck, IsRemoveing or IsFold to CheckObj.
    void removeObj();

    void update(float dt) override;

    // --- stalemate, shuffle and hints ---
    // True when a move exists (always once the level is finished).
    bool CheckGameStalemate();
    // After a scan: starts the shuffle of a quiet board without a move.
    void CheckStalemate();
    void UpStalemate(engine::Node* node);
    void StalemateMove();
    void StalemateMoveEnd();
    void startTipsTimer() override;
    void closeTipsTimer() override;
    void tipsTimer(float dt);
    // Shows the first move in reading order.
    void autoTips();
    void playTipsAnim(const std::vector<CookGameObj*>& pieces);
    // The pieces the hint would show now (empty when there is no move).
    const std::vector<CookGameObj*>& findTips();

    bool getRecheck() const { return m_recheck; }
    void setRecheck(bool recheck) { m_recheck = recheck; }
    bool getIsInputAllowed() const { return m_inputAllowed; }
    bool getIsTouchDown() const { return m_touchDown; }
    // Rearrangements tried by the last shuffle.
    int getArrangementsTried() const { return m_arrangementsTried; }
    // Set when no rearrangement could give a stuck board a move (or it has nothing to shuffle): it is
    // left as it is until its grid changes.
    bool getIsStuckForGood() const { return m_stuckForGood; }
    // Seconds the board has gone on without coming to rest for the player (cascades, falls, a
    // shuffle).
    float getSecondsWithoutInput() const { return m_secondsWithoutInput; }

protected:
    CookMoveMode() = default;

private:
    // A piece is moving (a running move, or falling).
    bool isBoardBusy() const;
    // A cell layer or an overlay is being taken off.
    bool isLayerRemoving() const;
    // A piece is moving, being removed or marked.
    bool isBoardUnsettled() const;
    // The piece at (row, col), null off the board; the grid's own entries, without a call.
    CookGameObj* pieceAt(int row, int col) const {
        if (row < 0 || col < 0 || row >= m_rows || col >= m_columns || !m_board) return nullptr;
        const std::vector<CookGameObj*>& grid = m_board->getObjMatrix();
        const std::size_t index = static_cast<std::size_t>(col + row * m_columns);
        return index < grid.size() ? grid[index] : nullptr;
    }
    // What isCanMove and isCanRemove say, for a present piece (false for none).
    bool movable(CookGameObj* piece) const;
    static bool removable(CookGameObj* piece);
    // Some row or column holds three pieces of one colour side by side (removing flags aside): only
    // then can a scan find a chain.
    bool mayHoldChain() const;
    bool walkForChain() const;
    // Appends the run from `piece` one way: (dRow, dCol) steps until the colour changes.
    void walkRun(CookGameObj* piece, int dRow, int dCol, std::vector<CookGameObj*>& list) const;
    // The longest of the chain and the combined runs of its pieces (earlier ones win ties), in m_best.
    void longestCombined(const std::vector<CookGameObj*>& chain);
    // Exchanges two pieces in the grid and in their row and column values.
    void exchange(CookGameObj* a, CookGameObj* b);
    void moveTo(CookGameObj* piece, int row, int col);
    // Row effects on rows r - 1, r + 1 (where on the board) and r; column effects likewise.
    void threeRows(int row, int col);
    void threeColumns(int row, int col);
    // The move search (hint = false) or the hint's search, which also fills m_tips.
    bool searchMove(bool hint);
    bool specialCheck(int row, int col, bool hint);
    bool lineChecks(int row, int col, bool hint);
    // Shuffle-eligible: present, movable and removable.
    bool isShuffleEligible(CookGameObj* piece) const;
    // One random arrangement of the eligible pieces over their own positions.
    void arrange();
    // No arrangement had a move: puts a colour ball where it makes one, if any place allows.
    bool rescueStuckBoard();
    // Remembers the grid of a board that no shuffle can help, so that it is not tried again unchanged.
    void rememberStuck();
    // The grid has changed since the board was found stuck for good.
    bool boardChangedSinceStuck() const;

    std::vector<CookGameObj*> m_pool;
    bool m_inputAllowed = false;
    bool m_recheck = true;
    bool m_touchDown = false;
    int m_arrangementsTried = 0;
    bool m_stuckForGood = false;
    float m_secondsWithoutInput = 0;
    // mayHoldChain's answer for the grid version it was worked out on.
    mutable unsigned long long m_mayHoldVersion = ~0ull;
    mutable bool m_mayHold = false;
    std::vector<CookGameObj*> m_stuckGrid;

    // Scratch lists (capacity reserved once).
    std::vector<CookGameObj*> m_scanH, m_scanV;  // the runs at the scanned position
    std::vector<CookGameObj*> m_walkH, m_walkV;  // inside getColAndRowChain
    std::vector<CookGameObj*> m_combined;        // a combined run being built
    std::vector<CookGameObj*> m_best;            // the longest list so far
    std::vector<CookGameObj*> m_runA, m_runB;    // the runs of a crossing piece or a target
    std::vector<CookGameObj*> m_tips;            // the pieces of the hint
};
