// The gift box before the levels from 6 on, touched as a player touches it: the chest, the draw
// from the level's own fruit kinds, redrawing, and the gift on the board when the level starts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/ui/ImageView.h"
#include "screens/JourneyFixture.h"

namespace cooktest {
namespace {

namespace Play = CookLayouts::Play;

// Indexed by GameGiftCondType: 0 is "A", 1 is "B", 5 is "F". The order has to match the numbers
// the draw stores, or giftLetter() names the wrong kind.
constexpr const char* kKinds = "ABCDEF";

// Drives the box by touch and reads the outcome from the static fields of CookConfigData. Opening
// the chest fills GameGiftSkillType, GameGiftCondType, GameGiftCount and GameGiftLevel and sets
// GameCanGift; the start of the level then uses them. writeGiftLevels() comes before openBox(),
// which needs the level content and the unlocked levels, and playLevel() or followLevel() before
// anything that reads `board`.
class GiftBox : public Journey {
protected:
    // Level 7 on a board of random pieces (and level 3), both open.
    void writeGiftLevels(const std::string& spawn = R"({"A": 10, "B": 10, "C": 10, "D": 10, "E": 10})") {
        tables.config = "key,value,number\nspeed,7,\nmax_level,30,\n";
        BoardLevel board({"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"},
                         {"@@@@@", "@@@@@", "@@@@@", "@@@@@", "@@@@@"});
        board.spawn = spawn;
        for (int level : {3, 7}) {
            PlayLevel play;
            play.board = board;
            play.target = "100000";
            writeContent(board, level);
            content.write("CookLevel/" + std::to_string(level) + ".json", play.json());
        }
        // The value is the highest level won, so 8 opens the levels up to 9, with 3 and 7 among
        // them.
        CookUserData::sharedUserData()->SetUnlockLevel(8);
    }
    // Level selection with level 7's gift box up.
    bool openBox(int level = 7) {
        if (!openLevelSelection()) return false;
        // Scrolling comes first because the tap goes to the place the button has at that moment.
        scrollTo(level);
        runner->tap(levelButton(level));
        step();
        return giftBox() != nullptr;
    }
    // A failed ASSERT in a void helper returns from the helper only; the calling test runs on
    // after it.
    void tapChest() {
        ASSERT_NE(giftBox()->getChest(), nullptr);
        runner->tap(giftBox()->getChest()->getPosition());
        step();
    }
    // A touch on the gift's band, across the screen from the gift.
    void tapGift() {
        ASSERT_NE(giftBox()->getGift(), nullptr);
        runner->tap(engine::Vec2(650, giftBox()->getGift()->getPositionY()));
        step();
    }
    // Play, and the level it leads to through the loading screen.
    bool playLevel() {
        tapDialog(giftBox(), Play::kPlay.tag);
        return passLoadingScreen() && followLevel();
    }
    // Points the fixture's scene, board and layer at the level now running, since the ones from
    // before belong to a scene that has been left. Without a level scene all three become null and
    // the result is false, so callers assert on it before they touch the board.
    bool followLevel() {
        scene = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
        board = scene ? scene->getMapLayer() : nullptr;
        layer = scene ? scene->getGameLayer() : nullptr;
        return board != nullptr;
    }
    std::string giftLetter() const { return std::string(1, kKinds[CookConfigData::GameGiftCondType]); }
    // The specials on the board, and the pieces of the gift's kind.
    int specialsOnBoard() const {
        int n = 0;
        // Adds 1 or 0 for a cell: empty cells are null and count as 0.
        for (CookGameObj* piece : board->getObjMatrix()) n += piece && piece->getObjSkillType() != SkillNone;
        return n;
    }
    // Colour balls are counted through this too, under their own key "N", because they do not keep
    // a fruit letter.
    int piecesOfKind(const std::string& key) const {
        int n = 0;
        for (CookGameObj* piece : board->getObjMatrix()) n += piece && piece->getKind().key == key;
        return n;
    }
};

TEST_F(GiftBox, ComesUpForItsLevelWithThePlayButtonAndTheChestClosed) {
    writeGiftLevels();
    ASSERT_TRUE(openBox());
    CooklibaoLayer* box = giftBox();
    EXPECT_EQ(box->getZOrder(), CooklibaoLayer::kZOrder);
    EXPECT_EQ(box->getLevel(), 7);
    // These are the two flags the loading screen reads. Into the level without the gift flag makes
    // Play start the level itself instead of returning to level selection.
    EXPECT_FALSE(CookConfigData::isShowGiftLayer);
    EXPECT_TRUE(CookConfigData::isShowGameOrLevel);
    EXPECT_TRUE(box->isButtonEnabled(Play::kPlay.tag));
    EXPECT_FALSE(box->isButtonEnabled(Play::kOpen.tag));
    auto* label = dynamic_cast<engine::AtlasLabel*>(box->widget(Play::kLevel.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "7");
    EXPECT_NE(box->getChest(), nullptr);
    EXPECT_EQ(box->getGift(), nullptr);
    EXPECT_FALSE(CookConfigData::GameCanGift);
}

TEST_F(GiftBox, TheDrawGivesOnlyTheLevelsOwnKindsAndEachRedrawCallsTheGiftAd) {
    // With only "B" and "F" in the spawn table, the condition type can be 1 or 5 and nothing else.
    writeGiftLevels(R"({"B": 10, "F": 10})");
    ASSERT_TRUE(openBox());
    tapChest();
    EXPECT_EQ(giftBox()->getChest(), nullptr);
    EXPECT_EQ(count("ui_open_chest"), 1);
    std::set<int> types;
    // The first pass checks the chest's own draw; the tap at the end of a pass makes the draw that
    // the next pass checks. That is why the number of ads equals `draw`, starting at 1.
    for (int draw = 1; draw <= 30; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_NE(giftBox()->getGift(), nullptr);
        EXPECT_EQ(OpJni::commandCount("showGiftAd"), draw);
        EXPECT_TRUE(CookConfigData::GameCanGift);
        EXPECT_EQ(CookConfigData::GameGiftLevel, 7);
        EXPECT_TRUE(CookConfigData::GameGiftCondType == 1 || CookConfigData::GameGiftCondType == 5)
            << CookConfigData::GameGiftCondType;
        EXPECT_GE(CookConfigData::GameGiftCount, 1);
        EXPECT_LE(CookConfigData::GameGiftCount, 3);
        types.insert(CookConfigData::GameGiftSkillType);
        // The gift shown is the gift pending.
        CookGameObj* gift = giftBox()->getGift();
        // Type 4 is the colour ball, shown as "N" whatever letter was drawn with it.
        EXPECT_EQ(gift->getKind().key, CookConfigData::GameGiftSkillType == 4 ? "N" : giftLetter());
        // A tap before kRedrawDelay has passed is ignored, so the wait goes slightly beyond it.
        stepSeconds(CooklibaoLayer::kRedrawDelay + 0.05);
        tapGift();
        // A redraw replaces the gift inside the same box and must not stack a second box on the
        // scene.
        EXPECT_EQ(countOnScene<CooklibaoLayer>(), 1);
    }
    EXPECT_GE(types.size(), 3u) << "rows, columns and diagonals at least";
}

TEST_F(GiftBox, ItsHintSaysWhatATouchDoesBeforeAndAfterTheChestIsOpen) {
    writeGiftLevels();
    ASSERT_TRUE(openBox());
    // The same widget is kept through the whole test, so the checks below see its image change in
    // place.
    auto* tip = dynamic_cast<engine::ImageView*>(giftBox()->widget(Play::kTip.name));
    ASSERT_NE(tip, nullptr);
    const std::string closed = tip->getImage();
    EXPECT_NE(closed, Play::kTipAgain);
    tapChest();
    EXPECT_EQ(tip->getImage(), Play::kTipAgain) << "no chest is left to tap";
    stepSeconds(CooklibaoLayer::kRedrawDelay + 0.05);
    tapGift();
    EXPECT_EQ(OpJni::commandCount("showGiftAd"), 2);
    EXPECT_EQ(tip->getImage(), Play::kTipAgain);
}

TEST_F(GiftBox, AGiftTouchedTooSoonIsNotDrawnAgain) {
    writeGiftLevels();
    ASSERT_TRUE(openBox());
    tapChest();
    // This tap comes 0.2 s after the chest and is ignored; the next one, after 0.4 s more, draws
    // again. The test therefore holds only while kRedrawDelay lies between about 0.2 and 0.6 s.
    stepSeconds(0.2);
    tapGift();
    EXPECT_EQ(OpJni::commandCount("showGiftAd"), 1);
    stepSeconds(0.4);
    tapGift();
    EXPECT_EQ(OpJni::commandCount("showGiftAd"), 2);
}

class GiftOnTheBoard : public GiftBox, public testing::WithParamInterface<int> {};

TEST_P(GiftOnTheBoard, PlayStartsTheLevelWithTheDrawnGiftPlaced) {
    writeGiftLevels();
    // Seeded before the box opens, so a given seed repeats the same draw and a failing case can be
    // run again.
    engine::Director::getInstance()->getRandom().setSeed(GetParam());
    ASSERT_TRUE(openBox());
    tapChest();
    // Copied before Play, because placing the gifts lowers GameGiftCount.
    const int type = CookConfigData::GameGiftSkillType;
    const int gifts = CookConfigData::GameGiftCount;
    const std::string letter = giftLetter();
    ASSERT_TRUE(playLevel());
    EXPECT_EQ(scene->getLevel(), 7);
    if (type == 4) {
        // Colour balls go to random pieces.
        EXPECT_EQ(piecesOfKind("N"), gifts);
    } else {
        // There may be fewer pieces of the letter than gifts. With 3 gifts and 2 such pieces, 2
        // are placed and the third stays pending, which keeps GameCanGift true below. Counting
        // after the start works because a piece made special keeps its kind.
        const int placed = std::min(gifts, piecesOfKind(letter));
        EXPECT_EQ(specialsOnBoard(), placed);
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece && piece->getObjSkillType() != SkillNone) {
                EXPECT_EQ(piece->getKind().key, letter);
                // Type 1 clears a row, 2 a column; what is left here, with 4 handled above, is the
                // diagonal special.
                EXPECT_EQ(piece->getObjSkillType(), type == 1 ? SkillH : type == 2 ? SkillV : SkillX);
            }
    }
    EXPECT_EQ(CookConfigData::GameCanGift, CookConfigData::GameGiftCount > 0) << "pending only what is left";
}

// The end of Range is exclusive: seeds 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, GiftOnTheBoard, testing::Range(1, 9));

TEST_F(GiftBox, ClosedItKeepsTheGiftForItsLevel) {
    writeGiftLevels();
    ASSERT_TRUE(openBox());
    tapChest();
    // Kept from the first visit; the second visit never opens the chest, so what is placed must
    // come from this draw.
    const int gifts = CookConfigData::GameGiftCount;
    const int type = CookConfigData::GameGiftSkillType;
    stepSeconds(0.6);
    tapDialog(giftBox(), Play::kClose.name);
    EXPECT_EQ(giftBox(), nullptr);
    EXPECT_EQ(count("btnClick"), 2) << "the level's button and the close";
    EXPECT_TRUE(CookConfigData::GameCanGift);
    // Back to the same level: its box again, and Play without opening the chest.
    stepSeconds(0.5);
    ASSERT_TRUE(openBox());
    ASSERT_TRUE(playLevel());
    if (type == 4) {
        EXPECT_EQ(piecesOfKind("N"), gifts);
    } else {
        // No exact number here, since it depends on how many pieces of the letter the random board
        // holds.
        EXPECT_GT(specialsOnBoard(), 0);
    }
}

TEST_F(GiftBox, AGiftDrawnForOneLevelDoesNotGoToAnother) {
    writeGiftLevels();
    ASSERT_TRUE(openBox());
    tapChest();
    stepSeconds(0.6);
    tapDialog(giftBox(), Play::kClose.name);
    stepSeconds(0.5);
    // Level 3 is below 6, so the tap leads to the level without a gift box in between.
    ASSERT_TRUE(tapLevel(3));
    ASSERT_TRUE(followLevel());
    EXPECT_EQ(scene->getLevel(), 3);
    EXPECT_EQ(specialsOnBoard(), 0);
    EXPECT_EQ(piecesOfKind("N"), 0);
    // Starting another level drops the pending gift altogether instead of keeping it for level 7.
    EXPECT_FALSE(CookConfigData::GameCanGift);
    EXPECT_FALSE(CookConfigData::GameInitGiftFinish) << "nor to its new pieces";
}

TEST_F(GiftBox, WithoutItsLayoutATapClosesIt) {
    writeGiftLevels();
    // Removed after writeGiftLevels() and before the box is built, so the box comes up with no
    // chest and no buttons to touch.
    content.remove(Play::kFile);
    ASSERT_TRUE(openBox());
    runner->tap(engine::Vec2(360, 100));
    step();
    EXPECT_EQ(giftBox(), nullptr);
    EXPECT_NE(levelSelection(), nullptr);
}

// The cells the first lesson of a level's tutorial uses stay as the lesson shows them.
struct LessonCase {
    const char* name;
    int type;  // the gift: 1 row specials of "A", 4 colour balls
    std::vector<std::string> pieces;
};

// Lets GoogleTest print the case's name in its messages instead of the raw bytes of the struct.
void PrintTo(const LessonCase& c, std::ostream* os) {
    *os << c.name;
}

class GiftAndLesson : public GiftBox, public testing::WithParamInterface<LessonCase> {};

TEST_P(GiftAndLesson, GiftsStayOffTheCellsOfTheFirstLesson) {
    writeGiftLevels(R"({"A": 10, "B": 10, "C": 10})");
    BoardLevel lesson({"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"}, GetParam().pieces);
    lesson.spawn = R"({"A": 10, "B": 10, "C": 10})";
    PlayLevel play;
    play.board = lesson;
    play.target = "100000";
    // Replaces the content writeGiftLevels() wrote for level 7 with the lesson's board.
    writeContent(lesson, 7);
    content.write("CookLevel/7.json", play.json());
    content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": [7]})");
    // Only (0, 0), (0, 1) and (1, 0) are free of the lesson.
    content.write("DocJSON/tutorial_0007.json", R"({"steps": [{"disabledGemsArray":
        ["xx111", "x1111", "11111", "11111", "11111"]}]})");
    // Drops a manager made earlier, which would not know the tutorial files just written.
    CookTutorialManager::destroyInstance();
    ASSERT_TRUE(openBox());
    // A gift already drawn for level 7, the way the chest sets it.
    CookConfigData::GameCanGift = true;
    // Set by hand instead of through the chest, whose draw is random: the type comes from the
    // case, 0 stands for "A", and three gifts would fill exactly the three free cells.
    CookConfigData::GameGiftSkillType = GetParam().type;
    CookConfigData::GameGiftCondType = 0;
    CookConfigData::GameGiftCount = 3;
    CookConfigData::GameGiftLevel = 7;
    ASSERT_TRUE(playLevel());
    // Pairs of row and column, matching the "x" marks in the tutorial text: two in row 0, one in
    // row 1.
    const std::set<std::pair<int, int>> free = {{0, 0}, {0, 1}, {1, 0}};
    int placed = 0;
    for (int r = 0; r < board->getHeight(); ++r)
        for (int c = 0; c < board->getWidth(); ++c) {
            CookGameObj* piece = at(r, c);
            if (!piece || piece->getObjSkillType() == SkillNone) continue;
            ++placed;
            EXPECT_TRUE(free.count({r, c})) << "a gift at row " << r << " col " << c;
        }
    // Without this the loop would also pass when no gift was placed at all.
    EXPECT_GE(placed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, GiftAndLesson,
    // Rows: "A" pieces on every cell; colour balls go to random pieces only.
    testing::Values(LessonCase{"RowSpecials", 1, {"AAAAA", "AAAAA", "AAAAA", "AAAAA", "AAAAA"}},
                    LessonCase{"ColourBalls", 4, {"@@@@@", "@@@@@", "@@@@@", "@@@@@", "@@@@@"}}),
    [](const testing::TestParamInfo<LessonCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cooktest
