#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/ResourceRoot.h"
#include "support/TempContent.h"
#include "tools/bot/AutoplaySession.h"

namespace cooktest {
namespace {

const std::string kContent = std::string(COOK_SOURCE_DIR) + "/content";

// The shipped levels: 1, 2, ... as long as their files exist.
std::vector<int> shippedLevels() {
    std::vector<int> levels;
    for (int n = 1; std::filesystem::exists(kContent + "/CookLevel/" + std::to_string(n) + ".json"); ++n)
        levels.push_back(n);
    return levels;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped game, played by the session as the launcher plays it, from a fresh save each time.
class AutoplayFixture : public testing::Test {
protected:
    void TearDown() override { finish(); }

    AutoplaySession::Report play(AutoplaySession::Options options) {
        finish();
        resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(":memory:");
        root = std::make_unique<ResourceRoot>(kContent);
        runner = std::make_unique<engine::headless::HeadlessRunner>(1.0 / 60.0, options.seed);
        MyArmature::resetMissingLog();
        AutoplaySession session(*runner, options);
        AutoplaySession::Report report;
        EXPECT_TRUE(session.run(report)) << report.error;
        finish();
        return report;
    }

    void finish() {
        if (!runner) return;
        runner.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
        root.reset();
    }

    static AutoplaySession::Options bot(int level, std::uint64_t seed,
                                        PlayBot::Kind kind = PlayBot::Kind::Greedy) {
        AutoplaySession::Options options;
        options.level = level;
        options.seed = seed;
        options.bot = true;
        options.botKind = kind;
        return options;
    }

    // The report's line without the one field that is measured, not played.
    static std::string played(const AutoplaySession::Report& report) {
        return std::regex_replace(report.jsonLine(), std::regex(",\"wall_ms\":[0-9.]+"), "");
    }

    TempContent scratch;  // files written by the session (its own resource root is the shipped one)
    std::unique_ptr<ResourceRoot> root;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

TEST_F(AutoplayFixture, TheSameSeedAndBotPlayTheSameGame) {
    for (PlayBot::Kind kind : {PlayBot::Kind::Greedy, PlayBot::Kind::Random, PlayBot::Kind::Skilled}) {
        const AutoplaySession::Report first = play(bot(3, 4, kind));
        const AutoplaySession::Report second = play(bot(3, 4, kind));
        EXPECT_EQ(played(first), played(second));
        EXPECT_GT(first.movesUsed, 0);
    }
    EXPECT_NE(played(play(bot(3, 4))), played(play(bot(3, 5)))) << "another seed, another game";
}

// A bot that thinks before each move plays a time level as people do: each move waits its think
// time, drawn from the seed, and the clock runs meanwhile (it starts with the first move).
TEST_F(AutoplayFixture, ThinkTimeSpendsTheClock) {
    AutoplaySession::Options thinking = bot(5, 2);
    std::string error;
    ASSERT_TRUE(ThinkTime::parse("1.5-4s", thinking.think, error)) << error;
    const AutoplaySession::Report slow = play(thinking);
    EXPECT_EQ(played(slow), played(play(thinking))) << "the same draws again";
    ASSERT_GT(slow.movesUsed, 1);
    EXPECT_GE(slow.frames, static_cast<long long>(1.5 * 60) * slow.movesUsed);
    if (slow.result == AutoplaySession::Result::Win) {
        EXPECT_LE(slow.limitLeft, 60 - static_cast<int>(1.5 * (slow.movesUsed - 1)));
    }
    EXPECT_NE(slow.jsonLine().find("\"bot\":\"greedy\",\"think\":\"1.5-4s\","), std::string::npos)
        << slow.jsonLine();
    EXPECT_EQ(play(bot(5, 2)).jsonLine().find("think"), std::string::npos) << "no think time, no field";
}

// Level 15 with seed 233 and think time: a meteor of the end-of-level bonus reaches a piece whose
// removal ended while it flew, and whose body another piece has taken from the pool meanwhile.
// The level still ends in its win (it used to wait for that other piece's removal for ever).
TEST_F(AutoplayFixture, ABonusMeteorOnAPieceRemovedInFlightLeavesTheLevelToEnd) {
    AutoplaySession::Options thinking = bot(15, 233);
    std::string error;
    ASSERT_TRUE(ThinkTime::parse("1.5-4s", thinking.think, error)) << error;
    const AutoplaySession::Report report = play(thinking);
    EXPECT_EQ(report.result, AutoplaySession::Result::Win) << report.jsonLine();
}

TEST_F(AutoplayFixture, TheReportLineHoldsEveryField) {
    const AutoplaySession::Report report = play(bot(1, 2));
    EXPECT_TRUE(std::regex_match(
        report.jsonLine(),
        std::regex(R"re(\{"level":1,"seed":2,"bot":"greedy","result":"(win|lose)","score":\d+,)re"
                   R"re("stars":[0-3],"moves_used":\d+,"limit_left":\d+,"frames":\d+,)re"
                   R"re("simulated_seconds":\d+\.\d{3},"wall_ms":\d+\.\d\})re")))
        << report.jsonLine();
    EXPECT_DOUBLE_EQ(report.simulatedSeconds, report.frames / 60.0);
}

// A game recorded while the bot plays, replayed from its touches with the same seed, ends in the
// same state, frame for frame.
class RecordAndReplay : public AutoplayFixture, public testing::WithParamInterface<int> {};

TEST_P(RecordAndReplay, EndsInTheSameState) {
    AutoplaySession::Options recorded = bot(GetParam(), 2, PlayBot::Kind::Random);
    recorded.recordPath = scratch.path("record.txt");
    recorded.dumpPath = scratch.path("played.json");
    const AutoplaySession::Report original = play(recorded);

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(recorded.recordPath, script, error)) << error;
    AutoplaySession::Options replay;
    replay.level = GetParam();
    replay.seed = 2;
    replay.script = &script;
    replay.dumpPath = scratch.path("replayed.json");
    const AutoplaySession::Report again = play(replay);

    EXPECT_EQ(again.result, original.result);
    EXPECT_EQ(again.score, original.score);
    EXPECT_EQ(again.frames, original.frames);
    EXPECT_EQ(slurp(replay.dumpPath), slurp(recorded.dumpPath));
}

// A won time level, a won collect level, a lost clear level (its offer turned down); levels 1 and 2
// open with a tutorial's overlay and board steps, tapped through and swapped by the bot.
INSTANTIATE_TEST_SUITE_P(Levels, RecordAndReplay, testing::Values(5, 3, 22, 1, 2));

TEST_F(AutoplayFixture, AScriptDumpsTheStateAtTheFramesItLists) {
    scratch.write("in.txt", "dump 0\n140 swap 2 0 2 1\ndump 300\n");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scratch.path("in.txt"), script, error)) << error;
    AutoplaySession::Options options;
    options.level = 1;
    options.seed = 9;
    options.script = &script;
    options.dumpPath = scratch.path("out.json");
    options.frameLimit = 400;
    const AutoplaySession::Report report = play(options);
    EXPECT_EQ(report.result, AutoplaySession::Result::Playing);
    std::istringstream lines(slurp(options.dumpPath));
    std::vector<std::string> dumps;
    for (std::string line; std::getline(lines, line);) dumps.push_back(line);
    ASSERT_EQ(dumps.size(), 3u) << "two listed frames and the end";
    EXPECT_EQ(dumps[0].rfind("{\"frame\":0,\"score\":0,", 0), 0u) << dumps[0];
    EXPECT_EQ(dumps[1].rfind("{\"frame\":300,", 0), 0u) << dumps[1];
    EXPECT_EQ(dumps[2].rfind("{\"frame\":" + std::to_string(report.frames) + ",", 0), 0u) << dumps[2];
    EXPECT_LT(report.frames, 400) << "the script is over and the board at rest";
    EXPECT_TRUE(
        std::regex_search(dumps[1], std::regex(R"re("pieces":\["\. \. ([A-Z][.\-|+o*x] ){4}\. \.",)re")))
        << dumps[1];
    EXPECT_NE(dumps[1].find("\"cells\":[\"O O X X X X O O\""), std::string::npos) << dumps[1];
}

TEST_F(AutoplayFixture, ASwapOffTheBoardIsAnErrorNamingTheLine) {
    scratch.write("in.txt", "# two lines\n140 swap 0 7 0 8\n");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scratch.path("in.txt"), script, error));
    AutoplaySession::Options options;
    options.level = 1;
    options.script = &script;
    finish();
    resetDataSingletons();
    engine::KeyValueStore::setDatabasePath(":memory:");
    root = std::make_unique<ResourceRoot>(kContent);
    runner = std::make_unique<engine::headless::HeadlessRunner>(1.0 / 60.0, 1);
    AutoplaySession session(*runner, options);
    AutoplaySession::Report report;
    EXPECT_FALSE(session.run(report));
    EXPECT_NE(report.error.find("in.txt:2: swap 0 7 0 8 at frame 140 is off the board of level 1"),
              std::string::npos)
        << report.error;
}

// Every shipped level, played by the greedy bot with three seeds, ends in a win or a loss within a
// frame cap, and the board's invariants hold after every frame. A level with a tutorial does so with
// the lessons taken and with them skipped.
class EveryLevel : public AutoplayFixture, public testing::WithParamInterface<int> {};

TEST_P(EveryLevel, EndsInAWinOrALossWithTheBoardSound) {
    char script[64];
    std::snprintf(script, sizeof script, "/DocJSON/tutorial_%04d.json", GetParam());
    const bool scripted = std::filesystem::exists(kContent + script);
    for (bool skip : {false, true}) {
        if (skip && !scripted) break;
        for (std::uint64_t seed : {1ull, 2ull, 3ull}) {
            AutoplaySession::Options options = bot(GetParam(), seed);
            options.skipTutorials = skip;
            options.checkBoard = true;
            options.frameLimit = 20 * 60 * 60;
            const AutoplaySession::Report report = play(options);
            EXPECT_TRUE(report.result == AutoplaySession::Result::Win ||
                        report.result == AutoplaySession::Result::Lose)
                << report.jsonLine() << (skip ? " skipping the tutorial" : "");
            EXPECT_TRUE(report.problems.empty()) << report.jsonLine() << "\n"
                                                 << testing::PrintToString(report.problems);
            EXPECT_GT(report.movesUsed, 0) << report.jsonLine();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, testing::ValuesIn(shippedLevels()));

}  // namespace
}  // namespace cooktest
