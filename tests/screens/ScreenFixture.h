/*
 * Gives each test fresh singletons. SetUp resets the data and configuration state, puts the
 * key-value store on a scratch database, starts a headless runner and loads a sound list from
 * scratch content. A test then advances frames with step() and reads back the store or the effects
 * the runner's audio device recorded. TearDown drops the same singletons again, so what one test
 * leaves in them doesn't reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/screens/UIUtil.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TempContent.h"

namespace cooktest {

// A headless director over scratch content with a save of its own and the sounds the screens play
// listed (each name plays "sounds/NAME.wav"), for tests of screens and their parts.
class ScreenFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        // The store is destroyed before its path changes, so an instance left from earlier can't
        // go on serving another database.
        engine::KeyValueStore::setDatabasePath(content.path("store.sqlite3"));
        runner = std::make_unique<engine::headless::HeadlessRunner>(kFrame, 1);
        std::string list = "{\"soundUrl\": [";
        for (const char* name : {"btnClick", "win", "lose", "ui_winstar1", "ui_winstar2", "ui_winstar3",
                                 "goldDeduction", "addTime", "bgm1", "bgm2"})
            list += std::string(list.back() == '[' ? "" : ", ") + "{\"" + name + "\": \"sounds/" + name +
                    ".wav\"}";
        content.write("DocJSON/voice.json", list + "]}");
        CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");
    }

    void TearDown() override {
        // The runner goes first, while the singletons its scene may use still exist.
        runner.reset();
        UIUtil::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
    }

    void step(int frames = 1) { runner->step(frames); }
    engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

    // How often an effect was heard.
    int heard(const std::string& sound) const {
        int n = 0;
        // The whole path must match, so heard("win") doesn't count sounds/ui_winstar1.wav.
        for (const std::string& path : runner->audio().effectsPlayed())
            n += path == "sounds/" + sound + ".wav";
        return n;
    }

    // Built before SetUp runs, so file lookup already points at the scratch root there. Being
    // declared before runner, it is also destroyed after it.
    TempContent content;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

}  // namespace cooktest
