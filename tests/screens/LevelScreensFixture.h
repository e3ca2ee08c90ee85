#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "Classes/screens/CookmajorScene.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "play/PlayFixture.h"

namespace cooktest {

// The screens around a level, reached by playing an inline level to its end (on the shipped
// layouts), touched as a player touches them. The analytics go to a log of the test's own; the
// phone side has no video unless a test says so.
class LevelScreens : public PlayFixture {
protected:
    // Dragging (1, 2) up lines up three A in row 0 for 30 points; the bottom row keeps a move.
    static BoardLevel oneLineBoard() {
        return inert(
            BoardLevel({"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"}, {"AACD", "CDAB", "EBCD", "CDEB", "FFBF"}));
    }
    static PlayLevel oneMove(const std::string& target, int levelType = 1) {
        PlayLevel play;
        play.board = oneLineBoard();
        play.levelType = levelType;
        play.condition = 1;
        play.target = target;
        return play;
    }
    // A main menu with Play, for the screens that lead back to the menus.
    static constexpr const char* kMenuLayout =
        R"({"version": 1, "root": {"type": "Panel", "name": "Panel_main",
        "size": [720, 1280], "children": [
          {"type": "Button", "name": "btn_play", "x": 360, "y": 560, "size": [200, 100]}]}})";

    void SetUp() override {
        // Layouts read by an earlier test must not stand in for this test's files.
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        PlayFixture::SetUp();
        content.write("Main_UI.ExportJson", kMenuLayout);
        CookAnalyticsLog::getInstance().setPath(content.path("analytics.log"));
        CookSettings::getInstance().setVideoReady(false);
        OpJni::reset();
    }
    void TearDown() override {
        OpJni::reset();
        CookSettings::destroyInstance();
        CookAnalyticsLog::getInstance().setPath("");
        PlayFixture::TearDown();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
    }

    // Plays level `number` (one move, the objective out of reach) to its loss.
    bool lose(int number = 1, int levelType = 1) {
        levelNumber = number;
        if (!buildAndStart(oneMove("100000", levelType))) return false;
        swap(1, 2, 0, 2);
        return until([&] { return lost(); }, 30);
    }
    // Plays level `number` (the first move meets the objective) to its win.
    bool win(int number = 1) {
        levelNumber = number;
        if (!buildAndStart(oneMove("30"))) return false;
        swap(1, 2, 0, 2);
        return until([&] { return won(); }, 30);
    }
    // Writes level `number` too, for the screens that lead to it.
    void alsoLevel(int number) {
        writeContent(oneLineBoard(), number);
        content.write("CookLevel/" + std::to_string(number) + ".json", oneMove("100000").json());
    }

    engine::KeyValueStore& store() const { return engine::KeyValueStore::getInstance(); }
    bool up(int tag) const { return scene && scene->getChildByTag(tag) != nullptr; }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    // Touches a screen's button and steps until another scene runs (at most a second), past the
    // loading screen; the old level's pointers are dropped, since nothing may be read from it once
    // it is left.
    bool leaveBy(int screenTag, int button) {
        CookDialogLayer* shown = dialog(screenTag);
        if (!shown) return false;
        stepSeconds(0.4);
        const engine::Vec2 at = shown->buttonCenter(button);
        engine::Scene* before = running();
        scene = nullptr;
        board = nullptr;
        layer = nullptr;
        runner->touchBegan(at);
        step();
        runner->touchEnded(at);
        for (int frame = 0; frame < 60; ++frame) {
            step();
            if (running() != before) return passLoadingScreen();
        }
        return false;
    }
    // The level the running scene plays, or 0 (the main menu or another screen).
    int levelShown() const {
        auto* game = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
        return game ? game->getLevel() : 0;
    }

    // The analytics calls and events written so far, as "name key value".
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        std::ifstream in(content.path("analytics.log"));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    bool logged(const std::string& name, const std::string& value) const {
        for (const std::string& line : analytics())
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos &&
                line.find("\"value\":" + value) != std::string::npos)
                return true;
        return false;
    }
    std::string musicPlaying() const {
        return runner->audio().isMusicPaused() ? "" : runner->audio().currentMusic();
    }
};

}  // namespace cooktest
