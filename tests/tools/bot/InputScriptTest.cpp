/*
 * Feeds InputScript text and checks what comes out: a list of entries in the order of the text, or
 * false and an error that says where the text is wrong. Most tests hand the text straight to parse
 * with a file name for its messages; load is given only a path that does not exist. Good text is
 * checked through the entries' fields and lastFrame, a touch written by touchLine must survive the
 * way back through parse, and bad lines run as a table, one test to a line.
 */
#include <gtest/gtest.h>

#include "tools/bot/InputScript.h"

namespace {

using Kind = InputScript::Entry::Kind;

TEST(InputScriptTest, ReadsTouchesSwapsPropsButtonsDumpsAndSettings) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse("# a comment\n"
                           "\n"
                           "132 began 405 985.5   # trailing comment\n"
                           "133 moved 405 895\n"
                           "134 ended 405 895\n"
                           "200 swap 3 4 3 5\n"
                           "dump 250\n"
                           "set LEVEL_3_LOSE_TIMES 2\n"
                           "260 prop 2 4 1\n"
                           "300 press 50020\n"
                           "301 back\n",
                           "in.txt", script, error))
        << error;
    const std::vector<InputScript::Entry>& e = script.getEntries();
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].kind, Kind::Began);
    EXPECT_EQ(e[0].frame, 132);
    EXPECT_FLOAT_EQ(e[0].point.y, 985.5f);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[2].kind, Kind::Ended);
    EXPECT_EQ(e[3].kind, Kind::Swap);
    EXPECT_EQ(e[3].row, 3);
    EXPECT_EQ(e[3].col2, 5);
    EXPECT_EQ(e[4].kind, Kind::Dump);
    // dump and set begin with their word instead of a frame, and they keep their place in the text
    // among the timed entries.
    EXPECT_EQ(e[4].frame, 250);
    EXPECT_EQ(e[5].kind, Kind::Set);
    EXPECT_EQ(e[5].key, "LEVEL_3_LOSE_TIMES");
    EXPECT_EQ(e[5].value, 2);
    EXPECT_EQ(e[6].kind, Kind::Prop);
    EXPECT_EQ(e[6].tag, 2);
    EXPECT_EQ(e[6].row, 4);
    EXPECT_EQ(e[6].col, 1);
    EXPECT_EQ(e[7].kind, Kind::Press);
    EXPECT_EQ(e[7].tag, 50020);
    EXPECT_EQ(e[8].kind, Kind::Back);
    EXPECT_EQ(script.lastFrame(), 301) << "a press ends a frame after it starts";
}

TEST(InputScriptTest, TheLastFrameCountsTheTouchesThatFollowAnEntry) {
    // A swap at 10 is played as touches that last until 12, and a press goes down at 10 and up at
    // 11. Back needs no touch, so it is over in its own frame.
    for (auto [text, last] : std::vector<std::pair<const char*, long long>>{
             {"10 swap 0 0 0 1\n", 12}, {"10 prop 1 0 0\n", 12}, {"10 press 7\n", 11}, {"10 back\n", 10}}) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::parse(text, "in.txt", script, error)) << error;
        EXPECT_EQ(script.lastFrame(), last) << text;
    }
}

TEST(InputScriptTest, AWrittenTouchReadsBackExactly) {
    // 123.456789 has no exact float, so touchLine must write enough digits for parse to reach the
    // same float again; a rounded 123.457 would come back as another number.
    const engine::Vec2 point(123.456789f, 1007.125f);
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse(InputScript::touchLine(77, Kind::Moved, point) + "\n", "r.txt", script, error));
    ASSERT_EQ(script.getEntries().size(), 1u);
    EXPECT_EQ(script.getEntries()[0].frame, 77);
    EXPECT_EQ(script.getEntries()[0].kind, Kind::Moved);
    EXPECT_EQ(script.getEntries()[0].point, point);
}

struct BadLine {
    const char* name;
    const char* text;
    const char* message;
};

class InputScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileAndLine) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::parse(std::string("10 began 1 2\n") + GetParam().text + "\n", "play.txt",
                                    script, error));
    EXPECT_EQ(error.rfind("play.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some cases look almost right: inf is a number to many parsers, 2.5 begins with a whole one, and
// (1, 1) and (2, 2) touch only at a corner. The names become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    testing::Values(BadLine{"no_frame", "began 1 2", "starts with a frame number"},
                    BadLine{"negative_frame", "-4 began 1 2", "starts with a frame number"},
                    BadLine{"unknown_phase", "12 tapped 1 2", "'tapped' is not began"},
                    BadLine{"missing_y", "12 moved 1", "needs the x and y"},
                    BadLine{"not_a_number", "12 moved 1 y", "needs the x and y"},
                    BadLine{"infinite", "12 moved 1 inf", "needs the x and y"},
                    BadLine{"diagonal_swap", "12 swap 1 1 2 2", "two neighbouring positions"},
                    BadLine{"short_swap", "12 swap 1 1 2", "row and column of a piece"},
                    BadLine{"dump_without_frame", "dump", "'dump' needs one frame number"},
                    BadLine{"set_odd_key", "set KEY;DROP 3", "is not a store key"},
                    BadLine{"set_not_whole", "set USER_GOLD 2.5", "is not a whole number"},
                    BadLine{"frame_alone", "12", "says nothing to do"},
                    BadLine{"prop_unknown", "12 prop 5 1 1", "'prop' needs the prop (1 to 4)"},
                    BadLine{"prop_short", "12 prop 1 1", "'prop' needs the prop (1 to 4)"},
                    BadLine{"press_no_tag", "12 press", "'press' needs the tag of a button"},
                    BadLine{"press_odd_tag", "12 press play", "'press' needs the tag of a button"},
                    BadLine{"back_with_more", "12 back 3", "'back' takes nothing more"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(InputScriptTest, AMissingFileIsNamed) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);
}

}  // namespace
