// The pinned replays of tests/fixtures/replays, played through the program: gameplay may not drift
// across commits or machines unless a change regenerates them on purpose (scripts/replays --update).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/AppTestSupport.h"
#include "app/ProgramRunner.h"

namespace cooktest {
namespace {

const std::string kFolder = std::string(COOK_SOURCE_DIR) + "/tests/fixtures/replays";

struct Replay {
    std::string name;
    int level = 0;
    unsigned long long seed = 0;
};

void PrintTo(const Replay& replay, std::ostream* os) {
    *os << replay.name;
}

// A replay is one line of name, level and seed separated by blanks, such as "first 3 42". A line
// that lacks a field or has a word where a number belongs is passed over, as are empty lines and
// those starting with #.
std::vector<Replay> pinnedReplays() {
    std::vector<Replay> replays;
    std::ifstream in(kFolder + "/replays.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Replay replay;
        if (fields >> replay.name >> replay.level >> replay.seed) replays.push_back(replay);
    }
    return replays;
}

class PinnedReplay : public testing::TestWithParam<Replay> {
protected:
    TempDir home;
    // Members are initialised in the order they are declared, and program needs home's path, so
    // home must stay above it.
    ProgramRunner program{home.path()};
};

TEST_P(PinnedReplay, EndsAsPinned) {
    const Replay& replay = GetParam();
    const std::string dump = home.file("dump.json");
    const ProgramRunner::Result run = program.run({"--headless", "--level", std::to_string(replay.level),
                                                   "--seed", std::to_string(replay.seed), "--input",
                                                   kFolder + "/" + replay.name + ".input", "--dump", dump});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream printed(run.out);
    std::string report;
    // The loop leaves the last printed line in report; output before it is not compared.
    for (std::string line; std::getline(printed, line);) report = line;
    const std::vector<std::string> dumps = readLines(dump);
    ASSERT_FALSE(dumps.empty());
    const std::vector<std::string> expected = readLines(kFolder + "/" + replay.name + ".expected");
    // The indexes 0 and 1 below rely on this count, so a mismatch has to stop the test here.
    ASSERT_EQ(expected.size(), 2u) << replay.name << ".expected: the report line and the last dump";
    const std::string how = "\nA change that moves it on purpose regenerates it: scripts/replays --update";
    // wall_ms is real time and differs between runs, so it is cut together with the comma before
    // it: ,"wall_ms":12.5 vanishes whole. The expected line is therefore stored without it.
    EXPECT_EQ(std::regex_replace(report, std::regex(",\"wall_ms\":[0-9.]+"), ""), expected[0]) << how;
    EXPECT_EQ(dumps.back(), expected[1]) << how;
}

// A replay's name becomes part of its test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, PinnedReplay, testing::ValuesIn(pinnedReplays()),
                         [](const testing::TestParamInfo<Replay>& info) { return info.param.name; });

}  // namespace
}  // namespace cooktest
