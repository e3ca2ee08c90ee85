#pragma once

#include <vector>

#include "Classes/board/CookRemoveLogic.h"

// The swap mode: the play mode of every level. So far it finds runs of equal pieces (what the
// board's chain-free start needs) and hands marked pieces to their removal; the gesture, the swap,
// the chain scan and the hint timer come with the rest of the mode.
class CookMoveMode : public CookRemoveLogic {
public:
    static CookMoveMode* create(CookMapLayer* board);
    bool Init(CookMapLayer* board);

    void getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;
    void getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list) override;

    // Hands every marked piece that is not IgnoreCheck, IsRemoveing or IsFold to CheckObj.
    void removeObj();

    bool getRecheck() const { return m_recheck; }
    void setRecheck(bool recheck) { m_recheck = recheck; }
    bool getIsInputAllowed() const { return m_inputAllowed; }
    bool getIsTouchDown() const { return m_touchDown; }

protected:
    CookMoveMode() = default;

private:
    // Appends the run from `piece` one way: (dRow, dCol) steps until the colour changes.
    void walkRun(CookGameObj* piece, int dRow, int dCol, std::vector<CookGameObj*>& list) const;

    std::vector<CookGameObj*> m_pool;
    bool m_inputAllowed = false;
    bool m_recheck = true;
    bool m_touchDown = false;
};
