#pragma once

#include <vector>

#include "Classes/board/CookRemoveLogic.h"

// The swap mode: the play mode of every level. So far it finds runs of equal pieces (what the
// board's chain-free start needs) and runs the frame loop that removal effects need: in quiet frames
// fresh specials take part again, and every frame marked pieces are handed to their removal. The
// gesture, the swap, finding chains and the hint timer come with the rest of the mode.
class CookMoveMode : public CookRemoveLogic {
public:
    static CookMoveMode* create(CookMapLayer* board);
    bool Init(CookMapLayer* board);

    void getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;
    void getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;

    void update(float dt) override;
    // One scan of the quiet board.
    void CheckAndRemoveChain();
    // Hands every marked piece that is not IgnoreCheck, IsRemoveing or IsFold to CheckObj.
    void removeObj();

    bool getRecheck() const { return m_recheck; }
    void setRecheck(bool recheck) { m_recheck = recheck; }
    bool getIsInputAllowed() const { return m_inputAllowed; }
    bool getIsTouchDown() const { return m_touchDown; }

protected:
    CookMoveMode() = default;

private:
    // A piece is moving (a running move, or falling).
    bool isBoardBusy() const;
    // A cell layer or an overlay is being taken off.
    bool isLayerRemoving() const;
    // Appends the run from `piece` one way: (dRow, dCol) steps until the colour changes.
    void walkRun(CookGameObj* piece, int dRow, int dCol, std::vector<CookGameObj*>& list) const;

    std::vector<CookGameObj*> m_pool;
    bool m_inputAllowed = false;
    bool m_recheck = true;
    bool m_touchDown = false;
};
