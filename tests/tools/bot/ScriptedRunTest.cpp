// Scripted runs of the session on inline levels: where a run ends and what its last dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Classes/screens/CookmajorScene.h"
#include "play/PlayFixture.h"
#include "tools/bot/AutoplaySession.h"

// Found by argument-dependent lookup: the results print as the report's line writes them.
static void PrintTo(AutoplaySession::Result result, std::ostream* os) {
    *os << AutoplaySession::resultName(result);
}

namespace cooktest {
namespace {

using Result = AutoplaySession::Result;

const std::vector<std::string> kTiles = {"XXXX", "XXXX", "XXXX", "XXXX"};
// Dragging (1, 2) up lines up three A in row 0, worth 30 points; refills never match.
const BoardLevel kOneLine = inert(BoardLevel(kTiles, {"AACD", "CDAB", "EBCD", "FFBF"}));

constexpr const char* kMenuLayout = R"({"version": 1, "root": {"type": "Panel", "name": "Panel_main",
    "size": [720, 1280], "children": [
      {"type": "Button", "name": "btn_play", "x": 360, "y": 560, "size": [200, 100]}]}})";

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class ScriptedRun : public PlayFixture {
protected:
    // Plays `script` on level 1 (already written) and returns the report; the dumps go to dumpPath.
    AutoplaySession::Report play(const std::string& script, long long frameLimit = 3000,
                                 const std::string& recordPath = "") {
        content.write("in.txt", script);
        std::string error;
        EXPECT_TRUE(InputScript::load(content.path("in.txt"), input, error)) << error;
        AutoplaySession::Options options;
        options.level = kLevel;
        options.seed = seed;
        options.script = &input;
        options.dumpPath = dumpPath;
        options.frameLimit = frameLimit;
        options.recordPath = recordPath;
        AutoplaySession session(*runner, options);
        AutoplaySession::Report report;
        EXPECT_TRUE(session.run(report)) << report.error;
        return report;
    }

    void writeLevel(const PlayLevel& level, int number = kLevel) {
        writeContent(level.board, number);
        content.write("CookLevel/" + std::to_string(number) + ".json", level.json());
    }

    // Level 1 with one move (won by the line of three when `target` is 30), level 2 with five, and
    // the main menu.
    void writeGame(const std::string& target) {
        PlayLevel first;
        first.board = kOneLine;
        first.condition = 1;
        first.target = target;
        writeLevel(first);
        PlayLevel second = first;
        second.condition = 5;
        second.target = "100000";
        writeLevel(second, 2);
        content.write("Main_UI.ExportJson", kMenuLayout);
    }

    InputScript input;
    std::string dumpPath = content.path("dump.json");
};

TEST_F(ScriptedRun, EndsOnlyOnceTheBoardIsAtRest) {
    // The line of three stands on frosting whose removal outlasts the pieces': the cells are
    // replaced after the pieces have gone, and only then does gravity fill the row again.
    engine::ArmatureBuilder frosting("CookGrid_1");
    frosting.bone("floor", "", engine::Size(84, 84));
    frosting.movement("CookGrid_1_Static", 1.0, true);
    frosting.movement("CookGrid_1_Remove", 0.8).event(0.7, "RemoveEnd");
    frosting.registerData();
    PlayLevel level;
    level.board = inert(BoardLevel({"111X", "XXXX", "XXXX", "XXXX"}, {"AACD", "CDAB", "EBCD", "FFBF"}));
    level.target = "100000";
    writeLevel(level);
    const AutoplaySession::Report report = play("200 swap 1 2 0 2\n");
    EXPECT_EQ(report.result, AutoplaySession::Result::Playing) << report.jsonLine();
    EXPECT_EQ(report.movesUsed, 1);
    const std::vector<std::string> dumps = lines(dumpPath);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"outcome\":\"playing\""), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("\"cells\":[\"X X X X\","), std::string::npos)
        << "frosting cleared: " << dumps[0];
    EXPECT_NE(dumps[0].find("\"pieces\":[\"U. U. U. D.\",\"C. D. C. B.\","), std::string::npos)
        << "row 0 refilled, nothing missing: " << dumps[0];
}

TEST_F(ScriptedRun, WaitsForAPropToHaveDoneItsWork) {
    writeGame("100000");
    // The hammer comes down on (1, 1) and goes back up before the piece goes; the column falls.
    const AutoplaySession::Report report = play("set PRO_1_CONT 2\n200 prop 1 1 1\n");
    EXPECT_EQ(report.result, Result::Playing) << report.jsonLine();
    const std::vector<std::string> dumps = lines(dumpPath);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"pieces\":[\"A. U. C. D.\",\"C. A. A. B.\","), std::string::npos) << dumps[0];
    EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("PRO_1_CONT", 0), 1) << "one hammer used";
}

// A script is followed into the scenes its touches open, and ends once it is over and the game has
// come to rest there.
TEST_F(ScriptedRun, FollowsARetryAndPlaysOnInTheNewLevel) {
    writeGame("100000");
    const AutoplaySession::Report report = play(
        "200 swap 1 2 0 2\n"  // the one move: the level is lost
        "dump 230\n"
        "430 press 50023\n"  // no thanks: the lose screen
        "490 press 50021\n"  // retry
        "800 swap 1 2 0 2\n");
    EXPECT_EQ(report.result, Result::Lose) << "the retry's one move is spent too: " << report.jsonLine();
    EXPECT_EQ(report.level, 1);
    EXPECT_EQ(report.movesUsed, 1);
    EXPECT_EQ(report.score, 30);
    const std::vector<std::string> dumps = lines(dumpPath);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].rfind("{\"frame\":230,\"score\":30,", 0), 0u) << dumps[0];
    EXPECT_GT(report.frames, 800);
}

TEST_F(ScriptedRun, PauseThenRestartThenPlayOn) {
    writeGame("100000");
    const AutoplaySession::Report report = play(
        "200 back\n"
        "260 press 50020\n"  // restart
        "600 swap 1 2 0 2\n");
    EXPECT_EQ(report.result, Result::Lose) << report.jsonLine();
    EXPECT_EQ(report.movesUsed, 1) << "the move was made in the new level";
}

TEST_F(ScriptedRun, EndsOnLevelSelectionWithTheLevelsLastState) {
    writeGame("100000");
    const AutoplaySession::Report report = play(
        "200 back\n"
        "260 press 50018\n"  // the pause screen's menu
        "dump 300\n");
    EXPECT_EQ(report.result, Result::Levels) << report.jsonLine();
    EXPECT_EQ(report.level, 1);
    const std::vector<std::string> dumps = lines(dumpPath);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0], "{\"frame\":300,\"scene\":\"loading\"}");
    // Left once the pause screen has popped out (0.1 s of the button, 0.3 s of "Remove").
    EXPECT_EQ(dumps[1].rfind("{\"frame\":28", 0), 0u) << "the level as it was left: " << dumps[1];
    EXPECT_NE(dumps[1].find("\"pieces\":[\"A. A. C. D.\","), std::string::npos) << dumps[1];
}

TEST_F(ScriptedRun, EndsWhenTheBackKeyOnTheMainMenuClosesTheGame) {
    writeGame("100000");
    const AutoplaySession::Report report = play(
        "200 back\n"
        "260 press 50018\n"  // the pause screen's menu: level selection, through the loading screen
        "450 back\n"         // level selection: back to the main menu
        "520 back\n"         // on the main menu: the game closes
        "600 press 50001\n");
    EXPECT_EQ(report.result, Result::Menu) << report.jsonLine();
    EXPECT_LT(report.frames, 600) << "what the script says after the game closed is not played";
}

TEST_F(ScriptedRun, FromAWinThroughLevelSelectionTheNextLevelIsPlayed) {
    writeGame("30");
    const AutoplaySession::Report report = play(
        "200 swap 1 2 0 2\n"
        "700 press 50015\n"  // the win screen's menu, through the loading screen
        "900 press 2\n"      // level 2's button on level selection
        "1200 swap 1 2 0 2\n");
    EXPECT_EQ(report.result, Result::Playing) << report.jsonLine();
    EXPECT_EQ(report.level, 2);
    EXPECT_EQ(report.movesUsed, 1);
    EXPECT_EQ(report.score, 30);
    EXPECT_EQ(CookUserData::sharedUserData()->GetUnlockLevel(), 1);
}

TEST_F(ScriptedRun, TheRecordOfAScriptedRunHoldsItsBackKeyAndPresses) {
    writeGame("100000");
    const std::string record = content.path("record.txt");
    play("200 back\n260 press 50019\n300 swap 1 2 0 2\n", 3000, record);
    const std::vector<std::string> written = lines(record);
    EXPECT_NE(std::find(written.begin(), written.end(), "200 back"), written.end());
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const std::string& line) { return line.rfind("260 began ", 0) == 0; }),
              1)
        << "the press on resume";
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const std::string& line) { return line.rfind("302 ended ", 0) == 0; }),
              1)
        << "the swap's last touch";
}

struct BadEntry {
    const char* name;
    const char* script;
    const char* message;
};

void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.name;
}

class ScriptedRunErrors : public ScriptedRun, public testing::WithParamInterface<BadEntry> {};

TEST_P(ScriptedRunErrors, NameTheLineAndWhatIsWrong) {
    writeGame("100000");
    content.write("in.txt", GetParam().script);
    std::string error;
    ASSERT_TRUE(InputScript::load(content.path("in.txt"), input, error)) << error;
    AutoplaySession::Options options;
    options.level = kLevel;
    options.script = &input;
    AutoplaySession session(*runner, options);
    AutoplaySession::Report report;
    EXPECT_FALSE(session.run(report));
    EXPECT_EQ(report.error, content.path("in.txt") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedRunErrors,
    testing::Values(BadEntry{"SwapOffTheBoard", "200 swap 3 3 3 4\n",
                             ":1: swap 3 3 3 4 at frame 200 is off the board of level 1"},
                    BadEntry{"PropOffTheBoard", "200 prop 1 4 0\n",
                             ":1: prop 1 4 0 at frame 200 is off the board of level 1"},
                    BadEntry{"PressOfAButtonNotShown", "# none\n200 press 50020\n",
                             ":2: press 50020 at frame 200: no button tagged 50020 is shown"},
                    BadEntry{"SwapOnTheMenu", "200 back\n260 press 50018\n300 swap 0 0 0 1\n",
                             ":3: swap 0 0 0 1 at frame 300: no level is being played"}),
    [](const testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cooktest
