// What the bot does about a tutorial step on screen, and the tutorial's state in the state dump.
#include <gtest/gtest.h>

#include "engine/nodes/NineSliceSprite.h"
#include "tools/bot/LessonBot.h"
#include "tools/bot/StateDump.h"
#include "tutorial/TutorialFixture.h"

namespace cooktest {
namespace {

using Kind = LessonBot::Action::Kind;
using LessonBotTest = TutorialFixture;

// decide only names an action; the test carries it out and asks again, so each answer comes from
// the scene as the last action left it.
TEST_F(LessonBotTest, TapsTheTextsAwayThenMakesTheLessonsSwap) {
    ASSERT_TRUE(startWith(script({overlayStep({"t1"}), lessonStep(kLessonRows)})));
    const LessonBot bot(false);
    // The board is said not to be ready here, yet a tap comes back: an overlay is tapped away
    // without waiting for the board.
    LessonBot::Action action = bot.decide(*scene, false);
    ASSERT_EQ(action.kind, Kind::Tap);
    EXPECT_EQ(action.point, overlay()->getPanel()->getPosition()) << "the panel's middle";
    tapScreen(action.point);

    EXPECT_EQ(bot.decide(*scene, false).kind, Kind::Wait) << "the board is not ready";
    action = bot.decide(*scene, true);
    ASSERT_EQ(action.kind, Kind::Swap);
    EXPECT_EQ((std::vector<int>{action.row, action.col, action.row2, action.col2}),
              (std::vector<int>{0, 2, 1, 2}));
    swap(action.row, action.col, action.row2, action.col2);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(bot.decide(*scene, true).kind, Kind::None) << "the script is over: free play";
}

struct SkipCase {
    const char* name;
    bool skip;
    std::vector<std::string> rows;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

// TutorialFixture is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class LessonSkipped : public TutorialFixture, public testing::WithParamInterface<SkipCase> {};

// The overlay step would still be waiting if the tap had merely finished the lesson, so
// isTutorialEnd shows that skip ends the whole script.
TEST_P(LessonSkipped, ByATapOnTheSkipButton) {
    ASSERT_TRUE(startWith(script({lessonStep(GetParam().rows), overlayStep({"t1"})})));
    const LessonBot::Action action = LessonBot(GetParam().skip).decide(*scene, true);
    ASSERT_EQ(action.kind, Kind::Tap);
    tapScreen(action.point);
    EXPECT_TRUE(tutorial()->isTutorialEnd()) << "the tap pressed skip";
}

// Only the first case asks for a skip. The other two pass false, so their tap must come from the
// bot finding that the marked pair makes no valid swap.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonSkipped,
    testing::Values(SkipCase{"ToldToSkip", true, kLessonRows},
                    // (2, 0) and (2, 1) line up nothing; (0, 0) and (1, 1) are no neighbours.
                    SkipCase{"TheSwapLinesUpNothing", false, {"xxxx", "xxxx", "11xx"}},
                    SkipCase{"TheTwoAreNoNeighbours", false, {"1xxx", "x1xx"}}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(LessonBotTest, ABoardStepThatRestrictsNothingIsFreePlay) {
    ASSERT_TRUE(startWith(script({"{}"})));
    EXPECT_EQ(LessonBot(false).decide(*scene, true).kind, Kind::None);
    EXPECT_EQ(LessonBot(true).decide(*scene, true).kind, Kind::None);
}

TEST_F(LessonBotTest, TheStateDumpSaysWhereTheLessonStands) {
    // Cuts the dump from the tutorial key up to the cells key, which must follow directly for the
    // comparisons to hold. Without a tutorial key it returns an empty string, because substr
    // throws when it starts at npos.
    auto tutorialOf = [&] {
        const std::string dump = StateDump::json(*scene, 0);
        const std::size_t at = dump.find("\"tutorial\":");
        const std::size_t end = dump.find(",\"cells\"");
        return at == std::string::npos ? std::string() : dump.substr(at, end - at);
    };
    ASSERT_TRUE(startWith(script({overlayStep({"t1"}), lessonStep(kLessonRows)})));
    EXPECT_EQ(tutorialOf(), R"("tutorial":{"step":1,"on_screen":"overlay","ended":false})");
    tapScreen();
    EXPECT_EQ(tutorialOf(), R"("tutorial":{"step":2,"on_screen":"board","ended":false})");
    swap(1, 2, 0, 2);
    ASSERT_TRUE(untilQuiet());
    // step counts from 1 and stays at 2, the last step, after the script has ended; on_screen and
    // ended are what change.
    EXPECT_EQ(tutorialOf(), R"("tutorial":{"step":2,"on_screen":"none","ended":true})");
}

TEST_F(LessonBotTest, ALevelWithoutAScriptDumpsNoTutorial) {
    // The empty list leaves the level without a tutorial, although startWith is still handed a
    // script. The dump then keeps the key and writes null.
    content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": []})");
    ASSERT_TRUE(startWith(script({overlayStep({"t1"})})));
    const std::string dump = StateDump::json(*scene, 0);
    EXPECT_NE(dump.find(R"("tutorial":null,)"), std::string::npos) << dump;
}

}  // namespace
}  // namespace cooktest
