/*
 * Checks the overlays that lie on pieces of a one-row board: how they are drawn, which of them
 * lock a piece, and who takes a hit. A hit comes in through RemoveObj on the piece; a cage takes
 * it in the piece's place, plays its removal and hands its grid entry to the next layer or leaves
 * it empty. The tests move time in steps that fall just before and just after the animation's
 * frame event and its end. The last fixture has no art, to show that layers also come off without
 * those events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/board/CookRemoveLogic.h"
#include "board/PieceBoardFixture.h"
#include "support/TempContent.h"

namespace {

using cooktest::TestLevel;

class Overlays : public cooktest::PieceBoardFixture {
protected:
    // The three columns line up with the pieces A, B and C. An "@" leaves its column without an
    // overlay.
    CookMapLayer* buildWith(const std::string& overlays, const std::string& tiles = "X X X") {
        TestLevel level;
        level.tiles = {tiles};
        level.pieces = {"A B C"};
        level.subjoin = {overlays};
        return build(level);
    }
};

TEST_F(Overlays, AnOverlayShowsItsKindsAnimationOverThePiece) {
    ASSERT_NE(buildWith("C2 @ J"), nullptr);
    CookGameSubjoin* cage = subjoin(0, 0);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(subjoin(0, 1), nullptr);
    EXPECT_EQ(cage->getKind().key, "C2");
    EXPECT_EQ(cage->getRow(), 0);
    EXPECT_EQ(cage->getCol(), 0);
    EXPECT_EQ(cage->getZOrder(), CookGameSubjoin::kBoardZ);
    EXPECT_EQ(cage->getPosition(), obj(0, 0)->getPosition());
    EXPECT_FLOAT_EQ(cage->getScale(), board->getCellSize() / 84.0f);
    MyArmature* animation = cage->getAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(cage->getChildByTag(CookGameSubjoin::kAnimationTag), animation);
    EXPECT_EQ(animation->getZOrder(), CookGameSubjoin::kAnimationZ);
    EXPECT_EQ(animation->getCurrentMovement(), "sub_C2_Static");
    EXPECT_EQ(cage->getContentSize(), animation->getContentSize());
}

TEST_F(Overlays, ACageLocksItsPieceAndJamDoesNot) {
    ASSERT_NE(buildWith("C2 J U"), nullptr);
    CookRemoveLogic* logic = board->getRemoveLogic();
    // Only the cage in the first column holds its piece; the jam and the crust beside it leave
    // theirs free to move.
    EXPECT_FALSE(logic->isCanMove(obj(0, 0)));
    EXPECT_TRUE(logic->isCanMove(obj(0, 1)));
    EXPECT_TRUE(logic->isCanMove(obj(0, 2)));
}

// "sub_%s_Remove" lasts 0.5 s with its first frame event at 0.3 s.
TEST_F(Overlays, ACageOfTwoLayersShieldsItsPieceTwiceThenLetsItGo) {
    ASSERT_NE(buildWith("C2 @ @"), nullptr);
    CookGameObj* piece = obj(0, 0);
    CookGameSubjoin* outer = subjoin(0, 0);

    piece->RemoveObj(SkillNone);
    // Two frames are enough to see how the hit was taken, long before the frame event.
    step(2);
    // Shielded: the piece stays an ordinary piece and is not counted.
    EXPECT_EQ(obj(0, 0), piece);
    EXPECT_FALSE(piece->getIsRemoveing());
    EXPECT_FALSE(piece->getIsNeedRemove());
    EXPECT_TRUE(piece->getBody()->isVisible());
    EXPECT_TRUE(reports().removedObjs.empty());
    EXPECT_TRUE(outer->getIsRemoveing());
    EXPECT_EQ(outer->getAnimation()->getCurrentMovement(), "sub_C2_Remove");

    // At the first frame event the inner cage takes the grid entry; the outer one plays on.
    stepSeconds(0.25);
    EXPECT_EQ(subjoin(0, 0), outer);
    // Carries the time past 0.3 s but not to 0.5 s, so both cages are on the board and only the
    // inner one is in the grid.
    stepSeconds(0.1);
    CookGameSubjoin* inner = subjoin(0, 0);
    ASSERT_NE(inner, outer);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getKind().key, "C");
    EXPECT_EQ(inner->getZOrder(), CookGameSubjoin::kBoardZ);
    EXPECT_EQ(inner->getPosition(), outer->getPosition());
    EXPECT_TRUE(onBoard(outer));
    stepSeconds(0.2);
    EXPECT_FALSE(onBoard(outer));
    // The spent cage has left the board without being listed as a release in the pool.
    EXPECT_TRUE(pool()->getOverlayReleases().empty());

    // The inner cage has no further layer, so this hit empties the grid entry and still spares the
    // piece.
    piece->RemoveObj(SkillNone);
    stepSeconds(0.6);
    EXPECT_EQ(subjoin(0, 0), nullptr);
    EXPECT_EQ(obj(0, 0), piece);
    EXPECT_FALSE(onBoard(inner));

    piece->RemoveObj(SkillNone);
    stepSeconds(0.6);
    EXPECT_EQ(obj(0, 0), nullptr);
    // Three hits, one report: the two that the cages took were never counted as a removed piece.
    EXPECT_EQ(reports().removedObjs, std::vector<std::string>{"A"});
}

TEST_F(Overlays, JamGoesWithItsPieceAndACrustTakesNoHit) {
    ASSERT_NE(buildWith("J U @", "X 1 X"), nullptr);
    CookGameSubjoin* crust = subjoin(0, 1);
    obj(0, 0)->RemoveObj(SkillNone);
    obj(0, 1)->RemoveObj(SkillNone);
    // Longer than the 0.5 s of a removal, so everything that was hit has gone by now.
    stepSeconds(0.6);
    EXPECT_EQ(obj(0, 0), nullptr);
    EXPECT_EQ(subjoin(0, 0), nullptr);
    // The crust is no target: the hit goes to the cell under it.
    EXPECT_EQ(obj(0, 1), nullptr);
    EXPECT_EQ(subjoin(0, 1), crust);
    EXPECT_FALSE(crust->getIsRemoveing());
    // The tile under the crust started as "1" and lost its layer to the same hit that took the
    // piece.
    EXPECT_EQ(grid(0, 1)->getKind().key, "X");
    EXPECT_EQ(reports().removedObjs, (std::vector<std::string>{"A", "B"}));
}

class OverlaysWithoutArt : public cooktest::PieceBoardFixture {
protected:
    // With nothing registered the overlays have no animation, hence no frame event to wait for.
    void registerArt() override {}
};

TEST_F(OverlaysWithoutArt, AnOverlayWithoutItsAnimationGivesWayInTheNextFrame) {
    TestLevel level;
    level.tiles = {"X X"};
    level.pieces = {"A B"};
    level.subjoin = {"C2 C"};
    ASSERT_NE(build(level), nullptr);
    CookGameSubjoin* outer = subjoin(0, 0);
    CookGameSubjoin* single = subjoin(0, 1);
    // Called on the overlays themselves, so the pieces play no part. The outcome matches the one
    // with art: C2 leaves C, and C leaves nothing.
    outer->RemoveSubjoin();
    single->RemoveSubjoin();
    step(2);
    ASSERT_NE(subjoin(0, 0), nullptr);
    EXPECT_EQ(subjoin(0, 0)->getKind().key, "C");
    EXPECT_EQ(subjoin(0, 1), nullptr);
    EXPECT_FALSE(onBoard(outer));
    EXPECT_FALSE(onBoard(single));
}

}  // namespace
