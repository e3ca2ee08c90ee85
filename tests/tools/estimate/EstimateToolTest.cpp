/*
 * Checks the estimator mostly by producing the same plays in two ways and comparing the results:
 * in one process against a process for each play, one worker against three, merged shards against
 * a single run. Plays are compared as text lines with the wall time cut out, since that differs
 * from run to run. The remaining tests cover the exit status, where 0 is a finished run, 1 a level
 * outside its band and 2 a call or content that was refused, and then the shipped levels
 * themselves. Everything a test writes goes into its fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "app/AppTestSupport.h"
#include "app/ProgramRunner.h"
#include "support/ResourceRoot.h"
#include "tools/cook-check/ContentCopy.h"
#include "tools/estimate/WarmPlayer.h"

namespace cooktest {
namespace {

const std::string kContent = std::string(COOK_SOURCE_DIR) + "/content";
const std::string kEstimate = std::string(COOK_BINARY_DIR) + "/cook-estimate";

// Drops the wall time together with the comma before it, so the rest stays a well-formed object:
// {"a":1,"wall_ms":12.5} becomes {"a":1}. All other fields are left in and must match exactly.
std::string played(const std::string& line) {
    return std::regex_replace(line, std::regex(",\"wall_ms\":[0-9.]+"), "");
}

// The same play as the program plays it in a process of its own.
std::string cliPlay(const TempDir& home, int level, std::uint64_t seed, const char* bot,
                    const char* think = "0") {
    ProgramRunner runner(home.path());
    const ProgramRunner::Result result =
        runner.run({"--headless", "--level", std::to_string(level), "--autoplay", "--seed",
                    std::to_string(seed), "--bot", bot, "--think", think});
    // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
    // here and the caller's comparison still takes place.
    EXPECT_EQ(result.status, 0) << result.err;
    // Only the first line of the output is the bot's result. Without a line feed find gives npos
    // and substr takes the whole output.
    return played(result.out.substr(0, result.out.find('\n')));
}

class EstimateTool : public testing::Test {
protected:
    // Runs cook-estimate to its end and returns its status and both output streams. setProgram
    // replaces the program that cliPlay starts through the same runner class.
    ProgramRunner::Result estimate(const std::vector<std::string>& args) {
        ProgramRunner runner(home.path());
        runner.setProgram(kEstimate);
        return runner.run(args);
    }
    std::string out(const std::string& name) const { return home.file(name); }

    TempDir home;
};

// Guards the shortcut the estimator relies on: a WarmPlayer plays many games in one process, and
// each must end as it would in a fresh one.
TEST_F(EstimateTool, PlaysInOneProcessEqualTheProgramsOwn) {
    struct Play {
        int level;
        std::uint64_t seed;
        PlayBot::Kind bot;
    };
    // A collect level with a tutorial, a time level, a level the greedy bot loses, the gift box's
    // levels, the skilled bot's copies, and the first play again after the others: nothing carries
    // over from play to play.
    const Play plays[] = {{3, 1, PlayBot::Kind::Greedy},   {5, 2, PlayBot::Kind::Random},
                          {20, 1, PlayBot::Kind::Greedy},  {11, 3, PlayBot::Kind::Random},
                          {13, 2, PlayBot::Kind::Skilled}, {3, 1, PlayBot::Kind::Greedy}};
    std::vector<std::string> inProcess;
    {
        // The root is made before the player and, as locals are destroyed in reverse order,
        // outlives it. The inner scope ends both before the separate processes are started.
        ResourceRoot root(kContent);
        WarmPlayer player;
        for (const Play& p : plays) {
            AutoplaySession::Options options;
            options.level = p.level;
            options.seed = p.seed;
            options.bot = true;
            options.botKind = p.bot;
            PlayRecord record;
            std::string error;
            ASSERT_TRUE(player.play(options, record, error)) << error;
            inProcess.push_back(played(record.botLine));
        }
    }
    for (std::size_t i = 0; i < std::size(plays); ++i)
        EXPECT_EQ(inProcess[i], cliPlay(home, plays[i].level, plays[i].seed, PlayBot::kindName(plays[i].bot)))
            << "play " << i;
    // The first and last entries are the same play with four others between them, so state left
    // over from those would show up here.
    EXPECT_EQ(inProcess.front(), inProcess.back());
}

// With several workers the plays can finish in any order, so the lines must be put back into the
// plan's order before they are written.
TEST_F(EstimateTool, WorkersWriteThePlaysOfOneProcessInThePlansOrder) {
    const auto one =
        estimate({"--levels", "1,5", "--plays", "3", "--jobs", "1", "--quiet", "--out", out("one")});
    ASSERT_EQ(one.status, 0) << one.err;
    const auto three =
        estimate({"--levels", "1,5", "--plays", "3", "--jobs", "3", "--quiet", "--out", out("three")});
    ASSERT_EQ(three.status, 0) << three.err;
    const std::vector<std::string> a = readLines(out("one/plays.jsonl")),
                                   b = readLines(out("three/plays.jsonl"));
    // 2 levels x 3 plays x 2 bots, the number that play when --bots is not given.
    ASSERT_EQ(a.size(), 12u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(played(a[i]), played(b[i])) << "line " << i + 1;
    // Compared byte for byte, without played(): the summary may hold nothing that depends on time
    // or on the number of workers.
    EXPECT_EQ(readFile(out("one/summary.csv")), readFile(out("three/summary.csv")));
    // Each line is the bot's own line with the level's end state after it.
    // The estimator's bots think as people do unless told otherwise.
    EXPECT_EQ(played(a[4].substr(0, a[4].find(",\"limit_kind\""))) + "}",
              cliPlay(home, 1, 2, "random", "1.5-4s"));
    EXPECT_NE(
        a[4].find(",\"limit_kind\":\"moves\",\"limit\":20,\"progress\":1.0000,\"objectives\":[{\"kind\":"
                  "\"score\",\"key\":\"score\",\"target\":500,"),
        std::string::npos)
        << a[4];
    EXPECT_NE(readFile(out("one/report.html")).find("<svg"), std::string::npos)
        << "the charts are drawn inline";
}

TEST_F(EstimateTool, ShardsRunByGnuParallelMergeIntoTheSummaryOfOneRun) {
    // The shell also returns a status other than 0 when it cannot find the command, so a missing
    // program skips the test instead of failing it.
    if (std::system("parallel --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed";
    // Shared by the whole run and by each shard, because a merge refuses folders whose plans
    // differ.
    const std::vector<std::string> plan{"--levels", "1,2,5",         "--plays", "3",
                                        "--bots",   "greedy,random", "--quiet"};
    std::vector<std::string> whole = plan;
    for (const char* arg : {"--jobs", "2", "--out"}) whole.push_back(arg);
    whole.push_back(out("whole"));
    ASSERT_EQ(estimate(whole).status, 0);

    // GNU parallel runs the four shards (here on this machine; --sshlogin spreads them over others).
    std::vector<std::string> shards{"--will-cite", "--halt", "now,fail=1", kEstimate};
    // The plan follows the program's name, so GNU parallel passes these options on to
    // cook-estimate and does not read them as its own.
    shards.insert(shards.end(), plan.begin(), plan.end());
    // GNU parallel puts each value after ::: in place of {}: the second job runs with --shard 2/4
    // and writes to shard2. One worker per shard is enough, as the shards already run side by
    // side.
    for (const char* arg : {"--jobs", "1", "--shard", "{}/4", "--out"}) shards.push_back(arg);
    shards.push_back(out("shard{}"));
    for (const char* arg : {":::", "1", "2", "3", "4"}) shards.push_back(arg);
    ProgramRunner parallel(home.path());
    parallel.setProgram("/usr/bin/parallel");
    const ProgramRunner::Result ran = parallel.run(shards);
    // With --halt now,fail=1 the first failing shard stops the others and makes this status
    // nonzero.
    ASSERT_EQ(ran.status, 0) << ran.err;
    // The whole run has 18 plays (3 levels x 2 bots x 3). A shard with as many would mean that
    // --shard had no effect.
    EXPECT_LT(readLines(out("shard2/plays.jsonl")).size(), readLines(out("whole/plays.jsonl")).size());

    // The folders are given out of order on purpose: the merge must restore the plan's order
    // itself, which the line by line comparison below checks.
    const auto merged = estimate({"merge", out("shard3"), out("shard1"), out("shard4"), out("shard2"),
                                  "--out", out("merged"), "--quiet"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(readFile(out("merged/summary.csv")), readFile(out("whole/summary.csv")));
    const std::vector<std::string> a = readLines(out("merged/plays.jsonl")),
                                   b = readLines(out("whole/plays.jsonl"));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(played(a[i]), played(b[i])) << "line " << i + 1;

    struct Case {
        std::vector<std::string> dirs;
        const char* error;
    };
    // In turn: a shard left out, one given twice, a whole run mixed with a shard of it, and a
    // folder that was not written. Each must end with status 2 and its own message.
    const Case cases[] = {
        {{out("shard1"), out("shard2"), out("shard3")}, "shard 4/4 is missing"},
        {{out("shard1"), out("shard1"), out("shard3"), out("shard4")}, "shard 1/4 is given twice"},
        {{out("shard1"), out("whole")}, "its plan differs"},
        {{out("nothing")}, "run.json: no such file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"merge"};
        args.insert(args.end(), c.dirs.begin(), c.dirs.end());
        for (const char* arg : {"--out", "/nonexistent/never"}) args.push_back(arg);
        const auto result = estimate(args);
        EXPECT_EQ(result.status, 2) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

TEST_F(EstimateTool, CheckExitsOneForEachLevelOutsideItsBand) {
    // The greedy bot wins levels 1 and 2 in nearly every play: level 1's band asks for hard.
    home.write("bands.csv", "level,low,high,note\n1,0.00,0.40,too easy on purpose\n2,0.50,1.00,\n");
    const auto result = estimate({"--levels", "1-2", "--plays", "4", "--bots", "greedy", "--check", "--bands",
                                  home.file("bands.csv"), "--quiet", "--out", out("checked")});
    EXPECT_EQ(result.status, 1) << result.err;
    // The whole output is compared, so level 2, inside its band, must not be mentioned. Four wins
    // in four give a rate of 1.00, and the lower end agrees with a 95% Wilson interval: 4 / (4 +
    // 1.96 x 1.96) = 0.51. Even that end lies above the band's 0.40.
    EXPECT_EQ(result.out, "CookLevel/1.json: greedy win rate 1.00 [0.51, 1.00] outside band [0.00, 0.40]\n");
    EXPECT_NE(readFile(out("checked/report.html")).find("class=\"outside\""), std::string::npos)
        << "the report marks the level too";

    // The header counts as row 1, so the bad value is in row 2, column 3. A band file that cannot
    // be read ends with 2, to keep it apart from a level that misses its band.
    home.write("broken.csv", "level,low,high\n1,0.2,zero\n");
    const auto broken = estimate({"--levels", "1", "--plays", "1", "--check", "--bands",
                                  home.file("broken.csv"), "--quiet", "--out", out("broken")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find("broken.csv: row 2, column 3 (high): 'zero' is not a win rate from 0 to 1"),
              std::string::npos)
        << broken.err;
}

TEST_F(EstimateTool, BadCommandLinesAndBrokenLevelsStopWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each case but the first gives --out, so that the missing folder is not the error reported.
    // In the last, only the option's name is expected in the message.
    const Case cases[] = {
        {{"--plays", "3"}, "--out is required"},
        {{"--levels", "0-3", "--out", "x"}, "--levels: '0-3' is outside the levels 1 to 30"},
        {{"--bots", "greedy,clever", "--out", "x"}, "--bots: 'clever' is not a bot"},
        {{"--shard", "5/4", "--out", "x"}, "--shard: '5/4' is not a shard"},
        {{"--think", "4-1s", "--out", "x"}, "--think: the think time '4-1s' runs backwards"},
        {{"--plays", "0", "--out", "x"}, "--plays needs a number of plays, 1 or more"},
        {{"--data", "/nonexistent", "--out", "x"}, "--data: '/nonexistent' is not a folder"},
        {{"--frobnicate", "--out", "x"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        const auto result = estimate(c.args);
        EXPECT_EQ(result.status, 2) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Try 'cook-estimate --help'."), std::string::npos) << result.err;
    }

    ContentCopy data;
    // The old value moves to a key named "unused": "visibleSize": V becomes "visibleSize": 7,
    // "unused": V. The file stays valid JSON, and only the size is wrong.
    ASSERT_TRUE(data.replace("CookLevel/2.json", "\"visibleSize\"", "\"visibleSize\": 7, \"unused\""));
    // The failure has to come through in the same way from one worker and from two.
    for (const char* jobs : {"1", "2"}) {
        const auto result = estimate(
            {"--data", data.path(), "--levels", "1-3", "--plays", "2", "--jobs", jobs, "--out", out("x")});
        EXPECT_EQ(result.status, 2) << jobs << " jobs";
        // Level 1 is intact, so the first failure is at level 2. Either of its two seeds may be
        // the one named, since two workers can reach them in either order.
        EXPECT_TRUE(std::regex_search(
            result.err, std::regex("level 2, bot greedy, seed [12]: CookLevel/2.json: /board/visibleSize: ")))
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(out("x/summary.csv")))
            << "no summary of an estimate that failed";
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. The inner #if
// stands alone because a preprocessor without __has_feature could not parse the call in a joined
// condition.
#define COOK_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COOK_TEST_SANITIZED 1
#endif
#endif

// The short run that keeps the shipped curve honest between full estimates: a level the greedy bot
// never wins in its first 20 seeds (of the 500 its band is checked on) has become unwinnable. The
// sanitized pass plays each level's first seed only, to bring every shipped level under the
// sanitizers (twenty cost it a minute and a half of two processors); the plain pass proves.
TEST_F(EstimateTool, EveryShippedLevelIsWonByTheGreedyBot) {
#ifdef COOK_TEST_SANITIZED
    const char* const plays = "1";
    // One seed may be lost by chance, so with a single play the win check is left out. The exit
    // status, the order and the number of levels are still checked.
    const bool proves = false;
#else
    const char* const plays = "20";
    const bool proves = true;
#endif
    // No --levels here: the run is expected to cover each shipped level, which the count at the
    // end confirms.
    const auto result = estimate({"--data", kContent, "--plays", plays, "--bots", "greedy", "--jobs", "2",
                                  "--quiet", "--out", out("ci")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> rows = readLines(out("ci/summary.csv"));
    ASSERT_FALSE(rows.empty());
    // Pins the column order the cells are read by below: 0 is the level and 5 the wins. A column
    // added before them stops the test here, not with a wrong number.
    ASSERT_EQ(rows[0].rfind("level,bot,limit_kind,limit,plays,wins,", 0), 0u) << rows[0];
    int levels = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::vector<std::string> cells;
        std::stringstream line(rows[i]);
        for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
        // Must come before cells[5] is read, as a short row would be read past its end.
        ASSERT_GT(cells.size(), 5u) << rows[i];
        ++levels;
        // With one bot there is one row per level, so row n must be level n; a gap, a repeat or a
        // wrong order shows here.
        EXPECT_EQ(cells[0], std::to_string(levels)) << "the levels in order";
        if (proves) {
            EXPECT_NE(cells[5], "0") << "CookLevel/" << cells[0] << ".json is never won by the greedy bot";
        }
    }
    int shipped = 0;
    // The comparison adds 1 for each .json file and 0 for anything else in the folder.
    for (const auto& file : std::filesystem::directory_iterator(kContent + "/CookLevel"))
        shipped += file.path().extension() == ".json";
    EXPECT_EQ(levels, shipped) << "every shipped level is played";
}

}  // namespace
}  // namespace cooktest
