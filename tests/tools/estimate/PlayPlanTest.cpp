/*
 * Checks that a plan of bot plays keeps one fixed numbering of its plays however it is cut into
 * shards, and that its written forms read back. The tests about plays start from the same small
 * plan and change the shard or content fields they need. The parsers return false and fill an
 * error string when they refuse a text, and several tests compare that string word for word, so
 * rewording a message breaks them.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/estimate/PlayPlan.h"

namespace cooktest {
namespace {

// Three levels, two bots and five seeds give 3 × 2 × 5 = 30 plays, with seeds 11 to 15.
PlayPlan threeLevels() {
    PlayPlan plan;
    plan.levels = {2, 7, 9};
    plan.bots = {PlayBot::Kind::Greedy, PlayBot::Kind::Random};
    plan.plays = 5;
    plan.seedBase = 11;
    return plan;
}

TEST(EstimatePlan, ShardsPlayEveryPlayOnceAndShareTheLevelsAlike) {
    PlayPlan plan = threeLevels();
    ASSERT_EQ(plan.totalPlays(), 30u);
    // Kept across all four shards, so a play dealt to two of them fails its second insert, and a
    // play dealt to none leaves the final size below 30.
    std::set<std::size_t> seen;
    for (int k = 1; k <= 4; ++k) {
        plan.shard = k;
        plan.shards = 4;
        std::set<int> levels;
        for (const PlayPlan::Play& play : plan.shardPlays()) {
            EXPECT_TRUE(seen.insert(play.number).second) << "play " << play.number << " in two shards";
            // Shards count from 1 but remainders from 0: shard 1 holds plays 0, 4, 8 up to 28,
            // shard 4 holds 3, 7, 11 up to 27.
            EXPECT_EQ(play.number % 4, static_cast<std::size_t>(k - 1));
            levels.insert(play.level);
            std::size_t number = 0;
            ASSERT_TRUE(plan.numberOf(play.level, PlayBot::kindName(play.bot), play.seed, number));
            EXPECT_EQ(number, play.number);
        }
        EXPECT_EQ(levels.size(), 3u) << "shard " << k << " plays every level";
    }
    EXPECT_EQ(seen.size(), plan.totalPlays());
    // Numbered level by level, bot by bot, seed by seed.
    const PlayPlan::Play play = plan.play(18);
    // A level takes 2 × 5 = 10 numbers, so 18 is level index 1 with 8 left over; 8 is bot index 1
    // with 3 left over, and the seed is 11 + 3 = 14.
    EXPECT_EQ(play.level, 7);
    EXPECT_EQ(play.bot, PlayBot::Kind::Random);
    EXPECT_EQ(play.seed, 14u);
    std::size_t number = 0;
    EXPECT_FALSE(plan.numberOf(7, "greedy", 16, number)) << "seed past the plan's plays";
    EXPECT_FALSE(plan.numberOf(3, "greedy", 11, number)) << "a level the plan does not play";
}

TEST(EstimatePlan, LevelListsAndTheirErrors) {
    std::vector<int> levels;
    std::string error;
    ASSERT_TRUE(PlayPlan::parseLevels("3,5,9-12", 30, levels, error)) << error;
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 9, 10, 11, 12}));
    EXPECT_EQ(PlayPlan::levelsText(levels), "3,5,9-12");
    struct Case {
        const char* text;
        const char* error;
    };
    // An error quotes the piece between the commas, not the whole list, so two commas in a row
    // give an empty piece. A duplicate can hide in a range: 2-4 already holds the 3.
    const Case cases[] = {
        {"0-4", "'0-4' is outside the levels 1 to 30"},
        {"28-31", "'28-31' is outside the levels 1 to 30"},
        {"5-3", "'5-3' is not a level or a range of levels such as 1-30"},
        {"3,,4", "'' is not a level or a range of levels such as 1-30"},
        {"one", "'one' is not a level or a range of levels such as 1-30"},
        {"2-4,3", "level 3 is listed twice"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PlayPlan::parseLevels(c.text, 30, levels, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    int shard = 0, shards = 0;
    for (const char* bad : {"0/4", "5/4", "2", "2/0", "a/b"})
        EXPECT_FALSE(PlayPlan::parseShard(bad, shard, shards, error)) << bad;
    std::vector<PlayBot::Kind> bots;
    EXPECT_FALSE(PlayPlan::parseBots("greedy,greedy", bots, error));
    EXPECT_FALSE(PlayPlan::parseBots("clever", bots, error));
    EXPECT_NE(error.find("'clever' is not a bot"), std::string::npos) << error;
}

TEST(EstimatePlan, ThePlanReadsBackAsWritten) {
    PlayPlan plan = threeLevels();
    plan.shard = 2;
    plan.shards = 3;
    plan.content = "00ff00ff00ff00ff";
    std::string thinkError;
    ASSERT_TRUE(ThinkTime::parse("1.5-4s", plan.think, thinkError));
    PlayPlan back;
    std::string error;
    ASSERT_TRUE(PlayPlan::parseJson(plan.json(), back, error)) << error;
    EXPECT_TRUE(back.samePlays(plan));
    EXPECT_EQ(back.shard, 2);
    EXPECT_EQ(back.shards, 3);
    back.content = "another";
    EXPECT_FALSE(back.samePlays(plan)) << "plays of other content are other plays";
    // Levels and bots are present, so the absent count of plays is what stops the parse.
    EXPECT_FALSE(PlayPlan::parseJson("{\"levels\":[1],\"bots\":[\"greedy\"]}", back, error));
    EXPECT_EQ(error, "\"plays\" is not a number of plays");
}

TEST(EstimateThinkTime, WrittenTimesAndRanges) {
    struct Case {
        const char* text;
        bool ok;
        double low, high;
    };
    // One unit at the end serves both ends of a range, and a bare number means seconds. Equal ends
    // are accepted, reversed ends are not.
    const Case cases[] = {{"0", true, 0, 0},         {"2s", true, 2, 2},          {"1.5-4s", true, 1.5, 4},
                          {"1.5s-4s", true, 1.5, 4}, {"0.5-0.5", true, 0.5, 0.5}, {"4-1.5s", false, 0, 0},
                          {"-1s", false, 0, 0},      {"fast", false, 0, 0},       {"90s", false, 0, 0},
                          {"", false, 0, 0}};
    for (const Case& c : cases) {
        ThinkTime think;
        std::string error;
        EXPECT_EQ(ThinkTime::parse(c.text, think, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(think.minSeconds(), c.low) << c.text;
        EXPECT_DOUBLE_EQ(think.maxSeconds(), c.high) << c.text;
        ThinkTime back;
        EXPECT_TRUE(ThinkTime::parse(think.text(), back, error)) << think.text();
        EXPECT_EQ(back.text(), think.text());
    }
}

}  // namespace
}  // namespace cooktest
