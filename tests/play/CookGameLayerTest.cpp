/*
 * Plays whole levels on small boards without a window and checks what the game layer decides: when
 * the limit runs out, how the score bar and stars move, how objectives are counted, what the end
 * bonus pays and when a level is won or lost. level() describes a level, the fixture builds it,
 * and the tests then swap pieces or hand scores and removed pieces straight to the layer. Time
 * passes only while frames are stepped, so results that need animation are waited for with a limit
 * in seconds. What is checked is read back from the layer, the scene's dialogs and the stored user
 * data.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookGridData.h"
#include "play/PlayFixture.h"

namespace cooktest {
namespace {

// The boards keep a move in their bottom row (F F B F), so that they are never reshuffled; refills
// never match.
const std::vector<std::string> kTiles = {"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"};
// No line anywhere.
const BoardLevel kCalm = inert(BoardLevel(kTiles, {"ABCD", "CDAB", "ABCD", "CDAB", "FFBF"}));
// Dragging (1, 2) up lines up three A in row 0, worth 30 points; nothing falls after it.
const BoardLevel kOneLine = inert(BoardLevel(kTiles, {"AACD", "CDAB", "EBCD", "CDEB", "FFBF"}));

// `type` picks what `condition` counts: 1 is moves, 2 is seconds. `targetType` picks how `target`
// is read: 1 is a score such as "30", 2 a JSON object of pieces to collect and 3 one of cells to
// clear. Star scores and the rest of the level keep the defaults of PlayLevel, so tests that
// depend on other star scores set them afterwards.
PlayLevel level(BoardLevel board, int type, int condition, int targetType, std::string target) {
    PlayLevel play;
    play.board = std::move(board);
    play.levelType = type;
    play.condition = condition;
    play.targetType = targetType;
    play.target = std::move(target);
    return play;
}

using CookGameLayerTest = PlayFixture;

// --- limits ---

TEST_F(CookGameLayerTest, TheClockWaitsForTheFirstMoveAndWarnsFromTenSeconds) {
    // 13 seconds leave a stretch above the warning range. The clock must still read 13 after three
    // idle seconds; the swap starts it, 11 passes in silence, and then 10 down to 1 give ten
    // warnings with none at 0.
    ASSERT_TRUE(buildAndStart(level(kOneLine, 2, 13, 1, "100000")));
    stepSeconds(3);
    EXPECT_EQ(layer->getSecondsLeft(), 13) << "no move yet";
    EXPECT_EQ(count("timeWarning"), 0);
    swap(1, 2, 0, 2);  // row 0 becomes A A A
    ASSERT_TRUE(until([&] { return layer->getSecondsLeft() == 11; }, 3));
    EXPECT_EQ(count("timeWarning"), 0) << "no warning above 10 s";
    ASSERT_TRUE(until([&] { return layer->getLimitReached(); }, 15));
    EXPECT_EQ(layer->getSecondsLeft(), 0);
    EXPECT_EQ(count("timeWarning"), 10) << "one warning at each of 10 ... 1 s";
    EXPECT_TRUE(until([&] { return lost(); }, 5));
}

// Limits and star scores are data: at the ends of the int range they saturate instead of wrapping.
TEST_F(CookGameLayerTest, ALimitAtTheIntLimitNeitherWrapsNorEndsTheLevel) {
    ASSERT_TRUE(buildAndStart(level(kOneLine, 2, 2147483647, 1, "100000")));
    // Adding time to the largest int has to leave it there. A wrap would make it negative, which
    // would count as no time left and end the level.
    layer->addTime();
    EXPECT_EQ(layer->getSecondsLeft(), 2147483647);
    swap(1, 2, 0, 2);
    stepSeconds(2.5);
    // 2.5 seconds of play may take only a few off the limit; the bound allows six, so the exact
    // frame of each tick does not matter.
    EXPECT_GT(layer->getSecondsLeft(), 2147483640);
    EXPECT_FALSE(layer->getLimitReached());
    EXPECT_EQ(layer->getOutcome(), CookGameLayer::Outcome::Playing);
}

TEST_F(CookGameLayerTest, StarScoresAtTheEndsOfTheIntRangeKeepTheBarWithinItsRange) {
    PlayLevel extreme = level(kOneLine, 1, 20, 1, "100000");
    // s2 - s1 is 4,000,000,000 here, more than an int can hold, so the bar's share has to be
    // worked out in a wider type. With 30 points it comes to 2,000,000,030 / 4,000,000,000,
    // practically one half.
    extreme.s1 = -2000000000;
    extreme.s2 = 2000000000;
    extreme.s3 = 2147483647;
    ASSERT_TRUE(buildAndStart(extreme));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(layer->getScore(), 30);
    // Half way from s1 to s2: the middle of the bar's second third.
    EXPECT_NEAR(layer->getBarPosition(), 33.3 + 0.333 * 50, 0.01);
    EXPECT_GE(layer->getBarPercentage(), 0.0f);
    EXPECT_LE(layer->getBarPercentage(), 100.0f);
}

// The scene's handler is called directly so that its answer can be read. The same touch on the
// same cell is taken before the last move and refused after it, and the score to reach is far off,
// so the refusal comes from the limit and not from a win.
TEST_F(CookGameLayerTest, TouchesAreRefusedOnceNoMoveAndNoTimeIsLeft) {
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "100000")));
    engine::Touch touch;
    touch.setTouchInfo(0, board->positionOfItem(2, 2));
    engine::Event began(engine::Event::Type::TouchBegan);
    EXPECT_TRUE(scene->onTouchBegan(&touch, &began));
    swap(1, 2, 0, 2);
    EXPECT_EQ(layer->getMovesLeft(), 0);
    EXPECT_TRUE(layer->getLimitReached());
    EXPECT_FALSE(scene->onTouchBegan(&touch, &began)) << "seconds left stay 0 on a move level";
}

TEST_F(CookGameLayerTest, TheLastMoveThatMeetsTheObjectiveWins) {
    // One move; the line of three scores 30, the target.
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "30")));
    swap(1, 2, 0, 2);
    // The limit is reached as soon as the swap is made, before the outcome is known. The wait ends
    // on either outcome, so a wrong loss shows up in the check below and not as a timeout.
    EXPECT_TRUE(layer->getLimitReached());
    ASSERT_TRUE(until([&] { return won() || lost(); }, 20));
    EXPECT_TRUE(won());
    EXPECT_EQ(layer->getScore(), 30);
}

TEST_F(CookGameLayerTest, ALossStartsOnlyOnceTheLastCascadeHasSettled) {
    // The target is one point above what the single line pays, so the level is bound to be lost.
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "31")));
    swap(1, 2, 0, 2);
    bool settledFirst = true;
    ASSERT_TRUE(until(
        [&] {
            // Looked at on every frame, so the first frame that reports the loss is judged: pieces
            // still moving or the 30 points not yet counted mean that it came too early.
            if (lost() && (layer->isMove() || layer->getScore() < 30)) settledFirst = false;
            return lost();
        },
        20));
    EXPECT_TRUE(settledFirst);
    EXPECT_EQ(layer->getScore(), 30);
}

// The loss is asked for by hand with moves still left. At 0.2 s it is still waiting, and the 30
// points that arrive then meet the target. When the wait is over the objectives have to be looked
// at again instead of going through with the loss.
TEST_F(CookGameLayerTest, ObjectivesMetWhileTheLossWaitsTurnItIntoAWin) {
    ASSERT_TRUE(buildAndStart(level(kCalm, 1, 5, 1, "30")));
    layer->GameLose();  // the first call always waits 0.5 s
    stepSeconds(0.2);
    EXPECT_FALSE(lost());
    layer->showScore(30, nullptr);
    ASSERT_TRUE(until([&] { return won() || lost(); }, 30));
    EXPECT_TRUE(won());
}

// --- score and stars ---

struct StarCase {
    // `secondForm` picks the overload of showScore: the one given the points beside the piece,
    // which the case names call the bonus, or the one that reads them from the piece. `bar` is the
    // percentage shown, a whole number cut off from the exact position.
    const char* name;
    int s1, s2, s3;
    bool secondForm;
    std::vector<int> points;  // added one after another
    std::array<bool, 3> lit;
    int starNum;
    float bar;
};

class StarWindows : public PlayFixture, public testing::WithParamInterface<StarCase> {};

TEST_P(StarWindows, LightWhereTheBarIsNotWhereTheStarScoresAre) {
    const StarCase& c = GetParam();
    PlayLevel play = level(kCalm, 1, 5, 1, "1000000");
    play.s1 = c.s1;
    play.s2 = c.s2;
    play.s3 = c.s3;
    ASSERT_TRUE(buildAndStart(play));
    CookGameObj* piece = CookGameObj::create(0, 0, "A", false);
    // Each entry is one call, and how the points are split matters: a star lights for where the
    // bar stands after a call, so a window jumped over within one call can stay dark.
    for (int points : c.points) {
        if (c.secondForm) {
            layer->showScore(points, piece);
        } else {
            piece->setScore(points);
            layer->showScore(piece);
        }
    }
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(layer->isStarLit(star), c.lit[star - 1]) << "star " << star;
    EXPECT_EQ(layer->getStarNum(), c.starNum);
    // With equal star scores a third of the bar has no width, and dividing by it would give an
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(layer->getBarPosition()));
    EXPECT_FLOAT_EQ(layer->getBarPercentage(), c.bar);
}

// Each third of the bar is 33.3 wide. 600 of 1000 gives 0.6 * 33.3 = 19.98, shown as 19; 2900 lies
// 0.9 into the last third, 66.6 + 29.97 = 96.57, shown as 96. On the board a jump to there lights
// only the third star while the star count is already 3. Through the bonus the lower stars light
// as well, and the bar shows 100 instead of 96 or 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarWindows,
    testing::Values(
        StarCase{"first_window", 1000, 2000, 3000, false, {600}, {true, false, false}, 1, 19},
        // 16.5 % then 29.7 %: past the first window, short of the second.
        StarCase{
            "jump_over_the_first_window", 1000, 2000, 3000, false, {500, 400}, {false, false, false}, 0, 29},
        StarCase{"jump_to_80_on_the_board", 1000, 2000, 3000, false, {2900}, {false, false, true}, 3, 96},
        StarCase{"jump_to_80_through_the_bonus", 1000, 2000, 3000, true, {2900}, {true, true, true}, 3, 100},
        StarCase{
            "second_window_through_the_bonus", 1000, 2000, 3000, true, {1200}, {true, true, false}, 2, 39},
        StarCase{"exactly_s3_on_the_board", 1000, 2000, 3000, false, {3000}, {false, false, true}, 3, 99},
        StarCase{"exactly_s3_through_the_bonus", 1000, 2000, 3000, true, {3000}, {true, true, true}, 3, 100},
        StarCase{
            "equal_second_and_third_scores", 1000, 2000, 2000, false, {2500}, {false, false, true}, 3, 99},
        StarCase{"all_scores_equal", 1000, 1000, 1000, false, {1000}, {false, false, true}, 3, 99}),
    [](const testing::TestParamInfo<StarCase>& info) { return std::string(info.param.name); });

// Three thirds of 33.3 make 99.9, not 100. The position is checked here, before it is cut to the
// 99 that the bar shows. level() sets no star scores, so 3000 relies on the defaults of PlayLevel.
TEST_F(CookGameLayerTest, AScoreOfExactlyTheThirdStarScoreIsNinetyNinePointNine) {
    ASSERT_TRUE(buildAndStart(level(kCalm, 1, 5, 1, "1000000")));
    layer->showScore(3000, nullptr);
    EXPECT_FLOAT_EQ(layer->getBarPosition(), 99.9f);
}

// --- objectives ---

TEST_F(CookGameLayerTest, PiecesAreCountedByArrivalsSoMoreCanBeCountedThanAsked) {
    // Two counts run side by side: gettargetNowNum2 rises as soon as a piece is removed,
    // gettargetNowNum only when its flight lands on the icon. With an objective of 2, three
    // removals in one frame all count, because nothing has landed to close it. Once three have
    // landed, the fourth is refused.
    ASSERT_TRUE(buildAndStart(level(kCalm, 1, 5, 2, R"({"A": 2})")));
    ASSERT_EQ(layer->getObjIcons().size(), 1u);
    CookGameObj* icon = layer->getObjIcons()[0];
    CookGameObj* removed = CookGameObj::create(0, 0, "A", false);
    removed->setPosition(board->positionOfItem(3, 0));
    removed->retain();  // it outlives the frames below
    for (int i = 0; i < 3; ++i) layer->RemoveObj(removed);
    EXPECT_EQ(icon->gettargetNowNum2(), 3) << "no flight has landed yet";
    EXPECT_EQ(icon->gettargetNowNum(), 0);
    ASSERT_TRUE(until([&] { return icon->gettargetNowNum() == 3; }, 5));
    // The tick takes the place of the number once the objective is met. Three landings lead to a
    // single "collect" and a single "complete".
    EXPECT_TRUE(icon->getChildByTag(CookGameLayer::kTagIconTick)->isVisible());
    EXPECT_FALSE(icon->getChildByTag(CookGameLayer::kTagIconCount)->isVisible());
    EXPECT_EQ(count("collect"), 1);
    EXPECT_EQ(count("complete"), 1);
    layer->RemoveObj(removed);
    EXPECT_EQ(icon->gettargetNowNum2(), 3) << "arrivals have passed the objective: not counted";
    removed->release();
}

// Unlike the pieces above, the second cell is counted although the first already met the objective
// of 1.
TEST_F(CookGameLayerTest, CellsOfAMetCellObjectiveAreStillCountedAndTurnPlain) {
    const BoardLevel cells =
        inert(BoardLevel({"11XX", "XXXX", "XXXX", "XXXX", "XXXX"}, {"ABCD", "CDAB", "ABCD", "CDAB", "FFBF"}));
    ASSERT_TRUE(buildAndStart(level(cells, 1, 5, 3, R"({"1": 1})")));
    ASSERT_EQ(layer->getGridIcons().size(), 1u);
    CookGrid* icon = layer->getGridIcons()[0];
    // This cell stands at (-1, -1), outside the board, so the two real "1" cells at (0, 0) and (0,
    // 1) change only because the objective is met.
    CookGrid* cleared = CookGrid::create(-1, -1, CookGridData::SharedGridData()->GetGridByKey("1"));
    layer->RemoveGrid(cleared);
    layer->RemoveGrid(cleared);
    EXPECT_EQ(icon->gettargetNowNum2(), 2);
    // The objective is met: the cells of its kind on the board turn plain.
    ASSERT_TRUE(until([&] { return board->getGrid(0, 0)->getKind().key == "X"; }, 3));
    EXPECT_EQ(board->getGrid(0, 1)->getKind().key, "X");
}

TEST_F(CookGameLayerTest, AFifthObjectiveStandsBesideTheFourSlots) {
    // The icons are placed when the level is built, so it need not be started. The fifth has no
    // slot of its own and has to continue the row at the distance between the third and fourth.
    ASSERT_TRUE(buildLevel(level(kCalm, 1, 5, 2, R"({"A": 1, "B": 1, "C": 1, "D": 1, "E": 1})")));
    const std::vector<CookGameObj*>& icons = layer->getObjIcons();
    ASSERT_EQ(icons.size(), 5u);
    const float step = icons[3]->getPositionX() - icons[2]->getPositionX();
    EXPECT_GT(step, 0);
    EXPECT_FLOAT_EQ(icons[4]->getPositionX() - icons[3]->getPositionX(), step);
    EXPECT_FLOAT_EQ(icons[4]->getPositionY(), icons[3]->getPositionY());
}

// Objectives stand centred on the row of slots (the fixture's: 100 points apart, around x 350), so
// that fewer than four leave no empty slot at one end; four fill the slots.
struct SlotCase {
    int targetType;
    const char* target;
    std::vector<float> xs;
};

class ObjectiveSlots : public PlayFixture, public testing::WithParamInterface<SlotCase> {};

// For n objectives, icon i stands at 350 + (i - (n - 1) / 2) * 100: two give 300 and 400, three
// give 250, 350 and 450. Pieces and cells have separate icon lists, and since a level fills only
// one of them, both can be gathered into one row.
TEST_P(ObjectiveSlots, StandCentredOnTheSlots) {
    const SlotCase& c = GetParam();
    ASSERT_TRUE(buildLevel(level(kCalm, 1, 5, c.targetType, c.target)));
    std::vector<float> xs;
    for (CookGameObj* icon : layer->getObjIcons()) xs.push_back(icon->getPositionX());
    for (CookGrid* icon : layer->getGridIcons()) xs.push_back(icon->getPositionX());
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(layer->getScoreGoalLabel(), nullptr) << "only a score level shows a score to reach";
}

INSTANTIATE_TEST_SUITE_P(Counts, ObjectiveSlots,
                         testing::Values(SlotCase{2, R"({"A": 5, "B": 5})", {300, 400}},
                                         SlotCase{2, R"({"A": 5, "B": 5, "C": 5})", {250, 350, 450}},
                                         SlotCase{
                                             2, R"({"A": 5, "B": 5, "C": 5, "D": 5})", {200, 300, 400, 500}},
                                         SlotCase{3, R"({"1": 2, "2": 2})", {300, 400}}));

TEST_F(CookGameLayerTest, AScoreLevelShowsTheScoreToReachOnTheObjectivesBox) {
    ASSERT_TRUE(buildAndStart(level(kCalm, 1, 5, 1, "4500")));
    EXPECT_TRUE(layer->getObjIcons().empty());
    EXPECT_TRUE(layer->getGridIcons().empty());
    engine::LabelAtlas* goal = layer->getScoreGoalLabel();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getString(), "4500");
    EXPECT_TRUE(goal->isVisible());
    // On the box, under its caption.
    const engine::Vec2 at = goal->getParent()->convertToWorldSpace(goal->getPosition());
    EXPECT_FLOAT_EQ(at.x, 350);
    EXPECT_LT(at.y, 1022 + 120);
}

// An objective of 0 gets no icon, which leaves nothing to be met. The bonus tests below use the
// same target to reach the end of a level without a move.
TEST_F(CookGameLayerTest, ALevelWithoutObjectivesIsMetAtTheFirstCheck) {
    ASSERT_TRUE(buildLevel(level(kCalm, 1, 5, 2, R"({"A": 0})")));
    EXPECT_TRUE(layer->getObjIcons().empty());
    stepSeconds(0.6);
    EXPECT_TRUE(CookUserData::sharedUserData()->getisGameCompleted());
}

// --- the end-of-level bonus ---

struct BonusCase {
    // Moves pay one meteor each, so four moves count down 3, 2, 1, 0. Seconds pay in steps of
    // five: 14 give four meteors with 15, 10, 5 and 0 on the counter, 3 and 5 both give one, and 2
    // give none.
    const char* name;
    int levelType;
    int condition;
    int meteors;
    std::set<std::string> counters;  // what the counter shows as meteors land
};

class EndOfLevelBonus : public PlayFixture, public testing::WithParamInterface<BonusCase> {};

TEST_P(EndOfLevelBonus, PaysOutWhatIsLeftOfTheLimit) {
    const BonusCase& c = GetParam();
    ASSERT_TRUE(buildLevel(level(kCalm, c.levelType, c.condition, 2, R"({"A": 0})")));
    // What the counter shows from the first landing on.
    std::set<std::string> shown;
    ASSERT_TRUE(until(
        [&] {
            // Before the first landing the counter still shows the untouched limit, so it is read
            // only once fewer meteors are pending than were sent. Without meteors that never holds
            // and the set stays empty. Being a set, it drops repeated values and does not check
            // their order.
            if (layer->getBonusPending() < layer->getBonusCount()) shown.insert(limitLabel());
            return won();
        },
        60));
    EXPECT_EQ(layer->getBonusCount(), c.meteors);
    EXPECT_EQ(shown, c.counters);
    // Cells may be empty at that moment, so null entries are skipped. A special left over would
    // mean that the win came before the cascade was finished.
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece) {
            EXPECT_EQ(piece->getObjSkillType(), SkillNone) << "every special went off before the win";
        }
    // The stored score has to include what the bonus earned, not just the score at the time the
    // objectives were met.
    EXPECT_EQ(CookUserData::sharedUserData()->GetLevelScore(kLevel), layer->getScore());
}

INSTANTIATE_TEST_SUITE_P(Cases, EndOfLevelBonus,
                         testing::Values(BonusCase{"no_moves_left", 1, 0, 0, {}},
                                         BonusCase{"four_moves", 1, 4, 4, {"3", "2", "1", "0"}},
                                         BonusCase{"two_seconds", 2, 2, 0, {}},
                                         BonusCase{"three_seconds", 2, 3, 1, {"0"}},
                                         BonusCase{"five_seconds", 2, 5, 1, {"0"}},
                                         BonusCase{"fourteen_seconds", 2, 14, 4, {"15", "10", "5", "0"}}),
                         [](const testing::TestParamInfo<BonusCase>& info) {
                             return std::string(info.param.name);
                         });

class BonusTarget : public PlayFixture, public testing::WithParamInterface<unsigned long long> {
    // The seed is chosen first, because the base set-up has to run with it already in place.
    void SetUp() override {
        seed = GetParam();
        PlayFixture::SetUp();
    }
};

// Only A at (0, 0) and B at (0, 1) can be hit, and the single move pays for one meteor. The result
// must be the same under all six seeds, so the choice between two pieces does not hang on the
// random numbers.
TEST_P(BonusTarget, WithTwoPlainPiecesAndOneMoveTheFirstIsAlwaysTheTarget) {
    // Crates, walnuts and merge kinds are no plain pieces; the merge kinds keep a move on the board.
    ASSERT_TRUE(
        buildLevel(level(inert(BoardLevel({"XXXX", "XXXX"}, {"ABKK", "MMWM"})), 1, 1, 2, R"({"A": 0})")));
    // Waits for the one meteor to land and then looks at once, before the special it made goes off
    // and leaves the board.
    ASSERT_TRUE(until([&] { return layer->getBonusCount() == 1 && layer->getBonusPending() == 0; }, 10));
    EXPECT_NE(at(0, 0)->getObjSkillType(), SkillNone);
    EXPECT_EQ(at(0, 1)->getObjSkillType(), SkillNone);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BonusTarget, testing::Values(1ull, 2ull, 3ull, 4ull, 5ull, 6ull));

// --- pause, back key, screens ---

TEST_F(CookGameLayerTest, ThePauseButtonIsRefusedDuringTheIntroAndAfterCompletion) {
    ASSERT_TRUE(buildLevel(level(kCalm, 1, 5, 1, "100000")));
    ASSERT_NE(layer->getPauseButton(), nullptr);
    // The button's centre is given in its own coordinates and converted, so the tap finds it
    // wherever the layout puts it.
    const engine::Vec2 button = layer->getPauseButton()->convertToWorldSpace(
        engine::Vec2(layer->getPauseButton()->getContentSize().width / 2,
                     layer->getPauseButton()->getContentSize().height / 2));
    EXPECT_TRUE(layer->isIntroShowing());
    runner->tap(button);
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "intro";
    ASSERT_TRUE(startPlay());
    runner->tap(button);
    ASSERT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "playing";
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(layer->isPaused());
    // The back key must leave the open pause screen alone: the press that follows still needs it,
    // and is what closes it and sets the scene and the layer going again.
    runner->backKey();
    step();
    press(CookGameScene::kTagPause, 50019);
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(layer->isPaused());
    // Completed: refused again.
    layer->showScore(100000, nullptr);
    // Completion is waited for because it is noticed by a check that runs with the frames, not by
    // showScore itself.
    ASSERT_TRUE(until([&] { return CookUserData::sharedUserData()->getisGameCompleted(); }, 2));
    runner->tap(button);
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "completed";
}

// The level has one move and a score far out of reach, so the swap further down is sure to lose
// and bring up the continue offer.
TEST_F(CookGameLayerTest, TheBackKeyPausesUnlessAScreenIsUp) {
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "100000")));
    runner->backKey();
    step();
    ASSERT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding())
        << "only the main menu's back key closes the game";
    runner->backKey();
    step();
    int pauses = 0;
    // Counted over all children, because a lookup by tag would not tell one pause screen from two.
    for (engine::Node* child : scene->getChildren()) pauses += child->getTag() == CookGameScene::kTagPause;
    EXPECT_EQ(pauses, 1) << "a second back key opens no second pause screen";
    press(CookGameScene::kTagPause, 50019);
    // Lost: the continue offer is up and the back key does nothing.
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return dialog(CookGameScene::kTagContinue) != nullptr; }, 20));
    runner->backKey();
    step();
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
}

// The board is five rows of four, 20 cells. The second call comes while the scene is already
// paused, and adding the cells again would make 40.
TEST_F(CookGameLayerTest, PausingTwiceHandsThePoolEachCellOnce) {
    ASSERT_TRUE(buildAndStart(level(kCalm, 1, 5, 1, "100000")));
    scene->PauseGame();
    scene->PauseGame();
    EXPECT_EQ(MyArmaturePool::SharedArmaturePool()->getLevelCells().size(), 20u);
    scene->resumeGame();
}

struct LossCase {
    // The stored count goes up by one with each loss and stays at 9: 0 becomes 1, 8 becomes 9, and
    // 9 remains 9.
    int loseTimesBefore;
    int loseTimesAfter;
};

class LossRecords : public PlayFixture, public testing::WithParamInterface<LossCase> {};

TEST_P(LossRecords, ALossIsStoredAndItsCountStopsAtNine) {
    CookUserData::sharedUserData()->setLevelLoseTimes(kLevel, GetParam().loseTimesBefore);
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "100000")));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return lost(); }, 20));
    CookUserData* user = CookUserData::sharedUserData();
    EXPECT_TRUE(user->getisGameFinished());
    // The 30 points of the one line are stored even though the level was lost.
    EXPECT_EQ(user->GetLevelScore(kLevel), 30);
    EXPECT_EQ(user->GetValueByKey("EndGameState", "0"), 2);
    EXPECT_EQ(user->getLevelLoseTimes(kLevel), GetParam().loseTimesAfter);
    // Levels 1 to 3 always offer to continue; turning it down shows the lose screen.
    ASSERT_NE(dialog(CookGameScene::kTagContinue), nullptr);
    press(CookGameScene::kTagContinue, 50023);
    EXPECT_EQ(dialog(CookGameScene::kTagContinue), nullptr);
    EXPECT_NE(dialog(CookGameScene::kTagLose), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LossRecords, testing::Values(LossCase{0, 1}, LossCase{8, 9}, LossCase{9, 9}));

TEST_F(CookGameLayerTest, PayingForAContinueGivesThreeMovesAndPlayGoesOn) {
    // Exactly the price of one continue: the button is enabled with 10, and the payment leaves 0.
    engine::KeyValueStore::getInstance().setIntegerForKey("USER_GOLD", 10);
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 1, 1, "100000")));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return dialog(CookGameScene::kTagContinue) != nullptr; }, 20));
    EXPECT_TRUE(dialog(CookGameScene::kTagContinue)->isButtonEnabled(50026));
    press(CookGameScene::kTagContinue, 50026);
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    EXPECT_EQ(store.getIntegerForKey("USER_GOLD", -1), 0);
    // Counted by the payment and by the continue it pays for.
    EXPECT_EQ(store.getIntegerForKey("GAME_RESURRECTION", -1), 2);
    // The limit was used up by the swap, so the three moves are all that is left, and the flag for
    // a reached limit has to be cleared along with the outcome, or the board would go on refusing
    // touches.
    EXPECT_EQ(layer->getMovesLeft(), 3);
    EXPECT_FALSE(layer->getLimitReached());
    EXPECT_FALSE(lost());
    EXPECT_FALSE(scene->isPaused());
    engine::Touch touch;
    touch.setTouchInfo(0, board->positionOfItem(2, 2));
    engine::Event began(engine::Event::Type::TouchBegan);
    // Tried again on each frame, since the board need not take touches in the same frame as the
    // payment.
    EXPECT_TRUE(until([&] { return scene->onTouchBegan(&touch, &began); }, 5))
        << "the board takes touches again";
}

// One of three moves meets the target of 30 exactly, leaving two for the bonus. The stored score
// and stars are compared with the layer only after the win, when the bonus has been added.
TEST_F(CookGameLayerTest, AWinIsStoredAndShowsTheWinScreen) {
    ASSERT_TRUE(buildAndStart(level(kOneLine, 1, 3, 1, "30")));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return won(); }, 30));
    CookUserData* user = CookUserData::sharedUserData();
    EXPECT_TRUE(user->getisGameFinished());
    EXPECT_EQ(user->GetLevelScore(kLevel), layer->getScore());
    EXPECT_EQ(user->GetLevelStarNum(kLevel), layer->getStarNum());
    EXPECT_EQ(user->GetUnlockLevel(), kLevel);
    EXPECT_NE(dialog(CookGameScene::kTagWin), nullptr);
    EXPECT_GT(layer->getScore(), 30) << "the two moves left were paid out";
}

// A level that can never be played on ends as lost, straight to the lose screen (a continue could
// not help), instead of sitting there; the log says why and names the level file.
struct StuckCase {
    // `within` is how long the level may take to end. It differs because a level with no limit to
    // play against ends at once, while a board that never rests has to be watched for a while
    // first.
    const char* name;
    PlayLevel level;
    double within;  // seconds
};

void PrintTo(const StuckCase& c, std::ostream* os) {
    *os << c.name;
}

class StuckLevelTest : public PlayFixture, public testing::WithParamInterface<StuckCase> {};

TEST_P(StuckLevelTest, EndsAsLostInsteadOfSittingThere) {
    // Created before the level is built, so that lines logged during building are caught as well.
    LogCapture log;
    ASSERT_TRUE(buildLevel(GetParam().level));
    ASSERT_TRUE(until([&] { return lost(); }, GetParam().within))
        << "outcome " << static_cast<int>(layer->getOutcome()) << ", score " << layer->getScore()
        << testing::PrintToString(log.lines);
    // Gives the lose screen time to come up. An ordinary loss on this level offers to continue
    // first, so the absence of that offer is what sets this ending apart.
    stepSeconds(0.5);
    EXPECT_NE(dialog(CookGameScene::kTagLose), nullptr);
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagContinue), nullptr);
    EXPECT_TRUE(log.contains("CookLevel/1.json: ")) << testing::PrintToString(log.lines);
    EXPECT_TRUE(log.contains("; the level ends")) << testing::PrintToString(log.lines);
}

// The spawn table holds nothing but A, so each refill makes new lines and the cascade never comes
// to an end. Unlike the boards above it is not passed through inert.
BoardLevel oneColour() {
    BoardLevel board(kTiles, {"@@@@", "@@@@", "@@@@", "@@@@", "@@@@"});
    board.spawn = R"({"A": 10})";
    return board;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StuckLevelTest,
    testing::Values(StuckCase{"OneCell", level(BoardLevel({"X"}, {"A"}), 1, 20, 1, "100000"), 5},
                    StuckCase{"OneColourLinesUpForEver", level(oneColour(), 1, 20, 1, "100000000"),
                              CookMapLayer::kRestlessSeconds + 10},
                    StuckCase{"NoMoves", level(kOneLine, 1, 0, 1, "100000"), 3},
                    StuckCase{"NoSeconds", level(kOneLine, 2, 0, 1, "100000"), 3},
                    StuckCase{"NoLimitType", level(kOneLine, 3, 20, 1, "100000"), 3}),
    [](const testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cooktest
