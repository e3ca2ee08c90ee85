// The player's data survives the game being killed at any moment: every commit is one SQLite
// transaction, so a restart finds either the state before a write or the state after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/ProgramRunner.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using cooktest::AppFixture;

class SaveCrashTest : public AppFixture {
protected:
    // A headless game that, every frame, earns a coin and scores level 1, as play does; after each
    // frame it reports through the pipe the number of the frame just committed. Never returns.
    [[noreturn]] static void playUntilKilled(int reportFd) {
        engine::headless::HeadlessRunner runner;
        AppDelegate app;
        app.applicationDidFinishLaunching();
        for (int n = CookUserData::sharedUserData()->GetLevelScore(1) + 1;; ++n) {
            engine::KeyValueStore& s = store();
            s.setIntegerForKey("USER_GOLD", s.getIntegerForKey("USER_GOLD", 0) + 1);
            CookUserData::sharedUserData()->SetLevelScore(1, n);
            runner.step();
            if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
        }
    }

    // Starts the game in a child process, lets it go on until it has committed frame `frames`,
    // kills it with SIGKILL and gives the last frame it reported as committed.
    int killAfter(int frames) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            playUntilKilled(fds[1]);
        }
        close(fds[1]);
        int last = 0, n = 0;
        while (last < frames && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return last;
    }
};

TEST_F(SaveCrashTest, KilledMidPlayTheGameRestartsWithEveryCommittedFrame) {
    // The parent holds no open store while a child writes.
    engine::KeyValueStore::destroyInstance();
    for (int frames : {1, 3, 17, 60, 151}) {
        int reported = killAfter(frames);
        ASSERT_GE(reported, frames);

        // Restart: the same start-up on the same file.
        engine::headless::HeadlessRunner runner;
        {
            AppDelegate app;
            ASSERT_TRUE(app.applicationDidFinishLaunching());
            EXPECT_EQ(store().getSetAsideName(), "") << "the save was damaged";
            int score = CookUserData::sharedUserData()->GetLevelScore(1);
            int high = CookUserData::sharedUserData()->GetLevelHighScore(1);
            int gold = store().getIntegerForKey("USER_GOLD", 0);
            // Coins and score commit together; the high score follows in its own commit.
            EXPECT_EQ(gold, 50 + score);
            EXPECT_GE(score, reported) << "a committed frame was lost";
            EXPECT_TRUE(high == score || high == score - 1) << high << " vs " << score;
            EXPECT_EQ(store().getIntegerForKey("PRO_1_CONT", 0), 2);
            engine::Director::destroyInstance();
        }
        resetApp();
        engine::KeyValueStore::destroyInstance();
    }
}

TEST_F(SaveCrashTest, TheProgramKilledDuringItsFirstRunStartsCleanlyAfterwards) {
    cooktest::TempDir home;
    cooktest::ProgramRunner program(home.path());
    std::string save = home.file("save.sqlite3");
    for (int delayMs : {0, 1, 2, 4, 8, 16, 40}) {
        pid_t pid = program.start({"--headless", "--save", save, "--frames", "100000000"});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        EXPECT_EQ(program.wait(pid).status, -SIGKILL);

        auto restart = program.run({"--headless", "--save", save, "--frames", "1"});
        ASSERT_EQ(restart.status, 0) << restart.err;
        EXPECT_EQ(restart.err.find("damaged"), std::string::npos) << restart.err;

        engine::KeyValueStore::setDatabasePath(save);
        EXPECT_EQ(store().getSetAsideName(), "");
        EXPECT_EQ(store().getIntegerForKey("USER_GOLD", 0), 50) << "after a kill at " << delayMs << " ms";
        for (const char* prop : {"PRO_1_CONT", "PRO_2_CONT", "PRO_3_CONT", "PRO_4_CONT"})
            EXPECT_EQ(store().getIntegerForKey(prop, 0), 2) << prop;
        EXPECT_TRUE(store().getBoolForKey("INIT_PROP_CNT", false));
        engine::KeyValueStore::destroyInstance();

        // The next round is a new installation again.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
    }
}

}  // namespace
