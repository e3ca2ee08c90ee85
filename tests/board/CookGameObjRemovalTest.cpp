#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/board/CookRemoveLogic.h"
#include "board/PieceBoardFixture.h"
#include "support/TempContent.h"

namespace {

using cooktest::TestLevel;

class PieceRemoval : public cooktest::PieceBoardFixture {
protected:
    CookMapLayer* buildRow(const std::string& pieces) {
        TestLevel level;
        level.tiles = {"X X X"};
        level.pieces = {pieces};
        return build(level);
    }
    engine::Node* removalHolder() const { return board->getChildByTag(CookMapLayer::kTagRemoveHolder); }
};

// "anim_%s_Remove" lasts 0.5 s and fires "RemoveEnd" at 0.3 s; frames are 1/60 s.
TEST_F(PieceRemoval, ThreeStagesDelayAnimateThenLeaveTheCellAndFinallyTheBoard) {
    ASSERT_NE(buildRow("A B C"), nullptr);
    CookGameObj* piece = obj(0, 0);
    MyArmature* body = piece->getBody();
    piece->setRemoveIndex(2);
    piece->RemoveObj(SkillNone);
    piece->RemoveObj(SkillH);  // already under way: ignored
    EXPECT_TRUE(piece->getIsRemoveing());
    EXPECT_EQ(piece->getCreateSkill(), SkillNone);

    // Stage 1: RemoveIndex × 0.1 s of waiting (12 frames).
    step(11);
    EXPECT_TRUE(reports().removedObjs.empty());
    EXPECT_TRUE(body->isVisible());

    // Stage 2: reported to the board, the removal effect over the mask, the body hidden but playing.
    step(2);
    ASSERT_EQ(reports().removedObjs, std::vector<std::string>{"A"});
    EXPECT_NE(removalHolder(), nullptr);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(body->getCurrentMovement(), "anim_A_Remove");
    EXPECT_EQ(obj(0, 0), piece);

    // Stage 3 at "RemoveEnd", 0.3 s (18 frames) later: the cell is free, the piece moves behind the
    // others and waits.
    step(14);
    EXPECT_EQ(obj(0, 0), piece);
    step(5);
    EXPECT_EQ(obj(0, 0), nullptr);
    EXPECT_TRUE(piece->getIsRmoved());
    EXPECT_FALSE(piece->getIsRemoveing());
    EXPECT_EQ(piece->getZOrder(), CookGameObj::kRemovedZ);
    EXPECT_TRUE(onBoard(piece));
    EXPECT_EQ(reports().removedObjs.size(), 1u);

    // Once the body has stopped (0.5 s after stage 2), body and piece leave the board together; the
    // body is free again.
    step(8);
    EXPECT_TRUE(onBoard(piece));
    EXPECT_EQ(body->getParent(), piece);
    step(5);
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_FALSE(body->getIsUse());
    EXPECT_EQ(pool()->getMyArmatureByKey("arm_A"), body);
    EXPECT_EQ(removalHolder(), nullptr);
    EXPECT_FALSE(onBoard(piece));
}

struct SuccessorCase {
    const char* name;
    const char* kind;       // of the removed piece
    SkillType createSkill;  // given to RemoveObj
    const char* successor;  // kind left in the cell, "" for none
    SkillType successorSkill;
};

TEST_F(PieceRemoval, TheCellReceivesTheSuccessorKindOrTheSpecialMadeThere) {
    const SuccessorCase cases[] = {
        {"a plain removal leaves the cell empty", "A", SkillNone, "", SkillNone},
        {"a row special of the same kind", "A", SkillH, "A", SkillH},
        {"a colour ball is a piece of kind N", "A", SkillCaiqiu, "N", SkillCaiqiu},
        {"a crate leaves its successor kind", "K", SkillNone, "R", SkillNone},
        {"the successor kind carries the special", "K", SkillV, "R", SkillV},
        {"the successor itself leaves nothing", "R", SkillNone, "", SkillNone},
    };
    for (const SuccessorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(buildRow(std::string("B ") + c.kind + " C"), nullptr);
        CookGameObj* piece = obj(0, 1);
        piece->RemoveObj(c.createSkill);
        stepSeconds(0.35);
        CookGameObj* next = obj(0, 1);
        if (!*c.successor) {
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_NE(next, nullptr);
            ASSERT_NE(next, piece);
            EXPECT_EQ(next->getKind().key, c.successor);
            EXPECT_EQ(next->getObjSkillType(), c.successorSkill);
            EXPECT_TRUE(next->getIgnoreCheck());
            EXPECT_EQ(next->getZOrder(), CookGameObj::kBoardZ);
            EXPECT_EQ(next->getPosition(), piece->getPosition());
            EXPECT_EQ(next->getRow(), 0);
            EXPECT_EQ(next->getCol(), 1);
        }
        stepSeconds(0.3);
        EXPECT_FALSE(onBoard(piece));
    }
}

TEST_F(PieceRemoval, AMergedPieceGivesWayAtOnceToItsMergeResultOrToNothing) {
    ASSERT_NE(buildRow("M A C"), nullptr);
    CookGameObj* dough = obj(0, 0);
    CookGameObj* fruit = obj(0, 1);
    MyArmature* fruitBody = fruit->getBody();
    dough->setIsCompound(true);
    fruit->setIsCompound(true);
    dough->RemoveObj(SkillNone);
    fruit->RemoveObj(SkillNone);
    step(2);
    ASSERT_NE(obj(0, 0), nullptr);
    EXPECT_EQ(obj(0, 0)->getKind().key, "P");
    EXPECT_TRUE(obj(0, 0)->getIgnoreCheck());
    EXPECT_EQ(obj(0, 1), nullptr);  // A merges into nothing
    EXPECT_EQ(reports().removedObjs.size(), 2u);
    EXPECT_EQ(removalHolder(), nullptr);  // no removal animation
    step();
    for (engine::Node* child : board->getChildren()) {
        EXPECT_NE(child, static_cast<engine::Node*>(dough));
        EXPECT_NE(child, static_cast<engine::Node*>(fruit));
    }
    // The merged piece's body is free for the next piece of its kind.
    EXPECT_EQ(pool()->getMyArmatureByKey("arm_A"), fruitBody);
}

TEST_F(PieceRemoval, APieceHitByAColourBallFlightPlaysItsSecondRemovalOverTheMask) {
    ASSERT_NE(buildRow("A B C"), nullptr);
    CookGameObj* piece = obj(0, 2);
    piece->setcaiqiuxiaochu(5);
    piece->ChangeObjSkillType(SkillH);
    piece->setIgnoreCheck(false);
    piece->setIsUseSkill(true);  // its special went off already
    piece->RemoveObj(SkillNone);
    step(2);
    EXPECT_EQ(piece->getZOrder(), CookGameObj::kRemovingZ);
    EXPECT_TRUE(piece->getBody()->isVisible());
    EXPECT_EQ(piece->getBody()->getCurrentMovement(), "anim_C_Remove2");
    EXPECT_FALSE(piece->getSkillOverlay()->isVisible());
    EXPECT_EQ(removalHolder(), nullptr);
    stepSeconds(0.35);
    EXPECT_EQ(obj(0, 2), nullptr);
}

TEST_F(PieceRemoval, AReleasedBodyServesTheNextPieceOfItsKindButColourBallsGetNewOnes) {
    ASSERT_NE(buildRow("A N C"), nullptr);
    obj(0, 1)->ChangeObjSkillType(SkillCaiqiu);
    MyArmature* fruitBody = obj(0, 0)->getBody();
    MyArmature* ballBody = obj(0, 1)->getBody();
    obj(0, 0)->RemoveObj(SkillNone);
    obj(0, 1)->setIsUseSkill(true);
    obj(0, 1)->RemoveObj(SkillNone);
    stepSeconds(0.6);
    ASSERT_EQ(obj(0, 0), nullptr);
    ASSERT_EQ(obj(0, 1), nullptr);
    const int created = pool()->getCreatedCount();

    CookGameObj* fruit = CookGameObj::create(0, 0, "A", true);
    CookGameObj* ball = CookGameObj::create(0, 1, "N", true);
    EXPECT_EQ(fruit->getBody(), fruitBody);
    EXPECT_NE(ball->getBody(), ballBody);
    EXPECT_EQ(pool()->getCreatedCount(), created + 1);
    // Reused, the body is as good as new: shown, playing its idle pose at the piece's scale.
    EXPECT_TRUE(fruitBody->isVisible());
    EXPECT_TRUE(fruitBody->getIsUse());
    EXPECT_EQ(fruitBody->getCurrentMovement(), "anim_A_Static");
    EXPECT_FLOAT_EQ(fruitBody->getScale(), 0.95f);
    EXPECT_EQ(fruitBody->getParent(), fruit);
}

TEST_F(PieceRemoval, AStartedRemovalClearsThePlayModesHoldOnThePiece) {
    ASSERT_NE(buildRow("A B C"), nullptr);
    CookRemoveLogic* logic = board->getRemoveLogic();
    logic->setFirstObj(obj(0, 0));
    logic->setSecondObj(obj(0, 1));
    obj(0, 1)->RemoveObj(SkillNone);
    EXPECT_EQ(logic->getFirstObj(), obj(0, 0));
    EXPECT_EQ(logic->getSecondObj(), nullptr);
    obj(0, 0)->RemoveObj(SkillNone);
    EXPECT_EQ(logic->getFirstObj(), nullptr);
    stepSeconds(1);  // both pieces gone; nothing left pointing at them
    EXPECT_EQ(obj(0, 0), nullptr);
    EXPECT_EQ(obj(0, 1), nullptr);
}

TEST_F(PieceRemoval, ADisplayPieceLeavesItsParentAndFreesItsBody) {
    ASSERT_NE(buildRow("_ _ _"), nullptr);
    CookGameObj* icon = CookGameObj::create(0, 0, "B", false);
    gameScene->addChild(icon);
    MyArmature* body = icon->getBody();
    icon->RemoveGameObj();
    step(2);
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_EQ(pool()->getMyArmatureByKey("arm_B"), body);
}

// Without any art the board still plays: removals end in the next frame, and each missing armature
// is told once.
class PieceRemovalWithoutArt : public cooktest::PieceBoardFixture {
protected:
    void registerArt() override {}
};

TEST_F(PieceRemovalWithoutArt, RemovalsStillRunToTheirEndAndSuccessorsAppear) {
    cooktest::LogCapture log;
    TestLevel level;
    level.tiles = {"X X X"};
    level.pieces = {"A K A"};
    ASSERT_NE(build(level), nullptr);
    CookGameObj* first = obj(0, 0);
    CookGameObj* crate = obj(0, 1);
    EXPECT_EQ(first->getBody(), nullptr);
    EXPECT_EQ(first->getContentSize(), engine::Size(84, 84));  // still touchable
    first->RemoveObj(SkillH);
    crate->RemoveObj(SkillNone);
    step(4);
    ASSERT_NE(obj(0, 0), nullptr);
    EXPECT_NE(obj(0, 0), first);
    EXPECT_EQ(obj(0, 0)->getObjSkillType(), SkillH);
    ASSERT_NE(obj(0, 1), nullptr);
    EXPECT_EQ(obj(0, 1)->getKind().key, "R");
    EXPECT_FALSE(onBoard(first));
    EXPECT_FALSE(onBoard(crate));
    EXPECT_EQ(log.count("arm_A is not registered"), 1);
}

}  // namespace
