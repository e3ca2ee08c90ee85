#pragma once

#include <string>
#include <vector>

#include "Classes/board/CookGameObj.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
class Event;
class Touch;
}  // namespace engine

class CookMapLayer;

// Which play mode the board runs; the board always asks for the swap mode.
enum RemoveType { RemoveNone = 1, RemoveSwap = 2 };

// The rule engine of the board and the base of the play modes: the removal step every removed piece
// passes through, the effect of each special, the neighbour and cell effects, and the pick of the
// piece under a touch. Nothing here deletes a piece: pieces are marked (IsNeedRemove, collected by
// the play mode) or handed to CheckObj, which starts their delayed removal.
class CookRemoveLogic : public engine::Node {
public:
    // Effect armatures go here, above the pieces, unless an effect says otherwise.
    static constexpr int kZEffect = 30000;
    static constexpr int kZFlight = 1200000;
    // The burst of a colour-ball flight on the piece it reached.
    static constexpr int kZBurst = 100;
    // Points written on pieces.
    static constexpr int kScoreLine = 25;      // row, column, cross, diagonal centre
    static constexpr int kScoreDiagonal = 15;  // the diagonals of a diagonal effect
    static constexpr int kScoreArea = 35;      // square area (and a piece's bomb action)
    static constexpr int kScoreColour = 55;    // colour-ball targets, two colour balls
    // Flight speed of the colour-ball trails, in points per second.
    static constexpr float kFlightSpeed = 400.0f;

    // Type 2 makes the swap mode; any other type a mode that only removes. The board keeps it.
    static CookRemoveLogic* create(int type, CookMapLayer* board);

    // --- the play mode's slots (the base does nothing, accepts touches) ---
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void startTipsTimer();
    virtual void closeTipsTimer();
    // The horizontal run of a piece (the piece, its left side outwards, its right side outwards).
    virtual void getColChain(CookGameObj* piece, std::vector<CookGameObj*>& list);
    // The vertical run of a piece (the piece, upwards, downwards).
    virtual void getRowChain(CookGameObj* piece, std::vector<CookGameObj*>& list);
    void update(float dt) override;

    // --- removal ---
    // Requests the piece's removal unless it is already being removed; `kind` is the special left
    // in its cell (SkillNone for an ordinary removal).
    void CheckObj(CookGameObj* piece, SkillType kind);
    // The removal step of a piece whose delay has run out: neighbour and cell effects, then its own
    // special. False when an overlay shielded it: it stays as an ordinary piece.
    bool UseExplodeObj(CookGameObj* piece);
    // Hits a piece: marks a plain one, fires a special that has not gone off. `hitKind` says how it
    // was reached: SkillNone by its own removal, SkillH along a cross's row, SkillV along its column.
    void CheckSkill(CookGameObj* piece, SkillType hitKind);
    void UseSkill(CookGameObj* piece, SkillType hitKind);

    // --- area effects ---
    void ExplodeObjH(int row, int col);
    void ExplodeObjV(int row, int col);
    void ExplodeObjHV(int row, int col);
    void ExplodeObjX(int row, int col);
    void ExplodeObjBOMB(int row, int col, int radius);
    // The colour ball: removes every piece of the source's colour (taken from the ball's 3 × 3
    // neighbourhood when `source` is null); a special source turns each target into that special.
    void removeHomochromy(CookGameObj* source, CookGameObj* ball);
    // Two colour balls swapped together: every coloured removable piece goes.
    void removeALL(CookGameObj* firstBall, CookGameObj* secondBall);

    // --- neighbour and cell effects ---
    void EffectNObj(CookGameObj* piece);
    void DisposeByEffectNObj(CookGameObj* neighbour);
    // False when an overlay took the hit and shielded the piece.
    bool EffectGrid(CookGameObj* piece);

    bool isCanRemove(CookGameObj* piece) const;
    bool isCanMove(CookGameObj* piece) const;
    // The first movable piece, in row-major order, whose rectangle holds the point; null for none.
    CookGameObj* ObjOfPoint(engine::Vec2 point) const;
    // The bomb action's effect at a piece.
    void PlayZhadan(CookGameObj* piece);

    // --- timed callbacks ---
    void removeCallback(engine::Node* node);
    void laterRemoveCallback(engine::Node* node);
    void qklReachCallBack(engine::Node* node);
    void moveCallback(engine::Node* node, CookGameObj* piece);
    void ExplodeArmCallback(engine::Armature* armature, const std::string& event,
                            const std::string& movement);

    // --- state ---
    int getRemoveType() const { return m_removeType; }
    CookMapLayer* getBoard() const { return m_board; }
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    int getScoreBase() const { return m_scoreBase; }
    int getScoreStep() const { return m_scoreStep; }
    // The piece first touched in the current gesture, and the neighbour it is swapped with.
    CookGameObj* getFirstObj() const { return m_firstObj; }
    void setFirstObj(CookGameObj* piece) { m_firstObj = piece; }
    CookGameObj* getSecondObj() const { return m_secondObj; }
    void setSecondObj(CookGameObj* piece) { m_secondObj = piece; }
    // Forgets the piece as first or second piece (a piece that starts its removal calls this).
    void forgetPickedObj(CookGameObj* piece);
    // Set while a stuck board is reshuffled; the board runs no gravity meanwhile.
    bool getIsShuffle() const { return m_isShuffle; }
    void setIsShuffle(bool shuffle) { m_isShuffle = shuffle; }

protected:
    CookRemoveLogic() = default;
    // Stores what every mode shares; run by create after the mode's own initialisation.
    void initBase(int type, CookMapLayer* board);
    // An effect armature on the board at (row, col), removed at its first movement event.
    void playEffect(const std::string& armature, const std::string& movement, int row, int col);
    // Exists, is not marked, takes part in matching, and its kind is hit by effects.
    bool isEligible(CookGameObj* piece) const;
    // The piece at (row, col) of the board, null off the board.
    CookGameObj* objAt(int row, int col) const;
    // One piece on a straight line of a row or column effect.
    void hitOnLine(int centreRow, int centreCol, CookGameObj* piece, int index, SkillType turnFrom,
                   SkillType turnTo);
    // One piece reached by a square-area or diagonal effect.
    void hitInArea(int centreRow, int centreCol, CookGameObj* piece, int score);

    int m_removeType = 0;
    CookMapLayer* m_board = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    int m_scoreBase = 10;
    int m_scoreStep = 5;
    CookGameObj* m_firstObj = nullptr;
    CookGameObj* m_secondObj = nullptr;
    bool m_isShuffle = false;
};
