/*
 * Checks the path from single play records to a row per level and bot, then to CSV text and to the
 * comparison with the difficulty bands. The helpers build the plan and the records, and one set of
 * ten plays feeds the row, CSV and band tests, so changing a play there changes the expected
 * numbers in all three. Band files are parsed separately, and their errors are compared as whole
 * texts.
 */
#include <gtest/gtest.h>

#include "tools/estimate/DifficultyBands.h"
#include "tools/estimate/Summary.h"

namespace cooktest {
namespace {

// Each record is of a level with 20 moves. A win is stored with progress 1.0 whatever the caller
// passes, and a loss keeps the default of 2 stars.
PlayRecord play(int level, const std::string& bot, std::uint64_t seed, const std::string& result, int left,
                double progress, int stars = 2) {
    PlayRecord record;
    record.level = level;
    record.bot = bot;
    record.seed = seed;
    record.result = result;
    record.limitLeft = left;
    record.limitKind = "moves";
    record.limit = 20;
    record.progress = result == "win" ? 1.0 : progress;
    record.stars = stars;
    return record;
}

PlayPlan plan(std::vector<int> levels, int plays) {
    PlayPlan p;
    p.levels = std::move(levels);
    p.bots = {PlayBot::Kind::Greedy, PlayBot::Kind::Random};
    p.plays = plays;
    return p;
}

// Level 4: the greedy bot wins 3 of 5 with 2, 6 and 10 moves left, loses two at 50 % and 80 %; the
// random bot loses all five, one of them stuck.
std::vector<PlayRecord> fixture() {
    return {play(4, "greedy", 1, "win", 2, 1, 1),  play(4, "greedy", 2, "lose", 0, 0.5),
            play(4, "greedy", 3, "win", 10, 1, 3), play(4, "greedy", 4, "lose", 0, 0.8),
            play(4, "greedy", 5, "win", 6, 1, 2),  play(4, "random", 1, "lose", 0, 0.1),
            play(4, "random", 2, "lose", 0, 0.2),  play(4, "random", 3, "stuck", 0, 0.3),
            play(4, "random", 4, "lose", 0, 0.4),  play(4, "random", 5, "lose", 0, 0.5)};
}

TEST(EstimateSummary, RatesIntervalsAndQuantilesOfAFixedSetOfPlays) {
    const Summary summary = Summary::compute(plan({4}, 5), fixture());
    const Summary::Row* greedy = summary.find(4, "greedy");
    ASSERT_NE(greedy, nullptr);
    EXPECT_EQ(greedy->plays, 5);
    EXPECT_EQ(greedy->wins, 3);
    EXPECT_DOUBLE_EQ(greedy->winRate, 0.6);
    EXPECT_NEAR(greedy->winInterval.low, 0.230724, 1e-6);
    EXPECT_NEAR(greedy->winInterval.high, 0.882379, 1e-6);
    EXPECT_DOUBLE_EQ(*greedy->leftMean, 6);
    EXPECT_DOUBLE_EQ(*greedy->leftQuantiles[2], 6);    // median of 2, 6, 10
    EXPECT_DOUBLE_EQ(*greedy->leftQuantiles[0], 2.8);  // 10 % between 2 and 6
    // Averaged over the two losses alone: (0.5 + 0.8) / 2 = 0.65. With the three wins counted in
    // at 1.0 it would be 0.86.
    EXPECT_DOUBLE_EQ(*greedy->progressMean, 0.65);
    // The lost records carry 2 stars as well, so a sum of 3 shows that stars are counted for wins
    // only.
    EXPECT_EQ(greedy->stars[1] + greedy->stars[2] + greedy->stars[3], 3);
    // The best play (one of five) won with half the limit left.
    EXPECT_DOUBLE_EQ(*greedy->best5, 0.5);

    const Summary::Row* random = summary.find(4, "random");
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->wins, 0);
    EXPECT_EQ(random->stuck, 1);
    EXPECT_FALSE(random->leftMean) << "no wins, no moves left to speak of";
    EXPECT_DOUBLE_EQ(*random->progressQuantiles[2], 0.3);
    // A loss counts below zero, by the progress it lacked: the random bot's best play reached 0.5,
    // and 0.5 - 1 = -0.5.
    EXPECT_DOUBLE_EQ(*random->best5, -0.5);
}

TEST(EstimateSummary, CsvRowsAreFixedText) {
    const std::string csv = Summary::compute(plan({4}, 5), fixture()).csv();
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), Summary::csvHeader());
    // The leading line break ties the match to the start of a row. After the interval come the
    // mean of the moves left and their 10, 25, 50, 75 and 90 % quantiles over 2, 6 and 10; the 90
    // % one lies at position 1.8, so 6 + 0.8 × 4 = 9.20.
    EXPECT_NE(
        csv.find("\n4,greedy,moves,20,5,3,0,0.6000,0.2307,0.8824,6.00,2.80,4.00,6.00,8.00,9.20,0.6500,"),
        std::string::npos)
        << csv;
    // Without a win the mean and the five quantiles of the moves left stay as six empty fields, so
    // the later columns keep their places.
    EXPECT_NE(csv.find("\n4,random,moves,20,5,0,1,0.0000,0.0000,0.4345,,,,,,,0.3000,"), std::string::npos)
        << csv;
}

TEST(EstimateBands, CheckNamesEveryLevelOutsideItsBand) {
    DifficultyBands bands;
    std::vector<std::string> errors;
    ASSERT_TRUE(bands.parse("level,low,high,note\n4,0.70,0.95,\"the crates, gently\"\n5,0.10,0.60,\n",
                            "difficulty.csv", errors));
    EXPECT_EQ(bands.find(4)->note, "the crates, gently");
    std::vector<PlayRecord> plays = fixture();
    // Loops over a fresh copy of the ten plays, because appending to the vector being walked would
    // invalidate the loop. Both levels end up with the same rates.
    for (PlayRecord record : fixture()) {
        record.level = 5;
        plays.push_back(record);
    }
    // The rate itself is judged, not its interval: 0.60 fails the band of level 4 although the
    // interval up to 0.88 overlaps it. The ends of a band belong to it. The random bot's rate of 0
    // lies outside both bands and is not reported.
    const std::vector<std::string> outside = bands.check(Summary::compute(plan({4, 5}, 5), plays));
    ASSERT_EQ(outside.size(), 1u) << "level 5's 0.60 is inside its band";
    EXPECT_EQ(outside[0], "CookLevel/4.json: greedy win rate 0.60 [0.23, 0.88] outside band [0.70, 0.95]");
}

TEST(EstimateBands, BrokenBandFilesNameTheRowAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Rows are counted as lines of the file, with the header as row 1 and blank lines included, so
    // the second band for level 3 is found in row 4.
    const Case cases[] = {
        {"level,low,high\nfour,0.1,0.2\n",
         "difficulty.csv: row 2, column 1 (level): 'four' is not a level number"},
        {"level,low,high\n3,0.1,1.2\n",
         "difficulty.csv: row 2, column 3 (high): '1.2' is not a win rate from 0 to 1"},
        {"level,low,high\n3,0.6,0.2\n",
         "difficulty.csv: row 2, column 3 (high): the band [0.60, 0.20] runs backwards"},
        {"level,low,high\n3,0.1,0.2\n\n3,0.2,0.3\n",
         "difficulty.csv: row 4, column 1 (level): level 3 has a band already"},
        {"level,low,high\n3,,0.2\n",
         "difficulty.csv: row 2, column 2 (low): '' is not a win rate from 0 to 1"},
        {"", "difficulty.csv: no header and no bands"},
    };
    for (const Case& c : cases) {
        DifficultyBands bands;
        std::vector<std::string> errors;
        EXPECT_FALSE(bands.parse(c.text, "difficulty.csv", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0], c.error);
        // In the duplicate case the first band is valid by itself, and even that one must not be
        // kept.
        EXPECT_TRUE(bands.bands().empty()) << "a broken file sets no band";
    }
}

}  // namespace
}  // namespace cooktest
