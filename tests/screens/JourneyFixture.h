#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookCalendar.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/screens/CookRewardLayer.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "Classes/screens/CooklevelRewardLayer.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/screens/CookmajorScene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "play/PlayFixture.h"

namespace cooktest {

// The way into a level, on the shipped screens (level selection, loading screen, level reward,
// gift box, coin popup) over small inline levels, touched as a player touches them. Today is
// 2024-03-10 unless a test moves it; the phone side has no video and no offer wall unless a test
// says so; analytics go to a log of the test's own.
class Journey : public PlayFixture {
protected:
    // Dragging (1, 2) up lines up three A in row 0; the bottom row keeps a move.
    static BoardLevel oneLineBoard() {
        return inert(
            BoardLevel({"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"}, {"AACD", "CDAB", "EBCD", "CDEB", "FFBF"}));
    }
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
        CookSettings::getInstance().setOfferWall(false);
        OpJni::reset();
        CookCalendar::setToday(date("2024-03-10"));
    }
    void TearDown() override {
        CookCalendar::setToday(std::nullopt);
        OpJni::reset();
        CookSettings::destroyInstance();
        CookAnalyticsLog::getInstance().setPath("");
        PlayFixture::TearDown();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
    }

    static CookCalendar::Date date(const std::string& text) {
        CookCalendar::Date day;
        EXPECT_TRUE(CookCalendar::parse(text, day)) << text;
        return day;
    }

    // The tables with `levels` levels, and the files of the levels listed (one move each, the
    // objective out of reach; new pieces drawn from `spawn`).
    void writeLevels(int levels, std::initializer_list<int> written,
                     const std::string& spawn = R"({"A": 10, "B": 10, "C": 10, "D": 10, "E": 10})") {
        tables.config = "key,value,number\nspeed,7,\nmax_level," + std::to_string(levels) + ",\n";
        BoardLevel board = oneLineBoard();
        board.spawn = spawn;
        for (int level : written) {
            PlayLevel play;
            play.board = board;
            play.condition = 1;
            play.target = "100000";
            writeContent(board, level);
            content.write("CookLevel/" + std::to_string(level) + ".json", play.json());
        }
        if (written.size() == 0) writeContent(board, 1);
    }

    // Level selection as the main menu's Play shows it (the main menu sets currentLevel to 0), or
    // as a level left for it shows it (currentLevel that level).
    CookSelevtLevelScene* openLevelSelection(int currentLevel = 0) {
        CookUserData::sharedUserData()->currentLevel = currentLevel;
        engine::Scene* shown = CookSelevtLevelScene::scene();
        if (!shown) return nullptr;
        runner->run(shown);
        step();
        return levelSelection();
    }

    engine::KeyValueStore& store() const { return engine::KeyValueStore::getInstance(); }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    bool up(int tag) const { return running() && running()->getChildByTag(tag) != nullptr; }
    CooklibaoLayer* giftBox() const {
        return running() ? dynamic_cast<CooklibaoLayer*>(running()->getChildByTag(CooklibaoLayer::kTag))
                         : nullptr;
    }
    CooklevelRewardLayer* levelReward() const {
        return running()
                   ? dynamic_cast<CooklevelRewardLayer*>(running()->getChildByTag(CooklevelRewardLayer::kTag))
                   : nullptr;
    }
    template <typename T>
    int countOnScene() const {
        int n = 0;
        if (running())
            for (engine::Node* child : running()->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // The loading screen is up, or about to be.
    bool loadingUp() const {
        if (engine::Director::getInstance()->getNextScene()) return true;
        for (engine::Node* child : running()->getChildren())
            if (dynamic_cast<CookloadingLayer*>(child)) return true;
        return false;
    }
    // The level the running scene plays, or 0.
    int levelShown() const {
        auto* game = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
        return game ? game->getLevel() : 0;
    }

    // Taps a button of level selection's layout and lets its press run (0.1 s).
    void tapLayoutButton(const char* name) {
        CookSelevtLevelScene* levels = levelSelection();
        ASSERT_NE(levels, nullptr);
        runner->tap(levels->buttonCenter(name));
        stepSeconds(0.2);
    }
    // Taps a button of a dialog's layout (by tag, or by name) and lets its press run.
    void tapDialog(CookDialogLayer* shown, int tag) {
        ASSERT_NE(shown, nullptr);
        runner->tap(shown->buttonCenter(tag));
        stepSeconds(0.2);
    }
    void tapDialog(CookDialogLayer* shown, const char* name) {
        ASSERT_NE(shown, nullptr);
        engine::Widget* button = shown->widget(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Size size = button->getContentSize();
        runner->tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        stepSeconds(0.2);
    }
    int coinLabel() const {
        CookSelevtLevelScene* levels = levelSelection();
        auto* label = levels ? dynamic_cast<engine::AtlasLabel*>(
                                   levels->getUI()->getWidgetByName(CookLayouts::Level::kCoinLabel.name))
                             : nullptr;
        return label ? std::stoi(label->getStringValue()) : -1;
    }
    bool signInShown() const {
        CookSelevtLevelScene* levels = levelSelection();
        engine::Widget* sign =
            levels ? levels->getUI()->getWidgetByName(CookLayouts::Level::kSign.name) : nullptr;
        return sign && sign->isVisible();
    }

    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        std::ifstream in(content.path("analytics.log"));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    int logged(const std::string& name, const std::string& value) const {
        int n = 0;
        for (const std::string& line : analytics())
            n += line.find("\"name\":\"" + name + "\"") != std::string::npos &&
                 line.find("\"value\":" + value) != std::string::npos;
        return n;
    }
};

}  // namespace cooktest
