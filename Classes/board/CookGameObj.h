#pragma once

#include <string>

#include "Classes/data/KindRecords.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

class CookMapLayer;
class MyArmature;
namespace engine {
class Sprite;
}

// The special a piece carries.
enum SkillType {
    SkillNone = 1,
    SkillH = 2,       // clears a row
    SkillV = 3,       // clears a column
    SkillHV = 4,      // row and column
    SkillCaiqiu = 5,  // colour ball
    SkillBomb = 6,    // area
    SkillX = 7,       // both diagonals
};

// An action attached to a piece.
enum ActionType {
    ActionNone = 1,
    ActionJiashi = 2,  // time bonus
    ActionZhadan = 3,  // bomb
};

// One piece: a fruit of some kind shown by a skeletal animation (its body, lent by the animation
// pool), possibly carrying a special and an action. Owned by the board layer (a child) and
// referenced from its piece grid; the HUD and the gift box also use pieces as display objects.
//
// Removal runs in three stages: RemoveObj marks the piece and waits RemoveIndex × 0.1 s; the removal
// step asks the play mode whether it goes ahead and starts the removal animation; the body's
// "RemoveEnd" event puts the successor (if any) into the grid and hands the body to the pool, which
// takes body and piece off the board once the animation has stopped.
class CookGameObj : public engine::Node {
public:
    static constexpr int kBodyTag = 1;
    static constexpr int kBodyZ = 2;
    static constexpr int kSkillTag = 2;
    static constexpr int kSkillZ = 3;
    static constexpr int kActionTag = 3;
    static constexpr int kActionZ = 2;
    static constexpr int kBoardZ = 1000;        // pieces on the board
    static constexpr int kRemovingZ = 1200000;  // a piece hit by a colour-ball flight, over the mask
    static constexpr int kRemovedZ = 21;        // behind the board's pieces once its removal ended
    static constexpr const char* kRandomCode = "@";
    static constexpr const char* kColourBallKind = "N";
    static constexpr const char* kColourBallAnim = "tx_caiqiu";
    static constexpr const char* kSkillArmature = "tx_skillAnimation";
    static constexpr const char* kSelectFrameImage = "UI/Cookother/Cook_box_select.png";

    // A piece from a level code: "@" (random kind by spawn weight), a kind key, or a kind key
    // followed by "#B" (bomb) or "#T" (time bonus). `allowAction`: the piece may also draw a random
    // action (board start-up and refill).
    static CookGameObj* create(int row, int col, const std::string& code, bool allowAction);

    // Remembers the board and scales the piece by its cell size / 84.
    void SetMapLayer(CookMapLayer* board);
    CookMapLayer* getMapLayer() const { return board_; }

    // Gives the piece a special; a carried action fires at this moment.
    void ChangeObjSkillType(SkillType type);
    // First removal stage; `type` is the special to put back into this cell when the removal ends.
    void RemoveObj(SkillType type);
    // Second stage, run RemoveIndex × 0.1 s after RemoveObj.
    void RemoveObjAction();
    // Fires the carried action.
    void UseAction();
    void SelectMe();
    void UnSelectMe();
    // Start and end of a fall.
    void MoveDownAnimation();
    void MoveDownEndAnimation();
    // A colour ball plays its removing pose while its effect runs; other pieces ignore the call.
    void PlayRemoving();
    // The selection frame shown while a prop is aimed.
    void propSelect();
    void propUnSelect();
    // The colour of the floating score text.
    engine::Color3B getScoreColor() const;
    // Takes an HUD icon piece off the screen at the end of its flight.
    void RemoveGameObj();
    // Locks or unlocks the piece for swaps (tutorial).
    void setEnabled(bool enabled) { isEnabeled_ = enabled; }

    float getScaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    int getRow() const { return row_; }
    void setRow(int row) { row_ = row; }
    int getCol() const { return col_; }
    void setCol(int col) { col_ = col; }
    bool getIsSelect() const { return isSelect_; }
    void setIsSelect(bool value) { isSelect_ = value; }
    // Takes no part in matching and is not hit by effects (fresh specials and successors).
    bool getIgnoreCheck() const { return ignoreCheck_; }
    void setIgnoreCheck(bool value) { ignoreCheck_ = value; }
    // Marked for removal; collected by the play mode.
    bool getIsNeedRemove() const { return isNeedRemove_; }
    void setIsNeedRemove(bool value) { isNeedRemove_ = value; }
    // Removal requested or under way.
    bool getIsRemoveing() const { return isRemoveing_; }
    void setIsRemoveing(bool value) { isRemoveing_ = value; }
    // The special has already gone off.
    bool getIsUseSkill() const { return isUseSkill_; }
    void setIsUseSkill(bool value) { isUseSkill_ = value; }
    // Falling.
    bool getIsMoveing() const { return isMoveing_; }
    void setIsMoveing(bool value) { isMoveing_ = value; }
    // Index within the chain that removes it.
    int getRemoveNum() const { return removeNum_; }
    void setRemoveNum(int value) { removeNum_ = value; }
    // 1 when that chain is horizontal.
    int getRemoveNumType() const { return removeNumType_; }
    void setRemoveNumType(int value) { removeNumType_ = value; }
    // Length of that chain.
    int getRemoveCount() const { return removeCount_; }
    void setRemoveCount(int value) { removeCount_ = value; }
    // Removed by an effect rather than by a match.
    bool getIsRemoveByKill() const { return isRemoveByKill_; }
    void setIsRemoveByKill(bool value) { isRemoveByKill_ = value; }
    // The piece of a merge chain whose cell receives the merge result.
    bool getIsCompound() const { return isCompound_; }
    void setIsCompound(bool value) { isCompound_ = value; }
    bool getIsFold() const { return isFold_; }
    void setIsFold(bool value) { isFold_ = value; }
    SkillType getObjSkillType() const { return objSkillType_; }
    void setObjSkillType(SkillType value) { objSkillType_ = value; }
    ActionType getObjActionType() const { return objActionType_; }
    void setObjActionType(ActionType value) { objActionType_ = value; }
    // Objective counters, used when a piece serves as an objective icon in the HUD.
    int gettargetNum() const { return targetNum_; }
    void settargetNum(int value) { targetNum_ = value; }
    int gettargetNowNum() const { return targetNowNum_; }
    void settargetNowNum(int value) { targetNowNum_ = value; }
    int gettargetNowNum2() const { return targetNowNum2_; }
    void settargetNowNum2(int value) { targetNowNum2_ = value; }
    // Points for the piece's removal.
    int getScore() const { return score_; }
    void setScore(int value) { score_ = value; }
    // Position in a removal wave: the removal starts RemoveIndex × 0.1 s after it is requested.
    int getRemoveIndex() const { return removeIndex_; }
    void setRemoveIndex(int value) { removeIndex_ = value; }
    // May take part in a swap.
    bool getIsEnabeled() const { return isEnabeled_; }
    void setIsEnabeled(bool value) { isEnabeled_ = value; }
    bool getIsRmoveBuff() const { return isRmoveBuff_; }
    void setIsRmoveBuff(bool value) { isRmoveBuff_ = value; }
    // The end of the removal animation has been handled.
    bool getIsRmoved() const { return isRmoved_; }
    void setIsRmoved(bool value) { isRmoved_ = value; }
    // 5 while the piece is removed by a colour-ball flight.
    int getcaiqiuxiaochu() const { return caiqiuxiaochu_; }
    void setcaiqiuxiaochu(int value) { caiqiuxiaochu_ = value; }

    const OBJ& getKind() const { return kind_; }
    SkillType getCreateSkill() const { return createSkill_; }
    MyArmature* getBody() const { return body_; }
    MyArmature* getActionOverlay() const { return actionOverlay_; }
    MyArmature* getSkillOverlay() const { return skillOverlay_; }
    engine::Sprite* getSelectFrame() const { return selectFrame_; }

protected:
    CookGameObj() = default;
    ~CookGameObj() override;

private:
    bool init(int row, int col, const std::string& code, bool allowAction);
    bool chooseKind(const std::string& code);
    void attachBody();
    void addFixedAction(const std::string& code);
    void addRandomAction();
    void addActionOverlay(const std::string& armature, const std::string& key);
    void applyLateGift();
    void playBody(const std::string& suffix);
    // Third stage: the body reported "RemoveEnd" (or has no removal animation).
    void onRemoveEnd();
    // Makes the piece that takes this one's place, stores it in the grid and returns it.
    CookGameObj* placeSuccessor(const std::string& code, SkillType skill);

    float scaleFactor_ = 1;
    int row_ = 0;
    int col_ = 0;
    bool isSelect_ = false;
    bool ignoreCheck_ = false;
    bool isNeedRemove_ = false;
    bool isRemoveing_ = false;
    bool isUseSkill_ = false;
    bool isMoveing_ = false;
    int removeNum_ = 0;
    int removeNumType_ = 0;
    int removeCount_ = 0;
    bool isRemoveByKill_ = false;
    bool isCompound_ = false;
    bool isFold_ = false;
    SkillType objSkillType_ = SkillNone;
    ActionType objActionType_ = ActionNone;
    int targetNum_ = 0;
    int targetNowNum_ = 0;
    int targetNowNum2_ = 0;
    int score_ = 0;
    int removeIndex_ = 0;
    bool isEnabeled_ = true;
    bool isRmoveBuff_ = false;
    bool isRmoved_ = false;
    int caiqiuxiaochu_ = 0;

    SkillType createSkill_ = SkillNone;
    OBJ kind_;
    MyArmature* body_ = nullptr;  // retained while it is this piece's body
    MyArmature* actionOverlay_ = nullptr;
    MyArmature* skillOverlay_ = nullptr;
    engine::Sprite* selectFrame_ = nullptr;
    CookMapLayer* board_ = nullptr;
};
