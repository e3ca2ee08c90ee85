/*
 * Drags the four props (1 hammer, 2 shovel, 3 missile, 4 bottle) from the bar onto small boards
 * and checks what each takes, what it costs and when the board is free again. A case writes its
 * stock to the shared key-value store, builds and starts a level, then touches the bar through the
 * runner and steps frames to look at the board between stages of an effect. Stock has to be in
 * place before the touch, because pressing a prop without stock opens the buy dialog instead of
 * picking the prop up.
 */
#include <gtest/gtest.h>

#include "Classes/board/CookMeteor.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/CookConfigData.h"
#include "play/PlayFixture.h"

namespace cooktest {
namespace {

// Props dragged from the prop bar onto the board, with the whole level-play screen around the
// board (the buy dialog, the game paused for it). The bottom rows keep a move, so the boards are
// never reshuffled; refills are inert.
class CookMapLayerPropsTest : public PlayFixture {
protected:
    void stock(const char* key, int count) {
        engine::KeyValueStore::getInstance().setIntegerForKey(key, count);
    }
    // Reads -1 for a key that was never written, so a missing entry cannot pass for a stock used
    // down to 0.
    int stockOf(const char* key) const {
        return engine::KeyValueStore::getInstance().getIntegerForKey(key, -1);
    }
    // Covers both stages of a removal: marked for it, or already being removed. An emptied cell
    // gives false, so ask before the piece has left the board.
    bool hit(int row, int col) const {
        CookGameObj* piece = at(row, col);
        return piece && (piece->getIsRemoveing() || piece->getIsNeedRemove());
    }
    PlayLevel play(BoardLevel board) const {
        PlayLevel level;
        level.board = inert(std::move(board));
        level.target = "1000000";
        return level;
    }
    // Counts by kind key over the whole matrix. Cells without a piece hold null and add 0.
    int countOf(const std::string& key) const {
        int n = 0;
        for (CookGameObj* piece : board->getObjMatrix()) n += piece && piece->getKind().key == key;
        return n;
    }
};

TEST_F(CookMapLayerPropsTest, AHammerStockOfOneShowsThePlusBadgeOnceUsed) {
    stock("PRO_1_CONT", 1);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "FFBF"}))));
    // The button list counts from 0 while prop types count from 1, so type 1 is button 0.
    CookPropsSprite* hammer = board->getPropButtons()[0];
    EXPECT_TRUE(hammer->getCountBadge()->isVisible());
    EXPECT_FALSE(hammer->getPlusBadge()->isVisible());
    // Kept from before the drop, since at(0, 1) may later return another piece. Once the removal
    // has run, the pointer is only compared, not followed.
    CookGameObj* target = at(0, 1);
    dropProp(1, 0, 1);
    EXPECT_EQ(stockOf("PRO_1_CONT"), 0);
    EXPECT_FALSE(hammer->getCountBadge()->isVisible());
    EXPECT_TRUE(hammer->getPlusBadge()->isVisible());
    EXPECT_TRUE(board->getPropBusy());
    // Down in 1.5 s, back up in 1.5 s with a copy of the piece; then the piece goes.
    stepSeconds(2.0);
    // At 2.0 s the hammer is on its way up: the real piece is hidden behind the travelling copy,
    // but its removal has not begun.
    EXPECT_FALSE(target->isVisible());
    EXPECT_FALSE(target->getIsRemoveing());
    // 2.0 + 1.1 = 3.1 s, just past the 3 s of the way down and up.
    stepSeconds(1.1);
    EXPECT_FALSE(board->getPropBusy());
    EXPECT_TRUE(target->getIsRemoveing());
    EXPECT_TRUE(until([&] { return at(0, 1) != target; }, 2));
    EXPECT_EQ(board->getChildByTag(CookMapLayer::kTagHammer), nullptr);
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerPropsTest, TheShovelSweepsARowWithGapsOnePieceATenthOfASecondApart) {
    // Row 0 holds pieces at columns 0 and 5 only; the cells between are holes.
    engine::ArmatureBuilder shovel("tx_daoju_chanzi");
    // With this armature registered the shovel has a sweep to show; the missile and bottle cases
    // register none and act at once.
    shovel.bone("blade", "", engine::Size(84, 84));
    shovel.movement("tx_daoju_chanzi_Remove", 1.0);
    shovel.registerData();
    // Types and stock ids cross over here: type 2 spends PRO_3_CONT and type 3 spends PRO_2_CONT,
    // while types 1 and 4 match their ids.
    stock("PRO_3_CONT", 1);  // the shovel's stock id
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XOOOOX", "XXXXXX"}, {"A____B", "FFBFCD"}))));
    // Dropped on column 5, yet the sweep still starts from column 0.
    dropProp(2, 0, 5);
    EXPECT_EQ(stockOf("PRO_3_CONT"), 0);
    EXPECT_EQ(board->getShovelRow(), 0);
    auto sweeping = [&] {
        for (engine::Node* child : board->getChildren())
            if (dynamic_cast<MyArmature*>(child) && child->getZOrder() == CookMapLayer::kZPropEffect)
                return true;
        return false;
    };
    EXPECT_TRUE(sweeping());
    // 4 frames of 1/60 s are 0.07 s, short of the first tenth. Holes keep their turn in the sweep:
    // column 0 goes at about 0.1 s and column 5 at about 0.6 s, not at 0.2 s as the second piece.
    step(4);
    EXPECT_FALSE(hit(0, 0));
    step(4);  // 0.13 s
    EXPECT_TRUE(hit(0, 0));
    EXPECT_FALSE(hit(0, 5));
    EXPECT_FALSE(board->getPropBusy()) << "the first removal frees the props";
    step(20);  // 0.47 s
    EXPECT_TRUE(sweeping()) << "the sweep lasts 0.5 s";
    step(5);  // 0.55 s
    EXPECT_FALSE(sweeping());
    EXPECT_FALSE(hit(0, 5));
    step(5);  // 0.63 s
    EXPECT_TRUE(hit(0, 5));
    settle();
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerPropsTest, TheMissileHitsOnlyThePiecesOfAColumnWithHoles) {
    stock("PRO_2_CONT", 1);  // the missile's stock id
    ASSERT_TRUE(buildAndStart(play(
        BoardLevel({"XXXX", "XOXX", "XOXX", "XXXX", "XXXX"}, {"ABCD", "D_EA", "A_BC", "CDEB", "FFBF"}))));
    dropProp(3, 0, 1);
    EXPECT_EQ(stockOf("PRO_2_CONT"), 0);
    step(2);  // no missile art: the column goes at once
    // Column 1 is marked in rows 0, 3 and 4; the blanks in rows 1 and 2 are its holes.
    EXPECT_EQ(removals(), rows({".r..", ". ..", ". ..", ".r..", ".r.."}));
    EXPECT_FALSE(board->getPropBusy());
    settle();
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerPropsTest, TheBottleSendsAMeteorToEachPieceOfTheColour) {
    stock("PRO_4_CONT", 1);
    ASSERT_TRUE(buildAndStart(
        play(BoardLevel({"XXXXX", "XXXXX", "XXXXX", "XXXXX"}, {"ABACA", "BCDBD", "ADCAB", "FFBFE"}))));
    // Three "A" in row 0 and two in row 2. The meteor and removal counts below rest on this 5.
    ASSERT_EQ(countOf("A"), 5);
    dropProp(4, 0, 0);
    EXPECT_EQ(stockOf("PRO_4_CONT"), 0);
    step(2);  // no bottle art: the meteors leave at once
    int meteors = 0;
    // A meteor is told from other removal effects at the same depth by its trail child; each match
    // adds 1.
    for (engine::Node* child : board->getChildren())
        meteors += child->getZOrder() == CookMapLayer::kZRemoveEffect &&
                   child->getChildByTag(CookMeteor::kTagTrail) != nullptr;
    EXPECT_EQ(meteors, 5);
    // Waits for the board to rest as well, so that the removal reports are complete when they are
    // counted.
    ASSERT_TRUE(until([&] { return countOf("A") == 0 && !busy(); }, 10));
    EXPECT_EQ(reports().removedObjs.size(), 5u);
    EXPECT_FALSE(board->getPropBusy());
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerPropsTest, NoStockOpensTheBuyDialogAndPausesTheGame) {
    stock("PRO_1_CONT", 0);
    // Exactly the price charged below, so the purchase leaves 10 - 10 = 0.
    stock("USER_GOLD", 10);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "FFBF"}))));
    runner->touchBegan(propButton(1));
    runner->touchEnded(propButton(1));
    step();
    ASSERT_NE(dialog(CookGameScene::kTagBuyProp), nullptr);
    EXPECT_EQ(dialog(CookGameScene::kTagBuyProp)->getZOrder(), CookGameScene::kZBuyProp);
    EXPECT_TRUE(scene->isPaused());
    // Without stock the touch picks up no icon to drag.
    EXPECT_EQ(board->getPropIcon(), nullptr);
    // A configured price of 0 is charged as 10.
    ASSERT_EQ(CookConfigData::gold[0], 0);
    press(CookGameScene::kTagBuyProp, 50035);
    EXPECT_EQ(dialog(CookGameScene::kTagBuyProp), nullptr);
    EXPECT_EQ(stockOf("PRO_1_CONT"), 1);
    EXPECT_EQ(stockOf("USER_GOLD"), 0);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_TRUE(board->getPropButtons()[0]->getCountBadge()->isVisible());
}

// Two ways to waste a drag: onto a piece that refuses the prop, and off the board. Neither may
// lower the stock of 2 or leave the props busy.
TEST_F(CookMapLayerPropsTest, APropOnAPieceThatTakesNoSpecialOrOnNothingIsNotUsed) {
    stock("PRO_1_CONT", 2);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"AKCD", "CDAB", "FFBF"}))));
    dropProp(1, 0, 1);  // a crate
    EXPECT_EQ(stockOf("PRO_1_CONT"), 2);
    runner->touchBegan(propButton(1));
    runner->touchMoved(engine::Vec2(700, 1250));
    runner->touchEnded(engine::Vec2(700, 1250));
    EXPECT_EQ(stockOf("PRO_1_CONT"), 2);
    EXPECT_FALSE(board->getPropBusy());
    EXPECT_EQ(board->getPropIcon(), nullptr);
}

TEST_F(CookMapLayerPropsTest, AimingHighlightsWhatThePropWouldTake) {
    stock("PRO_2_CONT", 1);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "FFBF"}))));
    runner->touchBegan(propButton(3));  // the missile: a column
    runner->touchMoved(aimAt(1, 2));
    // Follows at(r, c) without a null check, so it needs a board with a piece in every cell.
    auto framed = [&] {
        return picture([this](int r, int c) { return std::string(at(r, c)->getSelectFrame() ? "#" : "."); });
    };
    EXPECT_EQ(framed(), rows({"..#.", "..#.", "..#."}));
    runner->touchMoved(engine::Vec2(700, 1250));
    EXPECT_EQ(framed(), rows({"....", "....", "...."}));
    runner->touchEnded(engine::Vec2(700, 1250));
}

TEST_F(CookMapLayerPropsTest, ASecondPropWhileOneIsBusyIsDeclined) {
    stock("PRO_1_CONT", 2);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "FFBF"}))));
    dropProp(1, 0, 0);
    ASSERT_TRUE(board->getPropBusy());
    // The touch goes straight to the board, because its return value is what shows the refusal. No
    // frame is stepped after the drop, so the hammer is still at work.
    engine::Touch touch;
    touch.setTouchInfo(0, propButton(1));
    engine::Event began(engine::Event::Type::TouchBegan);
    EXPECT_FALSE(board->TouchBegan(&touch, &began));
    // The first drop took one of the two; the declined touch takes nothing.
    EXPECT_EQ(stockOf("PRO_1_CONT"), 1);
}

TEST_F(CookMapLayerPropsTest, OnAWindowWiderThanTheDesignScreenTheButtonTouchedIsTheOnePicked) {
    // A 4:3 window: the visible area is 960 points wide and the bar stands centred in it.
    engine::Director* director = engine::Director::getInstance();
    // Fixed height keeps 1280 points for 1280 pixels, a scale of 1, so a 960 pixel frame shows 960
    // points, 240 more than the design width. Set before the build so that the board and bar are
    // laid out for this window.
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    director->setFrameSize(960, 1280);
    ASSERT_FLOAT_EQ(director->getVisibleSize().width, 960);
    // All four need stock, or a touch would open the buy dialog and select nothing.
    for (const char* key : {"PRO_1_CONT", "PRO_2_CONT", "PRO_3_CONT", "PRO_4_CONT"}) stock(key, 1);
    ASSERT_TRUE(buildAndStart(play(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "FFBF"}))));
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE("prop " + std::to_string(type));
        runner->touchBegan(propButton(type));
        step();
        ASSERT_NE(board->getSelectedProp(), nullptr);
        EXPECT_EQ(board->getSelectedProp()->getType(), type);
        runner->touchEnded(engine::Vec2(480, 1250));  // dropped on nothing: nothing is used
        step();
    }
}

}  // namespace
}  // namespace cooktest
