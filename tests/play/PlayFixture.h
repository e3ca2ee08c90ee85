#pragma once

#include <string>
#include <vector>

#include "Classes/board/CookPropsSprite.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookDialogLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CookloadingLayer.h"
#include "board/SwapBoardFixture.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ScrollView.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace cooktest {

// A level of the play tests: a board picture with the limit, the objective and the star scores.
struct PlayLevel {
    BoardLevel board;
    int levelType = 1;  // 1 moves, 2 seconds
    int condition = 20;
    int targetType = 1;
    std::string target = "500";  // a score, or an object of kind keys and counts
    int s1 = 1000, s2 = 2000, s3 = 3000;

    std::string json() const {
        const std::string whole = board.json();
        const std::string head = whole.substr(0, whole.find("\"Objective\""));
        return head + "\"Objective\": {\"levelTpye\": " + std::to_string(levelType) +
               ", \"levelCondition\": " + std::to_string(condition) +
               ", \"targetType\": " + std::to_string(targetType) + ", \"target\": " + target +
               "}, \"gemSpawnChance\": " + board.spawn + ", \"ActionChance\": " + board.actionChance +
               ", \"levelMasteryScore1\": " + std::to_string(s1) +
               ", \"levelMasteryScore2\": " + std::to_string(s2) +
               ", \"levelMasteryScore3\": " + std::to_string(s3) + "}";
    }
};

// The whole level-play screen of an inline level, built as the game builds it (the game scene of
// the player data's current level), driven headless with touches. The HUD layout is a small one of
// the test's own (the panel, the pause button, the score, the objectives box and its four slots,
// 100 points apart around x 350); the prop bar has a real size so that its four
// buttons stand apart; the sounds the tests listen for are listed.
class PlayFixture : public SwapBoardFixture {
public:
    static constexpr int kLevel = 1;

    void SetUp() override {
        SwapBoardFixture::SetUp();
        content.write("Game_UI.ExportJson", R"({"version": 1, "designSize": [720, 1280], "root": {
            "type": "Panel", "name": "Game_root", "x": 0, "y": 0, "size": [720, 1280], "children": [
              {"type": "Panel", "name": "Panel_game_UI", "x": 0, "y": 1022, "size": [720, 258], "children": [
                {"type": "Button", "name": "btn_paused", "x": 650, "y": 210, "size": [80, 80]},
                {"type": "AtlasLabel", "name": "AtlasLabel_score", "x": 620, "y": 104,
                 "charMap": "UI/Cookfont/font_level.png", "itemWidth": 28, "itemHeight": 50, "text": "0"},
                {"type": "Widget", "name": "muban", "x": 350, "y": 120},
                {"type": "Widget", "name": "it1", "x": 200, "y": 130}, {"type": "Widget", "name": "it2", "x": 300, "y": 130},
                {"type": "Widget", "name": "it3", "x": 400, "y": 130}, {"type": "Widget", "name": "it4", "x": 500, "y": 130}
              ]}]}, "animations": []})");
        content.image("UI/Cookgame/Cook_ui_panel_3.png", 720, 160, [](int, int) { return 0x806040ffu; });
        // The screens over a level are the shipped ones.
        for (const char* layout :
             {CookLayouts::Win::kFile, CookLayouts::Lose::kFile, CookLayouts::Paused::kFile,
              CookLayouts::Reborn::kFile, CookLayouts::Item::kFile, CookLayouts::FreeCoins::kFile,
              CookLayouts::Rate::kFile, CookLayouts::Level::kFile, CookLayouts::Play::kFile,
              CookLayouts::Reward::kFile})
            content.shipped(layout);
        // And so are the screens between the menus and a level.
        for (const char* folder :
             {"UI/Cookcommon", "UI/Cookfont", "UI/Cookyitem", "UI/Cookreborn", "UI/Cookfree", "UI/Cooklose",
              "UI/Cookrate", "UI/Cookcoins_reward", "tx_Effects/tx_win_star", "UI/Cooklevel", "UI/Cookother",
              "UI/Cookgift", "UI/Cookreward", "UI/CookADplay", "mainBG", "tx_coin", "tx_Effects/tx_award"})
            content.shipped(folder);
        std::string list = "{\"soundUrl\": [";
        for (const char* name : {"timeWarning",  "addTime",        "starLighten", "shock", "collect",
                                 "complete",     "targetComplete", "prop1",       "prop2", "prop3",
                                 "prop4",        "btnClick",       "win",         "lose",  "goldDeduction",
                                 "ui_winstar1",  "ui_winstar2",    "ui_winstar3", "bgm1",  "bgm2",
                                 "ui_open_chest"})
            list += std::string(list.back() == '[' ? "" : ", ") + "{\"" + name + "\": \"sounds/" + name +
                    ".ogg\"}";
        content.write("DocJSON/voice.json", list + "]}");
        CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");
        CookUserData::sharedUserData()->SetIsSoundOn(true);
    }

    // Builds the level's screen and shows it; false when the board could not be built.
    bool buildLevel(const PlayLevel& level) {
        writeContent(level.board, levelNumber);
        content.write("CookLevel/" + std::to_string(levelNumber) + ".json", level.json());
        CookUserData::sharedUserData()->currentLevel = levelNumber;
        engine::Scene* root = CookGameScene::scene();
        scene = static_cast<CookGameScene*>(root->getChildByTag(CookGameScene::kTag));
        if (!scene) return false;
        board = scene->getMapLayer();
        layer = scene->getGameLayer();
        runner->run(root);
        step();
        return board && layer;
    }

    // Through the objectives intro until the board takes its first touch.
    bool startPlay() {
        for (double t = 0; t < 5 && !scene->isStarted(); t += kFrame) step();
        return scene->isStarted() && untilQuiet();
    }

    bool buildAndStart(const PlayLevel& level) { return buildLevel(level) && startPlay(); }

    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    template <typename Done>
    bool until(Done done, double limit = 30) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    bool won() const { return layer->getOutcome() == CookGameLayer::Outcome::Won; }
    bool lost() const { return layer->getOutcome() == CookGameLayer::Outcome::Lost; }

    int count(const std::string& sound) const {
        int n = 0;
        for (const std::string& path : runner->audio().effectsPlayed())
            n += path == "sounds/" + sound + ".ogg";
        return n;
    }

    // Steps through the loading screen, when it is up, until the scene it leads to runs (at most
    // `limit` seconds); false when it never left.
    bool passLoadingScreen(double limit = 3) {
        auto loading = [] {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (!running) return false;
            for (engine::Node* child : running->getChildren())
                if (dynamic_cast<CookloadingLayer*>(child)) return true;
            return false;
        };
        for (double t = 0; t < limit && (loading() || engine::Director::getInstance()->getNextScene());
             t += kFrame)
            step();
        return !loading();
    }
    // Level selection, when it is the running screen.
    CookSelevtLevelScene* levelSelection() const {
        return dynamic_cast<CookSelevtLevelScene*>(runner->find({CookSelevtLevelScene::kTag}));
    }
    // The centre of level `level`'s button on level selection, on the screen.
    engine::Vec2 levelButton(int level) const {
        CookSelevtLevelScene* levels = levelSelection();
        CookLevelMenu* button = levels ? levels->getLevelButton(level) : nullptr;
        if (!button) return engine::Vec2();
        const engine::Size size = button->getContentSize();
        return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Scrolls level selection's list (as a drag would) so that level `level`'s row is in the middle
    // of its window, when it is not in the window.
    void scrollTo(int level) {
        CookSelevtLevelScene* levels = levelSelection();
        CookLevelMenu* button = levels ? levels->getLevelButton(level) : nullptr;
        if (!button) return;
        engine::ScrollView* list = levels->getScrollView();
        const float y = button->getPositionY() + list->getContentOffset().y;
        const float half = button->getContentSize().height / 2;
        if (y - half >= 0 && y + half <= list->getViewSize().height) return;
        list->setContentOffset(engine::Vec2(0, list->getViewSize().height / 2 - button->getPositionY()));
        step();
    }
    // Taps level `level`'s button as a finger would, and goes through the loading screen when it
    // leads there.
    bool tapLevel(int level) {
        if (!levelSelection()) return false;
        scrollTo(level);
        runner->tap(levelButton(level));
        step();
        return passLoadingScreen();
    }

    CookDialogLayer* dialog(int tag) const {
        return dynamic_cast<CookDialogLayer*>(scene->getChildByTag(tag));
    }
    // Presses a dialog's button as a finger would once the dialog has popped in ("Add", 0.35 s), and
    // lets it pop out (its button's scale-back, 0.1 s, and its "Remove", 0.3 s).
    void press(int screenTag, int button) {
        CookDialogLayer* shown = dialog(screenTag);
        ASSERT_NE(shown, nullptr) << "no screen " << screenTag;
        stepSeconds(0.4);
        const engine::Vec2 at = shown->buttonCenter(button);
        runner->touchBegan(at);
        step();
        runner->touchEnded(at);
        stepSeconds(0.5);
    }

    // The centre of a prop button, and a drop point that aims the prop at (row, col).
    engine::Vec2 propButton(int type) const { return board->propButtonPoint(type).value_or(engine::Vec2()); }
    engine::Vec2 aimAt(int row, int col, int type = 1) const {
        return board->propDropPoint(type, row, col).value_or(engine::Vec2());
    }
    void dropProp(int type, int row, int col) {
        runner->touchBegan(propButton(type));
        step();
        runner->touchMoved(aimAt(row, col, type));
        step();
        runner->touchEnded(aimAt(row, col, type));
    }

    std::string limitLabel() const { return layer->getLimitLabel()->getString(); }

    // A board at rest as the player sees it: the invariants hold and every playable cell holds its
    // piece, on the stage with its body.
    testing::AssertionResult wholeBoard() const {
        testing::AssertionResult result = sound();
        if (!result) return result;
        for (int r = 0; r < board->getHeight(); ++r)
            for (int c = 0; c < board->getWidth(); ++c) {
                if (board->getGrid(r, c)->getIsNull()) continue;
                CookGameObj* piece = at(r, c);
                if (!piece || !piece->isRunning())
                    return testing::AssertionFailure()
                           << "row " << r << " col " << c << ": no piece on stage" << problems();
                MyArmature* body = piece->getBody();
                if (!body || body->getParent() != piece || !body->isRunning() || !body->isVisible())
                    return testing::AssertionFailure()
                           << "row " << r << " col " << c << ": the piece shows no body" << problems();
            }
        return testing::AssertionSuccess();
    }

    CookGameLayer* layer = nullptr;
    // The number the next buildLevel gives its level.
    int levelNumber = kLevel;
};

}  // namespace cooktest
