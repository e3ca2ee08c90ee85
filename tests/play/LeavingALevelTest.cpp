// Leaving a level through the buttons of its screens (next level, retry, restart, menu) and playing
// on in what opens next, through the touches a player would make.
#include <gtest/gtest.h>

#include "Classes/screens/CookLayouts.h"
#include "play/PlayFixture.h"

namespace cooktest {
namespace {

const std::vector<std::string> kTiles = {"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"};
// Dragging (1, 2) up lines up three A in row 0, worth 30 points; the bottom row keeps a move.
const BoardLevel kOneLine = inert(BoardLevel(kTiles, {"AACD", "CDAB", "EBCD", "CDEB", "FFBF"}));

PlayLevel oneMove(const std::string& target) {
    PlayLevel play;
    play.board = kOneLine;
    play.condition = 1;
    play.target = target;
    return play;
}

enum class Screen { Win, Lose, Pause };

struct LeaveCase {
    const char* name;
    Screen screen;
    int button;
    int nextLevel;           // the level that opens; 0: level selection
    int levelAfterPlay = 0;  // from level selection, the level touched next
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingALevel : public PlayFixture, public testing::WithParamInterface<LeaveCase> {
protected:
    // Plays level 1 until the screen of the case is up.
    void reachScreen(Screen screen) {
        const bool win = screen == Screen::Win;
        ASSERT_TRUE(buildAndStart(oneMove(win ? "30" : "100000")));
        // Level 2 is there for "next".
        writeContent(kOneLine, 2);
        PlayLevel next = oneMove("100000");
        next.condition = 5;
        content.write("CookLevel/2.json", next.json());
        if (screen == Screen::Pause) {
            engine::Widget* pause = layer->getPauseButton();
            ASSERT_NE(pause, nullptr);
            runner->tap(pause->convertToWorldSpace(
                engine::Vec2(pause->getContentSize().width / 2, pause->getContentSize().height / 2)));
            ASSERT_NE(dialog(CookGameScene::kTagPause), nullptr);
            return;
        }
        swap(1, 2, 0, 2);
        if (win) {
            ASSERT_TRUE(until([&] { return dialog(CookGameScene::kTagWin) != nullptr; }, 30));
            return;
        }
        ASSERT_TRUE(until([&] { return dialog(CookGameScene::kTagContinue) != nullptr; }, 30));
        press(CookGameScene::kTagContinue, CookLayouts::Reborn::kClose.tag);
        ASSERT_NE(dialog(CookGameScene::kTagLose), nullptr);
    }

    // Touches the button, as a finger would, and steps until another scene runs, past the loading
    // screen.
    bool leaveBy(int screenTag, int button) {
        CookDialogLayer* shown = dialog(screenTag);
        if (!shown) return false;
        stepSeconds(0.4);  // the screen pops in
        const engine::Vec2 at = shown->buttonCenter(button);
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        // The old level is gone once the new scene runs: nothing may be read from it.
        scene = nullptr;
        board = nullptr;
        layer = nullptr;
        runner->touchBegan(at);
        step();
        runner->touchEnded(at);
        for (int frame = 0; frame < 60; ++frame) {
            step();
            if (engine::Director::getInstance()->getRunningScene() != before) return passLoadingScreen();
        }
        return false;
    }

    // The level running now, or null.
    bool followLevel() {
        scene = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
        board = scene ? scene->getMapLayer() : nullptr;
        layer = scene ? scene->getGameLayer() : nullptr;
        return board && layer;
    }

    // From level selection: the level's button, touched, and the level it opens.
    bool playFromLevelSelection(int level) { return tapLevel(level) && followLevel(); }
};

TEST_P(LeavingALevel, OpensAWholeBoardThatPlaysOn) {
    const LeaveCase& c = GetParam();
    reachScreen(c.screen);
    if (HasFatalFailure()) return;
    const int screenTag = c.screen == Screen::Win    ? CookGameScene::kTagWin
                          : c.screen == Screen::Lose ? CookGameScene::kTagLose
                                                     : CookGameScene::kTagPause;
    ASSERT_TRUE(leaveBy(screenTag, c.button));
    int expected = c.nextLevel;
    if (c.nextLevel == 0) {
        ASSERT_NE(levelSelection(), nullptr) << "level selection is up";
        ASSERT_TRUE(playFromLevelSelection(c.levelAfterPlay));
        expected = c.levelAfterPlay;
    }
    ASSERT_TRUE(followLevel());
    EXPECT_EQ(scene->getLevel(), expected);
    EXPECT_TRUE(MyArmaturePool::SharedArmaturePool()->getLevelCells().empty())
        << "the old level's cells were let go";
    ASSERT_TRUE(startPlay());
    EXPECT_TRUE(wholeBoard());

    // A swap that stands, and the board settles whole again.
    swap(1, 2, 0, 2);
    EXPECT_EQ(layer->getMovesUsed(), 1);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(layer->getScore(), 30);
    EXPECT_TRUE(wholeBoard());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LeavingALevel,
    testing::Values(LeaveCase{"WinNext", Screen::Win, CookLayouts::Win::kNext.tag, 2},
                    LeaveCase{"WinMenu", Screen::Win, CookLayouts::Win::kMenu.tag, 0, 2},
                    LeaveCase{"LoseRetry", Screen::Lose, CookLayouts::Lose::kRestart.tag, 1},
                    LeaveCase{"LoseMenu", Screen::Lose, CookLayouts::Lose::kMenu.tag, 0, 1},
                    LeaveCase{"PauseRestart", Screen::Pause, CookLayouts::Paused::kRestart.tag, 1},
                    LeaveCase{"PauseMenu", Screen::Pause, CookLayouts::Paused::kMenu.tag, 0, 1}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cooktest
