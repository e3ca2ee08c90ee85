/*
 * Exercises the key-value store against real SQLite files, including damaged, locked, foreign and
 * failing ones. The fixture gives each test its own folder, points the single store instance at a
 * file there and collects warnings through the log sink. Tests write through the store, then look
 * at the file with a separate connection or after reopening. Others fork child processes or put a
 * faulty file system under SQLite. Because path, lock wait, log sink and instance are shared by
 * the process, the order of setting, opening and closing them matters throughout.
 */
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
#include <vector>

#include <sys/stat.h>

#include <climits>

#include "engine/FaultyVfs.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("cook-store-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left its folder behind, and a new process may get the
        // same id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.sqlite3").string();
        // The old instance is dropped before the path changes, so that the next getInstance opens
        // the new file.
        KeyValueStore::destroyInstance();
        KeyValueStore::setDatabasePath(path);
        // The sink captures this fixture, so TearDown has to take it out before the fixture goes
        // away.
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        // The store is closed first, while its folder still exists and its messages still reach
        // the sink.
        KeyValueStore::destroyInstance();
        // The lock wait is kept outside the instance, so a test that shortens it would otherwise
        // affect later ones.
        KeyValueStore::setLockWaitMilliseconds(3000);
        Log::resetSink();
        fs::remove_all(dir);
    }
    // A save with one committed value, closed.
    void writeSave(const std::string& key, int value) {
        KeyValueStore& s = KeyValueStore::getInstance();
        s.setIntegerForKey(key, value);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(s.flush());
        // Closing lets the caller alter the file, lock it or fork without an open connection in
        // this process.
        KeyValueStore::destroyInstance();
    }
    // The names in the save's folder other than the save and its journal files.
    std::vector<std::string> strangers() {
        std::vector<std::string> out;
        // A save that was set aside would turn up in this list, so an empty result shows that
        // nothing was moved or left behind.
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (name != "store.sqlite3" && name != "store.sqlite3-wal" && name != "store.sqlite3-shm")
                out.push_back(name);
        }
        return out;
    }
    int countWarningsWith(const std::string& text) {
        int n = 0;
        for (const std::string& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }
    // Reads after this call come from the file and not from values held in memory. References to
    // the earlier instance must not be used any more.
    KeyValueStore& reopen() {
        KeyValueStore::destroyInstance();
        return KeyValueStore::getInstance();
    }
    // What another reader sees on disk right now.
    std::string onDisk(const std::string& key) {
        sqlite3* db = nullptr;
        // A second, read-only connection sees only what was committed, never the store's pending
        // writes.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string out = "<absent>";
        // Kind and value are joined, so an integer 50 reads as "int:50". A missing table, row or
        // file all leave "<absent>".
        if (sqlite3_prepare_v2(db, "SELECT kind || ':' || value FROM entries WHERE key = ?1", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // The statement is finalised before the connection is closed, since SQLite refuses to
        // close one that still has statements. Both calls accept null.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    static std::string readFileText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

    // Quotes, a statement end and a comment mark would break any SQL that pasted the value in, and
    // the last characters check multi-byte text.
    const std::string tricky = "it's \"quoted\"; DROP TABLE entries; -- 日本語";
    s.setIntegerForKey("USER_GOLD", 50);
    // Written as a subtraction because 2147483648 doesn't fit an int before the minus sign is
    // applied.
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
    // An empty value is still a stored entry, which getStringForKey alone couldn't tell from an
    // absent key.
    EXPECT_TRUE(again.hasKey("it's a key"));
    EXPECT_EQ(onDisk("USER_GOLD"), "int:50");
    EXPECT_EQ(onDisk("SOUND_ON"), "bool:false");
}

TEST_F(StoreTest, WritesReachTheDiskOnlyAtAFlushAndAllTogether) {
    KeyValueStore& s = KeyValueStore::getInstance();
    s.setIntegerForKey("a", 1);
    s.setIntegerForKey("b", 2);
    EXPECT_TRUE(s.isDirty());
    // The write is pending in memory, so another reader must not find it yet.
    EXPECT_EQ(onDisk("a"), "<absent>");
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.isDirty());
    EXPECT_EQ(onDisk("a"), "int:1");
    EXPECT_EQ(onDisk("b"), "int:2");
    // Deletions wait for a flush just as writes do.
    s.deleteValueForKey("a");
    s.flush();
    EXPECT_EQ(onDisk("a"), "<absent>");
}

TEST_F(StoreTest, TheFrameEndCommitsPendingWrites) {
    headless::HeadlessRunner runner;
    KeyValueStore::getInstance().setIntegerForKey("USER_GOLD", 80);
    // No flush is called here; the end of the runner's frame has to do it.
    runner.step();
    EXPECT_EQ(onDisk("USER_GOLD"), "int:80");
}

TEST_F(StoreTest, ReadsAcrossKindsConvertOrFallBack) {
    KeyValueStore& s = KeyValueStore::getInstance();
    s.setBoolForKey("flag", true);
    s.setStringForKey("text", "abc");
    s.setIntegerForKey("n", 3);
    EXPECT_EQ(s.getIntegerForKey("flag"), 1);
    // "abc" is no number, so the caller's default comes back and not 0.
    EXPECT_EQ(s.getIntegerForKey("text", -1), -1);
    EXPECT_TRUE(s.getBoolForKey("n"));
    EXPECT_EQ(s.getStringForKey("n"), "3");
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
    {
        std::ofstream garbage(path, std::ios::binary);
        // The text doesn't begin with SQLite's file header, and its more than 5,000 bytes rule out
        // the case of an empty or tiny file.
        garbage << "this is not a database, it is a very long line of nonsense that fills a page. "
                << std::string(5000, 'x');
    }
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD", 0), 0);
    ASSERT_FALSE(s.getSetAsideName().empty());
    EXPECT_TRUE(fs::exists(s.getSetAsideName()));
    EXPECT_FALSE(warnings.empty());
    // The message must name the save's own path, so that the player can tell which file was
    // damaged.
    EXPECT_NE(warnings.front().find(path), std::string::npos);
    s.setIntegerForKey("USER_GOLD", 50);
    s.flush();
    // A fresh save has taken the old one's place and keeps values again.
    EXPECT_EQ(reopen().getIntegerForKey("USER_GOLD"), 50);
}

TEST_F(StoreTest, ATruncatedDatabaseIsKeptAside) {
    KeyValueStore& s = KeyValueStore::getInstance();
    // About 50,000 bytes of values spread over many pages. Cutting the file to a third then keeps
    // a valid header but loses pages it refers to.
    for (int i = 0; i < 500; ++i) s.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    s.flush();
    // The store must be closed before the cut, so that the file is complete and nothing writes to
    // it later.
    KeyValueStore::destroyInstance();
    fs::resize_file(path, fs::file_size(path) / 3);
    KeyValueStore& damaged = KeyValueStore::getInstance();
    EXPECT_FALSE(damaged.getSetAsideName().empty());
    EXPECT_TRUE(damaged.isPersistent());
}

// Found by the store's fuzz target: the quick check passes this file, but its index is out of step
// with its table and every commit on it fails.
TEST_F(StoreTest, ASaveWhoseIndexIsOutOfStepIsSetAsideAndWritesWorkAgain) {
    // The test writes to this file, so it works on a copy and leaves the fixture as it was.
    fs::copy_file(fs::path(COOK_SOURCE_DIR) / "tests/fixtures/store/index-out-of-step.sqlite3", path);
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_FALSE(s.getSetAsideName().empty());
    // Its table could still be read: the player keeps what it held.
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD"), 51);
    EXPECT_EQ(s.getStringForKey("UNLOCK_LEVEL"), "SQY");
    s.setIntegerForKey("USER_GOLD", 50);
    EXPECT_TRUE(s.flush());
    KeyValueStore& again = reopen();
    // The second opening finds nothing wrong, so the replacement is sound and not set aside again.
    EXPECT_TRUE(again.getSetAsideName().empty());
    EXPECT_EQ(again.getIntegerForKey("USER_GOLD"), 50);
    // Nothing in this test sets the key and the default is false, so true can only have come from
    // the rescued table.
    EXPECT_TRUE(again.getBoolForKey("SOUND_ON", false));
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedKeepsValuesInMemory) {
    // The next line creates the parent as a regular file, so no database can be opened below it,
    // whatever rights the test runs with.
    KeyValueStore::setDatabasePath((dir / "missing-parent-is-a-file" / "store.sqlite3").string());
    { std::ofstream blocker(dir / "missing-parent-is-a-file"); }
    KeyValueStore& s = KeyValueStore::getInstance();
    EXPECT_FALSE(s.isPersistent());
    s.setIntegerForKey("USER_GOLD", 5);
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD"), 5);
    // Flush reports that nothing was kept, although reads still return the value.
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(warnings.empty());
}

TEST_F(StoreTest, AProcessKilledWhileWritingNeverLeavesAHalfWrittenStore) {
    // All rounds use the same file, so each child carries on from what the killed one before it
    // left.
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An SQLite connection must not be used across a fork, so the child opens an instance
            // of its own.
            KeyValueStore::destroyInstance();
            KeyValueStore::setDatabasePath(path);
            KeyValueStore& s = KeyValueStore::getInstance();
            int start = s.getIntegerForKey("a", 0);
            // The loop has no end; only the parent's kill stops the child.
            for (int n = start + 1;; ++n) {
                // Three keys written in one flush must always be seen together.
                s.setIntegerForKey("a", n);
                // The long value makes each commit bigger and its writing longer, so more kills
                // land in the middle of one.
                s.setStringForKey("b", std::to_string(n) + std::string(2000, 'b'));
                s.setIntegerForKey("c", n);
                s.flush();
            }
        }
        // The wait grows from 5 ms to 82 ms, which spreads the kills over opening, early and later
        // commits.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        // SIGKILL can't be caught, so the child runs no clean-up and can't finish a write.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child and its file locks are gone before the parent opens
        // the save.
        waitpid(child, &status, 0);
        KeyValueStore& s = reopen();
        EXPECT_TRUE(s.getSetAsideName().empty()) << "round " << round;
        int a = s.getIntegerForKey("a", 0);
        EXPECT_EQ(s.getIntegerForKey("c", 0), a) << "round " << round;
        // A child killed before the first commit leaves 0 here and no text to compare.
        if (a > 0) {
            EXPECT_EQ(s.getStringForKey("b"), std::to_string(a) + std::string(2000, 'b'));
        }
    }
    // At least one commit must have happened over all rounds, or the comparisons above proved
    // nothing.
    EXPECT_GT(KeyValueStore::getInstance().getIntegerForKey("a", 0), 0);
}

TEST_F(StoreTest, WhatIsNotARegularFileIsNeverMovedOrReplaced) {
    // Each maker puts something other than a file at the save's path.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore::destroyInstance();
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        c.make(path);
        // symlink_status looks at the link itself, so in the device case a link replaced by a file
        // would be noticed.
        const fs::file_type before = fs::symlink_status(path).type();
        KeyValueStore& s = KeyValueStore::getInstance();
        EXPECT_FALSE(s.isPersistent());
        EXPECT_TRUE(s.getSetAsideName().empty());
        s.setIntegerForKey("USER_GOLD", 5);
        EXPECT_EQ(s.getIntegerForKey("USER_GOLD"), 5);
        KeyValueStore::destroyInstance();
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_TRUE(strangers().empty());
        // One warning covers the whole session, though a value was set and the store closed.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos);
        EXPECT_NE(warnings[0].find("will not be kept"), std::string::npos);
    }
    // This follows up on the link's target: the device must not have been replaced through it.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(StoreTest, ASaveLockedByAnotherProgramIsWaitedForThenLeftAlone) {
    writeSave("USER_GOLD", 77);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The transaction stays open, so the lock holds until the COMMIT below. The update matches no
    // row, which leaves the saved values alone.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE entries SET value='1' WHERE key='nothing';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    KeyValueStore::setLockWaitMilliseconds(100);
    const auto start = std::chrono::steady_clock::now();
    KeyValueStore& s = KeyValueStore::getInstance();
    const auto waited = std::chrono::steady_clock::now() - start;
    // Only a lower bound is checked, since a busy machine may take longer than the 100 ms.
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_FALSE(s.isPersistent());
    EXPECT_TRUE(s.getSetAsideName().empty());
    // The default comes back and not the saved 77, because the locked file could not be read.
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD", 0), 0);
    // This value must neither cause a second warning nor reach the file once the lock is gone.
    s.setIntegerForKey("USER_GOLD", 1);
    s.flush();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path), std::string::npos);
    EXPECT_NE(warnings[0].find("locked"), std::string::npos);
    EXPECT_NE(warnings[0].find("will not be kept this session"), std::string::npos);
    // The store closes while the lock is still held, and the final check then shows that the 1 was
    // not written.
    KeyValueStore::destroyInstance();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(strangers().empty());
    EXPECT_EQ(reopen().getIntegerForKey("USER_GOLD"), 77);
}

TEST_F(StoreTest, AFullOrFailingDiskAtStartUpNeverSetsTheSaveAside) {
    // A new save on a full disk has nothing to show, a save that can't be read shows the default,
    // and a read-only one still shows its 77 coins though changes aren't kept.
    struct Case {
        const char* what;
        cooktest::FaultyVfs::Fault fault;
        bool saveExists;
        int goldSeen;  // what the session shows of the saved 77 coins
    };
    const Case cases[] = {
        {"full disk, new save", cooktest::FaultyVfs::Fault::DiskFull, false, 0},
        {"read error on the save", cooktest::FaultyVfs::Fault::ReadError, true, 0},
        {"read-only save", cooktest::FaultyVfs::Fault::ReadOnly, true, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore::destroyInstance();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The save is written before the faulty file system is installed, so it reaches the disk
        // normally.
        if (c.saveExists) writeSave("USER_GOLD", 77);
        warnings.clear();
        {
            // Installed and set before getInstance, because the store's files are opened then and
            // ReadOnly acts only on opening.
            cooktest::FaultyVfs vfs;
            vfs.set(c.fault);
            KeyValueStore& s = KeyValueStore::getInstance();
            EXPECT_FALSE(s.isPersistent());
            EXPECT_TRUE(s.getSetAsideName().empty());
            EXPECT_EQ(s.getIntegerForKey("USER_GOLD", 0), c.goldSeen);
            // A hundred failed flushes must add nothing to the single warning checked below.
            for (int i = 0; i < 100; ++i) {
                s.setIntegerForKey("USER_GOLD", i);
                s.flush();
            }
            // The open files use tables inside vfs, so the store has to close before this block
            // ends.
            KeyValueStore::destroyInstance();
        }
        EXPECT_TRUE(strangers().empty());
        // No empty file is left where there was none.
        EXPECT_EQ(fs::exists(path), c.saveExists);
        ASSERT_EQ(warnings.size(), 1u) << warnings.back();
        EXPECT_NE(warnings[0].find(path), std::string::npos);
        EXPECT_NE(warnings[0].find("will not be kept this session"), std::string::npos);
        if (c.saveExists) {
            // The real file system is the default again, and none of the values 0 to 99 may have
            // reached the save.
            EXPECT_EQ(reopen().getIntegerForKey("USER_GOLD"), 77);
        }
    }
}

TEST_F(StoreTest, AFailingCommitIsReportedOnceWithItsOwnErrorAndRetriedLater) {
    // Comes before the first getInstance, so that the store's files are wrapped and a fault can be
    // switched on while they are open.
    cooktest::FaultyVfs vfs;
    KeyValueStore& s = KeyValueStore::getInstance();
    s.setIntegerForKey("USER_GOLD", 1);
    ASSERT_TRUE(s.flush());
    // The first commit has succeeded, so this disk fills up in the middle of a session and not at
    // its start.
    vfs.set(cooktest::FaultyVfs::Fault::DiskFull);
    for (int i = 0; i < 3000; ++i) {
        s.setIntegerForKey("USER_GOLD", 100 + i);
        EXPECT_FALSE(s.flush());
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("disk is full"), std::string::npos) << warnings[0];
    // The last write was 100 + 2999. The failed flushes must not have dropped it from memory.
    EXPECT_EQ(s.getIntegerForKey("USER_GOLD"), 3099);
    vfs.set(cooktest::FaultyVfs::Fault::None);
    // The next attempts after the back-off write what was kept.
    bool written = false;
    // Flush may still return false while the store backs off, so it is tried up to 300 times and
    // stops at the first success.
    for (int i = 0; i < 300 && !written; ++i) written = s.flush();
    EXPECT_TRUE(written);
    EXPECT_EQ(onDisk("USER_GOLD"), "int:3099");
    KeyValueStore::destroyInstance();  // before the file system it runs on goes
}

TEST_F(StoreTest, ASavedNumberBeyondAnIntReadsAsTheNearestInt) {
    writeSave("big", 1);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The rows are written with SQL because the store's own setter takes an int and could not hold
    // such numbers.
    sqlite3_exec(db,
                 "UPDATE entries SET value='99999999999' WHERE key='big';"
                 "INSERT INTO entries VALUES('small','int','-99999999999')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    KeyValueStore& s = KeyValueStore::getInstance();
    // The value is clamped to the int range and not wrapped round or replaced by the default.
    EXPECT_EQ(s.getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(s.getIntegerForKey("small"), INT_MIN);
}

TEST_F(StoreTest, WhyNotASaveNamesWhatIsThereInstead) {
    writeSave("USER_GOLD", 1);
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(dir / "empty");
    std::ofstream(dir / "notes.txt") << "my shopping list\n";
    fs::create_directories(dir / "folder");
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "other.db").c_str(), &db);
        // This is a valid SQLite database, so only its tables can show that it isn't a save.
        sqlite3_exec(db, "CREATE TABLE accounts(name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // An empty answer means that a save is there or could be made there, which covers an absent
    // file, an empty one and a store in memory.
    const std::pair<std::string, std::string> cases[] = {
        {path, ""},
        {(dir / "absent.sqlite3").string(), ""},
        {(dir / "empty").string(), ""},
        {":memory:", ""},
        {(dir / "notes.txt").string(), "not an SQLite database"},
        {(dir / "folder").string(), "a folder"},
        {"/dev/null", "not a regular file"},
        {(dir / "other.db").string(), "another program"},
    };
    for (const auto& [file, why] : cases) {
        const std::string got = KeyValueStore::whyNotASave(file);
        if (why.empty())
            EXPECT_EQ(got, "") << file;
        else
            EXPECT_NE(got.find(why), std::string::npos) << file << ": " << got;
    }
    // Asking about a file must not change it.
    EXPECT_EQ(readFileText(dir / "notes.txt"), "my shopping list\n");
}

// Two games on one save: each commit writes only the keys its game changed, so every committed
// write of either survives and a key both write holds the value of the last commit.
TEST_F(StoreTest, TwoProcessesOnOneSaveKeepEachOthersCommits) {
    // Creates the table and closes the store before the forks, so the children start from a
    // finished save and inherit no connection.
    writeSave("shared", 0);
    constexpr int kWrites = 150;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            KeyValueStore::destroyInstance();
            KeyValueStore::setDatabasePath(path);
            KeyValueStore& s = KeyValueStore::getInstance();
            for (int i = 0; i < kWrites; ++i) {
                // Every key here belongs to one child, so losing any of them would mean that the
                // other child's commit overwrote it.
                s.setIntegerForKey("game" + std::to_string(c) + "_" + std::to_string(i), i);
                // Child 0 writes 0 to 149 and child 1 writes 1000 to 1149, so the value tells
                // which child wrote it.
                s.setIntegerForKey("shared", c * 1000 + i);
                s.flush();
            }
            KeyValueStore::destroyInstance();
            // _exit ends the child at once; returning would let it carry on with the parent's test
            // run and its clean-up.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    KeyValueStore& s = reopen();
    EXPECT_TRUE(s.getSetAsideName().empty());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(s.getIntegerForKey("game" + std::to_string(c) + "_" + std::to_string(i), -1), i);
    // The commit that comes last overall is the final one of either child, so only 149 or 1149 can
    // remain.
    const int last = s.getIntegerForKey("shared", -1);
    EXPECT_TRUE(last == kWrites - 1 || last == 1000 + kWrites - 1) << last;
}

}  // namespace

namespace {
// Filled by the commit observer. It outlives a single test, so it is cleared before use.
std::vector<std::string> g_committed;
}  // namespace

// The browser copies the save into its own storage when told that a commit reached the file.
TEST_F(StoreTest, TheCommitObserverHearsEveryCommitThatReachedTheFileAndNoOther) {
    g_committed.clear();
    KeyValueStore::setCommitObserver([](const std::string& file) { g_committed.push_back(file); });
    {
        cooktest::FaultyVfs vfs;
        KeyValueStore& s = KeyValueStore::getInstance();
        // With nothing to write, flush succeeds without making a commit.
        EXPECT_TRUE(s.flush());
        EXPECT_TRUE(g_committed.empty()) << "nothing was pending";
        s.setIntegerForKey("USER_GOLD", 7);
        s.setBoolForKey("SOUND_ON", false);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(g_committed, std::vector<std::string>{path}) << "one commit, however many writes";
        vfs.set(cooktest::FaultyVfs::Fault::DiskFull);
        s.setIntegerForKey("USER_GOLD", 8);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(g_committed.size(), 1u) << "a failed commit reached nothing";
        KeyValueStore::destroyInstance();  // before the file system it runs on goes
    }
    // Closing the store with the 8 still pending on a full disk must not have been reported as a
    // commit.
    EXPECT_EQ(g_committed.size(), 1u);
    KeyValueStore::setDatabasePath(":memory:");
    KeyValueStore::getInstance().setIntegerForKey("USER_GOLD", 9);
    // The flush succeeds in memory, which shows that success alone doesn't call the observer.
    EXPECT_TRUE(KeyValueStore::getInstance().flush());
    EXPECT_EQ(g_committed.size(), 1u) << "a store in memory has no file to copy";
    // The observer stays set beyond this instance, so it is removed to keep later tests from
    // filling the list.
    KeyValueStore::setCommitObserver(nullptr);
}
