#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("cook-store-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.sqlite3").string();
        KeyValueStore::destroyInstance();
        KeyValueStore::setDatabasePath(path);
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        KeyValueStore::destroyInstance();
        Log::resetSink();
        fs::remove_all(dir);
    }
    KeyValueStore& reopen() {
        KeyValueStore::destroyInstance();
        return KeyValueStore::getInstance();
    }
    // What another reader sees on disk right now.
    std::string onDisk(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string out = "<absent>";
        if (sqlite3_prepare_v2(db, "SELECT kind || ':' || value FROM entries WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(StoreTest, TypedValuesRoundTripThroughTheFile) {
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD", 7), 7);
    EXPECT_TRUE(s.getBoolForKey("SOUND_ON", true));
    EXPECT_EQ(s.getStringForKey("UNLOCK_LEVEL", "0"), "0");

    const std::string tricky = "it's \"quoted\"; DROP TABLE entries; -- 日本語";
    s.setIntegerForKey("USER_GOLD", 50);
    s.setIntegerForKey("negative", -2147483647 - 1);
    s.setBoolForKey("SOUND_ON", false);
    s.setStringForKey("UNLOCK_LEVEL", "RSTUV");
    s.setStringForKey("tricky", tricky);
    s.setStringForKey("it's a key", "");
    ASSERT_TRUE(s.flush());

    KeyValueStore& again = reopen();
    EXPECT_EQ(again.getIntegerForKey("USER_GOLD"), 50);
    EXPECT_EQ(again.getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_FALSE(again.getBoolForKey("SOUND_ON", true));
    EXPECT_EQ(again.getStringForKey("UNLOCK_LEVEL"), "RSTUV");
    EXPECT_EQ(again.getStringForKey("tricky"), tricky);
    EXPECT_TRUE(again.hasKey("it's a key"));
    EXPECT_EQ(onDisk("USER_GOLD"), "int:50");
    EXPECT_EQ(onDisk("SOUND_ON"), "bool:false");
}

TEST_F(StoreTest, WritesReachTheDiskOnlyAtAFlushAndAllTogether) {
    KeyValueStore& s = KeyValueStore::getInstance();
    s.setIntegerForKey("a", 1);
    s.setIntegerForKey("b", 2);
    EXPECT_TRUE(s.isDirty());
    EXPECT_EQ(onDisk("a"), "<absent>");
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.isDirty());
    EXPECT_EQ(onDisk("a"), "int:1");
    EXPECT_EQ(onDisk("b"), "int:2");
    s.deleteValueForKey("a");
    s.flush();
    EXPECT_EQ(onDisk("a"), "<absent>");
}

TEST_F(StoreTest, TheFrameEndCommitsPendingWrites) {
    headless::HeadlessRunner runner;
    KeyValueStore::getInstance().setIntegerForKey("USER_GOLD", 80);
    runner.step();
    EXPECT_EQ(onDisk("USER_GOLD"), "int:80");
}

TEST_F(StoreTest, ReadsAcrossKindsConvertOrFallBack) {
    KeyValueStore& s = KeyValueStore::getInstance();
    s.setBoolForKey("flag", true);
    s.setStringForKey("text", "abc");
    s.setIntegerForKey("n", 3);
    EXPECT_EQ(s.getIntegerForKey("flag"), 1);
    EXPECT_EQ(s.getIntegerForKey("text", -1), -1);
    EXPECT_TRUE(s.getBoolForKey("n"));
    EXPECT_EQ(s.getStringForKey("n"), "3");
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
    {
        std::ofstream garbage(path, std::ios::binary);
        garbage << "this is not a database, it is a very long line of nonsense that fills a page. " << std::string(5000, 'x');
    }
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD", 0), 0);
    ASSERT_FALSE(s.getSetAsideName().empty());
    EXPECT_TRUE(fs::exists(s.getSetAsideName()));
    EXPECT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find(path), std::string::npos);
    s.setIntegerForKey("USER_GOLD", 50);
    s.flush();
    EXPECT_EQ(reopen().getIntegerForKey("USER_GOLD"), 50);
}

TEST_F(StoreTest, ATruncatedDatabaseIsKeptAside) {
    KeyValueStore& s = KeyValueStore::getInstance();
    for (int i = 0; i < 500; ++i) s.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    s.flush();
    KeyValueStore::destroyInstance();
    fs::resize_file(path, fs::file_size(path) / 3);
    KeyValueStore& damaged = KeyValueStore::getInstance();
    EXPECT_FALSE(damaged.getSetAsideName().empty());
    EXPECT_TRUE(damaged.isPersistent());
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedKeepsValuesInMemory) {
    KeyValueStore::setDatabasePath((dir / "missing-parent-is-a-file" / "store.sqlite3").string());
    { std::ofstream blocker(dir / "missing-parent-is-a-file"); }
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_FALSE(s.isPersistent());
    s.setIntegerForKey("USER_GOLD", 5);
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD"), 5);
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(warnings.empty());
}

TEST_F(StoreTest, AProcessKilledWhileWritingNeverLeavesAHalfWrittenStore) {
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore::destroyInstance();
            KeyValueStore::setDatabasePath(path);
            KeyValueStore& s = KeyValueStore::getInstance();
            int start = s.getIntegerForKey("a", 0);
            for (int n = start + 1;; ++n) {
                // Three keys written in one flush must always be seen together.
                s.setIntegerForKey("a", n);
                s.setStringForKey("b", std::to_string(n) + std::string(2000, 'b'));
                s.setIntegerForKey("c", n);
                s.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        KeyValueStore& s = reopen();
        EXPECT_TRUE(s.getSetAsideName().empty()) << "round " << round;
        int a = s.getIntegerForKey("a", 0);
        EXPECT_EQ(s.getIntegerForKey("c", 0), a) << "round " << round;
        if (a > 0) {
            EXPECT_EQ(s.getStringForKey("b"), std::to_string(a) + std::string(2000, 'b'));
        }
    }
    EXPECT_GT(KeyValueStore::getInstance().getIntegerForKey("a", 0), 0);
}

}  // namespace
