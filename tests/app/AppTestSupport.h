/*
 * Gives each test of the application an installation of its own: one temporary folder to read
 * from, one to write to, and the log kept in memory. SetUp points the engine's global paths at
 * these folders before anything of the game runs, and TearDown destroys the singletons before it
 * puts the paths back. The folders are members of the fixture, so they outlive TearDown and are
 * removed with the test object.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"

namespace cooktest {

// A fresh folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cookmatch-test-XXXXXX").string();
        // mkdtemp replaces the X's in the pattern's own buffer, so the pattern holds the real path
        // afterwards. On failure the path stays empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // An empty path means no folder was made and nothing may be removed. The error code keeps
        // a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        // A name may hold folders: "DocJSON/voice.json" makes DocJSON first. The stream below is a
        // temporary, so the file is closed when write() returns.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }

private:
    std::string path_;
};

// A missing file gives no lines, and a newline at the end of the file adds no empty one.
inline std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Points the store, the player's data folder and the resource root at a temporary folder, collects
// the log, and resets every singleton of the application afterwards.
class AppFixture : public testing::Test {
protected:
    void SetUp() override {
        // Read before it is replaced, so that TearDown can put it back for later tests.
        savedRoot_ = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(content.path());
        engine::FileUtils::getInstance().setWritablePath(data.path());
        // An instance left open would keep its old file; the next getInstance() opens the path set
        // below.
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(data.file("store.sqlite3"));
        CookAnalyticsLog::getInstance().setPath(analyticsPath());
        // The sink holds this fixture's address, so TearDown must reset it before the fixture is
        // gone.
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        // The first screen needs its layout; the art it names may be missing.
        content.write("Main_UI.ExportJson", R"({"version": 1, "root": {"type": "Panel", "name": "Panel_main",
            "size": [720, 1280], "children": [
              {"type": "Button", "name": "btn_play", "x": 360, "y": 560, "size": [200, 100]},
              {"type": "CheckBox", "name": "CheckBox_sound", "x": 430, "y": 300, "size": [80, 80]},
              {"type": "CheckBox", "name": "CheckBox_music", "x": 570, "y": 300, "size": [80, 80]}]}})");
    }

    void TearDown() override {
        // The singletons go while the paths still point at the temporary folders. The sink is
        // reset last, so lines logged on the way are still collected.
        resetApp();
        engine::Director::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        engine::FileUtils::getInstance().setWritablePath("");
        engine::FileUtils::getInstance().setResourceRoot(savedRoot_);
        engine::Log::resetSink();
    }

    static void resetApp() {
        CookSoundController::destroyInstance();
        CookUserData::destroyInstance();
        OpJni::reset();
        MobClickCpp::reset();
        CookAnalyticsLog::destroyInstance();
        CookSettings::destroyInstance();
    }

    std::string analyticsPath() const { return data.file("analytics.log"); }
    std::vector<std::string> analyticsLines() const { return readLines(analyticsPath()); }
    bool logContains(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Reopens the store from its file, as a new run of the game would.
    static void reopenStore() {
        // The player's data goes with the store, or it would go on answering from memory instead
        // of the file.
        CookUserData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
    }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    static CookUserData& user() { return *CookUserData::sharedUserData(); }

    // The game writes to data (store, analytics, player files) and reads its resources from
    // content.
    TempDir data;
    TempDir content;
    std::vector<std::string> logLines;

private:
    std::string savedRoot_;
};

}  // namespace cooktest
