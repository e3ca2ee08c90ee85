// The main menu's Play, touched as a player touches it, opens level selection.
#include <gtest/gtest.h>

#include "Classes/screens/CookmajorScene.h"
#include "play/PlayFixture.h"

namespace cooktest {
namespace {

// A menu reduced to the one button the test touches. Its centre has to agree with kPlayButton,
// because the touch goes to that point and not to the widget by name.
constexpr const char* kMenuLayout = R"({"version": 1, "root": {"type": "Panel", "name": "Panel_main",
    "size": [720, 1280], "children": [
      {"type": "Button", "name": "btn_play", "x": 360, "y": 560, "size": [200, 100]}]}})";
const engine::Vec2 kPlayButton(360, 560);
// The same small board serves all levels, as none of them is played here.
const BoardLevel kBoard = inert(BoardLevel({"XXX", "XXX", "XXX"}, {"ABC", "CAB", "BCA"}));

struct PlayCase {
    const char* name;
    int unlocked;  // "UNLOCK_LEVEL": the highest level won
    int maxLevel;  // "max_level"
    int next;      // the level to play next: the last open one that is not a tenth
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuPlay : public PlayFixture, public testing::WithParamInterface<PlayCase> {};

TEST_P(MainMenuPlay, OpensLevelSelectionWithTheLevelAfterTheHighestWonOpen) {
    const PlayCase& c = GetParam();
    tables.config = "key,value,number\nspeed,7,\nmax_level," + std::to_string(c.maxLevel) + ",\n";
    // Levels, table, layout and unlock record are all written before the menu scene is made.
    for (int level = 1; level <= c.maxLevel; ++level) writeContent(kBoard, level);
    content.write("Main_UI.ExportJson", kMenuLayout);
    CookUserData::sharedUserData()->SetUnlockLevel(c.unlocked);
    engine::Scene* menu = CookmajorScene::scene(1);
    ASSERT_NE(menu, nullptr);
    runner->run(menu);
    step();
    // Press and release are separate steps, with a frame between them, and the frames after the
    // release give the scene change time to happen.
    runner->touchBegan(kPlayButton);
    step();
    runner->touchEnded(kPlayButton);
    step(20);
    CookSelevtLevelScene* levels = levelSelection();
    ASSERT_NE(levels, nullptr) << "Play opened no level selection";
    EXPECT_EQ(levels->getLevelCount(), c.maxLevel);
    // Level selection is open but no level has been picked, so the current level is still 0.
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0);
    for (int level = 1; level <= c.maxLevel; ++level)
        EXPECT_EQ(levels->getLevelButton(level)->isOpen(), level <= c.next || level % 10 == 0) << level;
}

// The winning count may exceed the number of levels: 9 won of 5 still gives 5 as the last open
// level.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuPlay,
                         testing::Values(PlayCase{"NothingWonYet", 0, 5, 1}, PlayCase{"FirstWon", 1, 5, 2},
                                         PlayCase{"AllButTheLastWon", 4, 5, 5}, PlayCase{"AllWon", 5, 5, 5},
                                         PlayCase{"MoreWonThanThereAreLevels", 9, 5, 5},
                                         PlayCase{"TwelveWonOfThirty", 12, 30, 13}),
                         [](const testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cooktest
