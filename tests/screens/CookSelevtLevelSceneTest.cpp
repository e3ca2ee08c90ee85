// Level selection, touched as a player touches it: what each button shows from the save, where the
// list opens, which touches start a level and where they lead, the free-coins buttons and the back
// key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookMenuEx.h"
#include "Classes/screens/UIUtil.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "screens/JourneyFixture.h"

namespace cooktest {
namespace {

namespace Level = CookLayouts::Level;

using LevelSelection = Journey;

// Tells whether a node is a sprite showing the given image. The texture cache hands back the same
// texture for the same path, so comparing pointers is enough. The check for a texture comes first
// because a sprite without one would otherwise match an image that failed to load. Null and nodes
// of other types give false.
bool shows(engine::Node* sprite, const char* image) {
    auto* s = dynamic_cast<engine::Sprite*>(sprite);
    return s && s->getTexture() && s->getTexture() == engine::TextureCache::getInstance().addImage(image);
}

// What a level button shows on its normal image: "locked"/"open", then "reward" or the lit stars.
std::string looks(CookLevelMenu* button) {
    // The stars, the number and the reward icon are all children of this normal image, so one pass
    // over its children finds everything the player sees on the button.
    engine::Node* image = button->getItem()->getNormalImage();
    // Any image other than the locked one counts as open.
    std::string text = shows(image, CookLevelMenu::kLockedImage) ? "locked" : "open";
    int lit = 0;
    bool reward = false;
    std::string number;
    for (engine::Node* child : image->getChildren()) {
        // Unlit stars use another image and are passed over, so a level without stars reads as 0.
        if (shows(child, "UI/Cooklevel/Cook_level_star1.png")) ++lit;
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) number = label->getString();
        // The icon depends on the level, so another level's reward icon would not count as a
        // reward here.
        reward = reward || shows(child, UIUtil::rewardIconOf(button->getLevel()));
    }
    // A reward takes the place of the star count in the text, so lit stars beside a reward icon
    // would go unreported.
    text += reward ? " reward" : " " + std::to_string(lit);
    // The number and the touch state are added when they differ from the usual, which keeps the
    // expected strings short: a plain open level with two stars is "open 2", an ordinary locked
    // one "locked 0 untouchable".
    if (number != std::to_string(button->getLevel())) text += " number " + number;
    if (!button->getMenu()->isEnabled()) text += " untouchable";
    return text;
}

// --- what the buttons show ---

struct ListCase {
    // A save and what some of its buttons must look like, written in the words looks() returns.
    const char* name;
    // The last level won; the one after it is open as well, so 12 opens level 13 and leaves 14
    // locked.
    int unlocked;
    // The highest tenth level whose reward has been taken; with 10 stored, level 10 shows its
    // stars and level 20 still its reward.
    int rewarded;                      // "RECEIVED_AWARD_LEVEL"
    // Levels left out have nothing stored and are expected to show no lit star.
    std::map<int, int> stars;          // stored stars by level
    std::map<int, std::string> shown;  // what some buttons show
};

// GoogleTest picks this up by the argument's type, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class ListFromTheSave : public LevelSelection, public testing::WithParamInterface<ListCase> {};

TEST_P(ListFromTheSave, ShowsStarsLocksAndRewardsAsStored) {
    const ListCase& c = GetParam();
    // The number of levels comes from the written configuration, and the save is filled in before
    // the scene opens because the buttons are built from both.
    writeLevels(30, {});
    CookUserData* user = CookUserData::sharedUserData();
    user->SetUnlockLevel(c.unlocked);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.rewarded);
    for (const auto& [level, stars] : c.stars) user->SetLevelStarNum(level, stars);
    CookSelevtLevelScene* levels = openLevelSelection();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getLevelCount(), 30);
    // Opening the scene also passes the number of levels on to the user data.
    EXPECT_EQ(user->getMaxLevel(), 30);
    for (const auto& [level, expected] : c.shown)
        EXPECT_EQ(looks(levels->getLevelButton(level)), expected) << level;
}

// Tenth levels differ from the others while locked: for a fresh player level 2 is untouchable, but
// levels 10 and 30 show their reward and still take touches, since they answer with a notice. In
// the last row level 29 is won without stored stars and reads "open 0".
INSTANTIATE_TEST_SUITE_P(
    Saves, ListFromTheSave,
    testing::Values(
        ListCase{"FreshPlayer",
                 0,
                 0,
                 {},
                 {{1, "open 0"}, {2, "locked 0 untouchable"}, {10, "locked reward"}, {30, "locked reward"}}},
        ListCase{"TwelveWon",
                 12,
                 10,
                 {{1, 3}, {2, 1}, {12, 2}},
                 {{1, "open 3"},
                  {2, "open 1"},
                  {10, "open 0"},
                  {12, "open 2"},
                  {13, "open 0"},
                  {14, "locked 0 untouchable"},
                  {20, "locked reward"}}},
        // A tenth level reached but whose reward is still to take shows the reward, not its stars.
        ListCase{"TwentyReachedNotRewarded",
                 19,
                 10,
                 {{20, 2}},
                 {{20, "open reward"}, {21, "locked 0 untouchable"}}},
        ListCase{"AllWon", 30, 30, {{30, 3}}, {{30, "open 3"}, {29, "open 0"}}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelection, ButtonsStandThreeARowLevelOneTopLeft) {
    writeLevels(30, {});
    CookSelevtLevelScene* levels = openLevelSelection();
    ASSERT_NE(levels, nullptr);
    // The width is read from a button, so the expected columns hold whatever size the image has.
    const float w = levels->getLevelButton(1)->getContentSize().width;
    // Three buttons share the 720 points of width with four equal gaps, one at either edge and two
    // between. Positions are centres, so the first column stands at one gap plus half a width.
    const float gap = (720 - 3 * w) / 4;
    EXPECT_FLOAT_EQ(levels->getLevelButton(1)->getPositionX(), gap + w / 2);
    EXPECT_FLOAT_EQ(levels->getLevelButton(2)->getPositionX(), 2 * gap + 1.5f * w);
    EXPECT_FLOAT_EQ(levels->getLevelButton(3)->getPositionX(), 3 * gap + 2.5f * w);
    // Rows are 220 points high and y grows upwards. Thirty levels make ten rows, so level 1 in the
    // top row has nine below it and its centre at 9 * 220 + 110 = 2090, while level 30 in the
    // bottom row is at 110.
    EXPECT_FLOAT_EQ(levels->getLevelButton(1)->getPositionY(), 9 * 220 + 110);
    EXPECT_FLOAT_EQ(levels->getLevelButton(4)->getPositionY(), 8 * 220 + 110);
    EXPECT_FLOAT_EQ(levels->getLevelButton(30)->getPositionY(), 110);
    EXPECT_EQ(levels->getScrollView()->getViewSize().height, CookSelevtLevelScene::kListHeight);
    EXPECT_EQ(levels->getScrollView()->getPositionY(), CookSelevtLevelScene::kListY);
}

TEST_F(LevelSelection, AConfigurationWithoutANumberOfLevelsListsNinetyNine) {
    writeLevels(30, {});
    // Replaces the configuration written just above: the max_level row is still there but its
    // value is empty, which must count as no number rather than as zero levels.
    tables.config = "key,value,number\nspeed,7,\nmax_level,,\n";
    writeContent(oneLineBoard(), 1);
    CookSelevtLevelScene* levels = openLevelSelection();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getLevelCount(), 99);
    // The fallback reaches the user data too, not just the list.
    EXPECT_EQ(CookUserData::sharedUserData()->getMaxLevel(), 99);
}

// --- where the list opens ---

struct ScrollCase {
    const char* name;
    // The size of the list, the last level won, and the level the player comes from, with 0 for
    // none.
    int levels, unlocked, current;
    int inView;  // a level whose row the window shows
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningScroll : public LevelSelection, public testing::WithParamInterface<ScrollCase> {};

TEST_P(OpeningScroll, ShowsTheRowOfTheLevelToPlay) {
    const ScrollCase& c = GetParam();
    writeLevels(c.levels, {});
    CookUserData::sharedUserData()->SetUnlockLevel(c.unlocked);
    CookSelevtLevelScene* levels = openLevelSelection(c.current);
    ASSERT_NE(levels, nullptr);
    // A button's place in the window is its place in the content plus the scroll offset, where 0
    // is the window's bottom edge. The centre has to lie strictly inside, so a row showing less
    // than half of itself fails.
    const float y =
        levels->getLevelButton(c.inView)->getPositionY() + levels->getScrollView()->getContentOffset().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, CookSelevtLevelScene::kListHeight);
}

// Without a current level the list opens at the first level not yet won: 40 won looks for 41. Ten
// won looks for 10, which shares its row with 11. Coming back from level 12 must show 14 instead
// of 41, and those two rows are nine apart, 1980 points.
INSTANTIATE_TEST_SUITE_P(
    Saves, OpeningScroll,
    testing::Values(ScrollCase{"FreshPlayer", 99, 0, 0, 1}, ScrollCase{"TenWon", 99, 10, 0, 10},
                    ScrollCase{"FortyWon", 99, 40, 0, 41},
                    ScrollCase{"BackFromAnEarlierLevel", 99, 40, 12, 14},
                    ScrollCase{"NearlyAllWon", 99, 98, 0, 99}, ScrollCase{"ThirtyLevels", 30, 7, 0, 8}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelection, NearlyAllWonOpensAtTheBottomOfTheList) {
    writeLevels(99, {});
    CookUserData::sharedUserData()->SetUnlockLevel(98);
    CookSelevtLevelScene* levels = openLevelSelection();
    ASSERT_NE(levels, nullptr);
    // An offset of 0 puts the content's bottom edge on the window's, so the list does not scroll
    // past its last row to centre level 99.
    EXPECT_EQ(levels->getScrollView()->getContentOffset().y, 0);
}

// --- touching a button ---

TEST_F(LevelSelection, ALockedTenthLevelShowsItsNoticeForASecond) {
    writeLevels(30, {1});
    ASSERT_NE(openLevelSelection(), nullptr);
    runner->tap(levelButton(10));
    step();
    // The notice answers in place of starting the level, because a tenth level takes touches even
    // while it is locked.
    ASSERT_TRUE(up(CookSelevtLevelScene::kTagLockedNotice));
    EXPECT_EQ(running()->getChildByTag(CookSelevtLevelScene::kTagLockedNotice)->getZOrder(),
              CookSelevtLevelScene::kZBoxes);
    // Counted after the first tap, so the comparison below catches a click made by the second tap
    // alone.
    const int clicks = count("btnClick");
    // Again within the second: nothing more.
    stepSeconds(0.5);
    runner->tap(levelButton(10));
    step();
    EXPECT_EQ(countOnScene<engine::Layer>(), 2) << "level selection and one notice";
    EXPECT_EQ(count("btnClick"), clicks);
    stepSeconds(0.45);
    // The second tap did not renew the time either: the notice goes about half a second after it,
    // when the first tap's second is over.
    EXPECT_FALSE(up(CookSelevtLevelScene::kTagLockedNotice));
    EXPECT_NE(levelSelection(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0) << "no level chosen";
}

TEST_F(LevelSelection, AnOrdinaryLockedLevelTakesNoTouch) {
    writeLevels(30, {1});
    // Level 13 is the last open one, which makes 14 an ordinary locked level and 20 a locked one
    // with a reward.
    CookUserData::sharedUserData()->SetUnlockLevel(12);
    ASSERT_NE(openLevelSelection(), nullptr);
    // Levels 14 and 20 in the window.
    levelSelection()->getScrollView()->setContentOffset(engine::Vec2(0, -700));
    runner->tap(levelButton(14));
    step(5);
    EXPECT_FALSE(up(CookSelevtLevelScene::kTagLockedNotice));
    // Level selection is the scene's one child, so the tap opened nothing else under another tag
    // either.
    EXPECT_EQ(running()->getChildren().size(), 1u);
    // The list has not moved since the tap on 14. That this one is answered shows touches do reach
    // the buttons at this offset, so 14 stayed silent because it is locked.
    runner->tap(levelButton(20));
    step();
    EXPECT_TRUE(up(CookSelevtLevelScene::kTagLockedNotice)) << "level 20 looks locked and says so";
}

// How far the finger travels between touch and lift, in points with y upwards, and whether the
// level still starts.
struct DragCase {
    const char* name;
    float dx, dy;
    bool starts;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragOnAButton : public LevelSelection, public testing::WithParamInterface<DragCase> {};

TEST_P(DragOnAButton, StartsTheLevelOnlyWhenTheFingerMovedLessThanTwentyPoints) {
    const DragCase& c = GetParam();
    writeLevels(30, {1});
    ASSERT_NE(openLevelSelection(), nullptr);
    const engine::Vec2 from = levelButton(1);
    // The drag begins at the button's centre, so the distance moved is what decides, not where the
    // finger went down.
    runner->drag(from, from + engine::Vec2(c.dx, c.dy), 3);
    step();
    EXPECT_EQ(loadingUp(), c.starts);
}

// The limit itself is excluded: 19 points still count as a tap and 20 already as a scroll,
// whichever way the finger goes. In the diagonal case 15 points across would pass alone, but the
// 40 upwards rule it out, so both directions have to stay under the limit.
INSTANTIATE_TEST_SUITE_P(
    Moves, DragOnAButton,
    testing::Values(DragCase{"StillFinger", 0, 0, true}, DragCase{"NineteenDown", 0, -19, true},
                    DragCase{"NineteenAcross", 19, 0, true}, DragCase{"TwentyDown", 0, -20, false},
                    DragCase{"TwentyAcross", -20, 0, false}, DragCase{"ADiagonalSwipe", 15, 40, false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelection, AButtonHalfUnderTheBarsTakesNoTouch) {
    writeLevels(30, {1, 2, 3});
    ASSERT_NE(openLevelSelection(), nullptr);
    engine::ScrollView* list = levelSelection()->getScrollView();
    // Level 1's row 70 points above the window's top: its lower part still under the finger.
    CookLevelMenu* first = levelSelection()->getLevelButton(1);
    // Solves for the offset that puts the button's centre 70 points above the window's top edge,
    // since position plus offset then equals the window height plus 70.
    list->setContentOffset(engine::Vec2(0, list->getViewSize().height + 70 - first->getPositionY()));
    step();
    // 75 points below the centre is 5 points inside the window: the finger is on the visible part
    // of the button, and the touch must still be refused because its centre is hidden.
    const engine::Vec2 at = levelButton(1) - engine::Vec2(0, 75);
    runner->tap(at);
    step(3);
    EXPECT_NE(levelSelection(), nullptr);
    // Both checks are needed: the running scene may still be level selection while a change to the
    // next one is already waiting.
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
}

struct EntryCase {
    const char* name;
    // The last level won, the highest reward taken, and the level that is tapped.
    int unlocked, rewarded, level;
    const char* leadsTo;  // "loading", "gift box" or "reward"
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class EnteringALevel : public LevelSelection, public testing::WithParamInterface<EntryCase> {};

// Follows one tap from the button to the first thing it opens, and for the early levels on through
// the loading screen into the level itself.
TEST_P(EnteringALevel, GoesStraightInUpToFiveAndThroughTheGiftBoxOrTheRewardAfter) {
    const EntryCase& c = GetParam();
    writeLevels(30, {c.level});
    CookUserData::sharedUserData()->SetUnlockLevel(c.unlocked);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.rewarded);
    ASSERT_NE(openLevelSelection(), nullptr);
    // The button has to be inside the window, since a tap on a hidden one is ignored.
    scrollTo(c.level);
    runner->tap(levelButton(c.level));
    step();
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, c.level);
    EXPECT_EQ(count("btnClick"), 1);
    const std::string to = c.leadsTo;
    // These three checks together demand exactly the named outcome, so a box that opens over a
    // loading screen fails too.
    EXPECT_EQ(loadingUp(), to == "loading");
    EXPECT_EQ(giftBox() != nullptr, to == "gift box");
    EXPECT_EQ(levelReward() != nullptr, to == "reward");
    if (to == "loading") {
        EXPECT_TRUE(CookConfigData::isShowGameOrLevel);
        ASSERT_TRUE(passLoadingScreen());
        EXPECT_EQ(levelShown(), c.level);
    } else {
        // Whichever box is up is taken as the dialog type the two share; the cast gives both
        // branches of the conditional one type.
        CookDialogLayer* box = giftBox() ? static_cast<CookDialogLayer*>(giftBox()) : levelReward();
        EXPECT_EQ(box->getZOrder(), CookSelevtLevelScene::kZBoxes);
    }
}

// Level 5 is the last to go straight in and 6 the first to pass the gift box. Level 20 gives its
// reward while 10 is stored and the gift box once 20 is. Level 10 with 20 stored also gets the
// gift box, so the stored number covers the tenth levels below it and is not tested for equality.
INSTANTIATE_TEST_SUITE_P(Levels, EnteringALevel,
                         testing::Values(EntryCase{"LevelOne", 0, 0, 1, "loading"},
                                         EntryCase{"LevelFive", 5, 0, 5, "loading"},
                                         EntryCase{"LevelSix", 5, 0, 6, "gift box"},
                                         EntryCase{"LevelTwentyFirstTime", 19, 10, 20, "reward"},
                                         EntryCase{"LevelTwentyAgain", 25, 20, 20, "gift box"},
                                         EntryCase{"LevelTenRewardedByALaterOne", 25, 20, 10, "gift box"}),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelSelection, ABoxAlreadyUpKeepsASecondFromOpening) {
    writeLevels(30, {7, 8});
    CookUserData::sharedUserData()->SetUnlockLevel(9);
    ASSERT_NE(openLevelSelection(7), nullptr);
    CookSelevtLevelScene::showGiftOf(7);
    // Asked for before a single frame has passed, so the first box must already count as up when
    // the second request comes.
    CookSelevtLevelScene::showGiftOf(8);
    step();
    EXPECT_EQ(countOnScene<CooklibaoLayer>(), 1);
    // The first request wins; the later one neither replaces the box nor changes its level.
    EXPECT_EQ(giftBox()->getLevel(), 7);
}

// --- reached after a level ---

struct AfterCase {
    // A return to level selection with a current level, and the box that should open without a
    // touch.
    const char* name;
    int level, rewarded;
    const char* opens;  // "gift box", "reward", or "" for nothing
    // The request that the scene open the box by itself.
    bool giftFlag;
};

void PrintTo(const AfterCase& c, std::ostream* os) {
    *os << c.name;
}

class ReachedAfterALevel : public LevelSelection, public testing::WithParamInterface<AfterCase> {};

TEST_P(ReachedAfterALevel, OpensTheBoxOfTheCurrentLevelByItselfWhenAsked) {
    const AfterCase& c = GetParam();
    writeLevels(30, {c.level});
    CookUserData::sharedUserData()->SetUnlockLevel(25);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.rewarded);
    // Set before the scene opens, as the request is meant for the visit that follows.
    CookConfigData::isShowGiftLayer = c.giftFlag;
    ASSERT_NE(openLevelSelection(c.level), nullptr);
    stepSeconds(0.15);
    EXPECT_FALSE(giftBox() || levelReward()) << "not before 0.2 s";
    // The two waits enclose the delay of 0.2 s: nothing may be up after 0.15 s, and the box has to
    // be there after 0.25 s.
    stepSeconds(0.1);
    const std::string opens = c.opens;
    EXPECT_EQ(giftBox() != nullptr, opens == "gift box");
    EXPECT_EQ(levelReward() != nullptr, opens == "reward");
}

// The same choice as for a tapped button: 13 leads to the gift box, 20 to its reward while 10 is
// stored and to the gift box once 20 is. In the last row level 13 is current but nothing was asked
// for, so nothing opens.
INSTANTIATE_TEST_SUITE_P(Flags, ReachedAfterALevel,
                         testing::Values(AfterCase{"NextToThirteen", 13, 10, "gift box", true},
                                         AfterCase{"NextToTwenty", 20, 10, "reward", true},
                                         AfterCase{"RetryOfTwentyRewarded", 20, 20, "gift box", true},
                                         AfterCase{"Menu", 13, 10, "", false}),
                         [](const testing::TestParamInfo<AfterCase>& info) {
                             return std::string(info.param.name);
                         });

// Level selection was reached to open a level's box, and the player left before taking it: the
// request was for that visit. Coming back through the main menu's Play opens no box (the main menu
// has made the current level 0: there is no level 0 to give a box for).
struct LeftCase {
    const char* name;
    int level;
    // Seconds spent in level selection; boxes open by themselves after 0.2 s, so 0.1 leaves before
    // one and 0.5 while it is up.
    double wait;     // before the back key
    const char* up;  // what is up when the back key comes
};

void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.name;
}

class LeftBeforeTheBox : public LevelSelection, public testing::WithParamInterface<LeftCase> {};

TEST_P(LeftBeforeTheBox, PlayOnTheMainMenuOpensNoBox) {
    const LeftCase& c = GetParam();
    writeLevels(30, {c.level});
    CookUserData::sharedUserData()->SetUnlockLevel(25);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, 10);
    // Level selection is entered with a box asked for, and each row then leaves without having
    // taken it.
    CookConfigData::isShowGiftLayer = true;
    CookConfigData::isShowGameOrLevel = false;
    ASSERT_NE(openLevelSelection(c.level), nullptr);
    stepSeconds(c.wait);
    const std::string up = c.up;
    // An empty name makes both expectations false, which confirms that the back key comes before
    // any box.
    EXPECT_EQ(levelReward() != nullptr, up == "reward");
    EXPECT_EQ(giftBox() != nullptr, up == "gift box");
    // A single back key reaches the main menu even in the row with the reward up, whereas an open
    // gift box uses up the first key to close itself.
    runner->backKey();
    stepSeconds(0.5);
    ASSERT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0);

    // The main menu's Play button, tapped at a fixed point of the screen.
    runner->tap(engine::Vec2(360, 560));
    // Far longer than the 0.2 s after which a leftover request would have opened a box.
    stepSeconds(1.0);
    ASSERT_NE(levelSelection(), nullptr);
    EXPECT_FALSE(giftBox() || levelReward());
    // The level's own button still leads to what it was owed.
    scrollTo(c.level);
    runner->tap(levelButton(c.level));
    step();
    // Leaving cost the player nothing: 10 is still the highest reward taken, so level 20 gives its
    // reward and level 13 its gift box.
    EXPECT_EQ(levelReward() != nullptr, c.level == 20);
    EXPECT_EQ(giftBox() != nullptr, c.level != 20);
}

// Together the rows leave with a box on screen and with one still pending, the latter for both
// kinds of box.
INSTANTIATE_TEST_SUITE_P(Ways, LeftBeforeTheBox,
                         testing::Values(LeftCase{"DuringTheReward", 20, 0.5, "reward"},
                                         LeftCase{"BeforeTheGiftBoxCameUp", 13, 0.1, ""},
                                         LeftCase{"BeforeTheRewardCameUp", 20, 0.1, ""}),
                         [](const testing::TestParamInfo<LeftCase>& info) {
                             return std::string(info.param.name);
                         });

// --- the free-coins buttons ---

struct OfferCase {
    const char* name;
    // What the phone can offer; either one alone is enough to show the buttons.
    bool video, offerWall;
    bool shown;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeCoinsButtons : public LevelSelection, public testing::WithParamInterface<OfferCase> {};

TEST_P(FreeCoinsButtons, OfferAVideoOrTheOfferWallWhenThePhoneHasOne) {
    const OfferCase& c = GetParam();
    // Both flags are set before the scene opens, so that its buttons are laid out for this phone.
    CookSettings::getInstance().setVideoReady(c.video);
    CookSettings::getInstance().setOfferWall(c.offerWall);
    writeLevels(30, {});
    CookSelevtLevelScene* levels = openLevelSelection();
    ASSERT_NE(levels, nullptr);
    engine::Widget* freeCoins = levels->getUI()->getWidgetByName(Level::kFreeCoins.name);
    engine::Widget* coins = levels->getUI()->getWidgetByName(Level::kCoins.name);
    engine::Widget* plus = levels->getUI()->getWidgetByName(Level::kPlus.name);
    EXPECT_EQ(freeCoins->isVisible() && freeCoins->isEnabled(), c.shown);
    // The coins are checked for touch alone, not for being visible, while the plus beside them is
    // checked for being visible.
    EXPECT_EQ(coins->isEnabled(), c.shown);
    EXPECT_EQ(plus->isVisible(), c.shown);
    if (!c.shown) return;
    // Two ways into the same dialog, so the second pass also shows that it opens again after being
    // closed.
    for (const char* button : {Level::kFreeCoins.name, Level::kCoins.name}) {
        tapLayoutButton(button);
        // The cast gives null both when nothing carries the tag and when something of another type
        // does.
        auto* offer =
            dynamic_cast<CookVideoAndOffer*>(running()->getChildByTag(CookVideoAndOffer::kTagInMenus));
        ASSERT_NE(offer, nullptr) << button;
        EXPECT_EQ(offer->getZOrder(), CookVideoAndOffer::kZOrder);
        // One offer is enough to open the dialog, but inside it the buttons are enabled
        // separately: a phone with a video and no offer wall gets the free button enabled and the
        // other one disabled.
        EXPECT_EQ(offer->isButtonEnabled(CookLayouts::FreeCoins::kFree.tag), c.video);
        EXPECT_EQ(offer->isButtonEnabled(CookLayouts::FreeCoins::kOffer.tag), c.offerWall);
        runner->backKey();
        step();
        EXPECT_FALSE(up(CookVideoAndOffer::kTagInMenus)) << "the back key closes it";
        stepSeconds(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, FreeCoinsButtons,
                         testing::Values(OfferCase{"NoVideoNoOfferWall", false, false, false},
                                         OfferCase{"AVideo", true, false, true},
                                         OfferCase{"AnOfferWall", false, true, true}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return std::string(info.param.name);
                         });

// --- the back key and the back button ---

TEST_F(LevelSelection, TheBackKeyClosesTheBoxFirstThenLeavesForTheMainMenu) {
    writeLevels(30, {7});
    CookUserData::sharedUserData()->SetUnlockLevel(9);
    ASSERT_NE(openLevelSelection(), nullptr);
    // Level 7 is past the first five and not a tenth level, so its tap leads to the gift box.
    runner->tap(levelButton(7));
    step();
    ASSERT_NE(giftBox(), nullptr);
    runner->backKey();
    step();
    EXPECT_EQ(giftBox(), nullptr);
    EXPECT_NE(levelSelection(), nullptr);
    // With the box gone the same key now reaches level selection itself.
    runner->backKey();
    stepSeconds(0.3);
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0) << "the main menu's";
}

TEST_F(LevelSelection, TheBackButtonFadesToTheMainMenuOnce) {
    writeLevels(30, {});
    ASSERT_NE(openLevelSelection(), nullptr);
    const engine::Vec2 back = levelSelection()->buttonCenter(Level::kBack.name);
    runner->tap(back);
    // Two frames are well inside the button's scale-back, so its press has been accepted but has
    // not acted yet.
    step(2);
    runner->backKey();  // while the button scales back
    stepSeconds(0.5);
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    // The key pressed meanwhile adds no click and does not start a second way out.
    EXPECT_EQ(count("btnClick"), 1);
}

TEST_F(LevelSelection, WithoutItsLayoutItCannotBeMade) {
    writeLevels(30, {});
    // Removed after the levels are written, so the layout is the one thing missing, and the scene
    // must come back as null instead of half built.
    content.remove(Level::kFile);
    EXPECT_EQ(CookSelevtLevelScene::scene(), nullptr);
}

}  // namespace
}  // namespace cooktest
