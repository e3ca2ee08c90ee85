/*
 * Checks the player's saved progress and switches, both through the getters and as they lie in the
 * key-value store. Most numbers are scrambled with the key from CookSettings before they are
 * stored, so the tests either unscramble the raw text to inspect it or scramble a text of their
 * own and plant it. Reopening the store between a write and a read shows that a value was really
 * saved and not just held in memory. Rises of the unlock level are followed through the analytics
 * lines as well.
 */
#include "Classes/app/CookUserData.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <climits>
#include <functional>

#include "Classes/app/CookEncrytionUtil.h"
#include "app/AppTestSupport.h"

namespace {

using cooktest::AppFixture;

class CookUserDataTest : public AppFixture {
protected:
    // The raw text stored for a scrambled key, unscrambled.
    std::string plainText(const std::string& key) {
        std::string text = store().getStringForKey(key, "");
        // The end index is inclusive, hence size - 1; an empty text gives the range 0 to -1. The
        // same call scrambles and unscrambles, which lets DamagedValue use it in the other
        // direction.
        CookEncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1,
                                CookSettings::getInstance().scrambleKey());
        return text;
    }
    int eventsNamed(const std::string& name) {
        int n = 0;
        for (const std::string& line : analyticsLines()) {
            rapidjson::Document doc;
            doc.Parse(line.c_str());
            // Lines that do not parse are passed over. One that does must be an object with a
            // "name" member, as RapidJSON's operator[] requires the member to exist.
            if (!doc.HasParseError() && doc["name"] == name.c_str()) ++n;
        }
        return n;
    }
};

// A getter wrapped so that calls with different arguments can share one test; level numbers and
// keys are fixed inside the lambdas.
struct ScrambledGetter {
    const char* name;
    std::function<int(CookUserData&)> get;
};

class FreshInstall : public CookUserDataTest, public testing::WithParamInterface<ScrambledGetter> {};

TEST_P(FreshInstall, ScrambledValueReadsZero) {
    EXPECT_EQ(GetParam().get(user()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Getters, FreshInstall,
    testing::Values(
        ScrambledGetter{"UnlockLevel", [](CookUserData& u) { return u.GetUnlockLevel(); }},
        ScrambledGetter{"Stars", [](CookUserData& u) { return u.GetLevelStarNum(3); }},
        ScrambledGetter{"Score", [](CookUserData& u) { return u.GetLevelScore(3); }},
        ScrambledGetter{"HighScore", [](CookUserData& u) { return u.GetLevelHighScore(3); }},
        ScrambledGetter{"EndGameState", [](CookUserData& u) { return u.GetValueByKey("EndGameState", "0"); }},
        ScrambledGetter{"LevelMode", [](CookUserData& u) { return u.GetValueByKey("LEVEL_MODE", "0"); }},
        ScrambledGetter{"AddProbability",
                        [](CookUserData& u) { return u.GetValueByKey("AddProbability", "0"); }},
        ScrambledGetter{"LoseTimes", [](CookUserData& u) { return u.getLevelLoseTimes(3); }}),
    [](const testing::TestParamInfo<ScrambledGetter>& info) { return std::string(info.param.name); });

TEST_F(CookUserDataTest, FreshInstallHasBothSwitchesOnAndMarksInitData) {
    EXPECT_TRUE(user().GetIsSoundOn());
    EXPECT_TRUE(user().GetIsMusicOn());
    // With false as the fallback, true can only come from a value that is in the store. The
    // fallbacks in the other direct reads of the store work the same way.
    EXPECT_TRUE(store().getBoolForKey("INIT_DATA", false));
    EXPECT_EQ(user().currentLevel, 1);
    EXPECT_FALSE(user().getisGameFinished());
    EXPECT_FALSE(user().getisGameCompleted());
}

TEST_F(CookUserDataTest, ScrambledValuesAreStoredWithoutDigitsAndSurviveARestart) {
    user().SetLevelScore(4, 1234);
    std::string stored = store().getStringForKey("LEVEL_SCORE_4", "");
    // Scrambling keeps the length: four digits become four characters.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored.find_first_of("0123456789"), std::string::npos) << stored;
    EXPECT_EQ(plainText("LEVEL_SCORE_4"), "1234");

    reopenStore();
    EXPECT_EQ(user().GetLevelScore(4), 1234);
    // The single SetLevelScore call above has set the high score too.
    EXPECT_EQ(user().GetLevelHighScore(4), 1234);
}

TEST_F(CookUserDataTest, UnlockLevelOnlyRisesAndReportsEachRise) {
    user().SetUnlockLevel(7);
    // A lower level is ignored without an event, and so is the equal one further down: only a
    // strict rise changes the value and is reported.
    user().SetUnlockLevel(5);
    EXPECT_EQ(user().GetUnlockLevel(), 7);
    EXPECT_EQ(eventsNamed("max_unlock_level"), 1);
    user().SetUnlockLevel(7);
    EXPECT_EQ(eventsNamed("max_unlock_level"), 1);

    user().SetUnlockLevel(8);
    EXPECT_EQ(user().GetUnlockLevel(), 8);
    // Events are appended, so the last line belongs to the rise to 8. It carries
    // "max_unlock_level" as its key as well as its name, with the new level as the value.
    auto lines = analyticsLines();
    ASSERT_FALSE(lines.empty());
    rapidjson::Document last;
    last.Parse(lines.back().c_str());
    ASSERT_FALSE(last.HasParseError()) << lines.back();
    EXPECT_STREQ(last["key"].GetString(), "max_unlock_level");
    EXPECT_EQ(last["value"].GetInt(), 8);
}

TEST_F(CookUserDataTest, ScoreIsTheLastPlayAndHighScoreTheBest) {
    user().SetLevelScore(3, 100);
    // The lower result replaces the score and leaves the high score at 100. The later 100 and 150
    // go through the cases "equal to the best" and "above it".
    user().SetLevelScore(3, 80);
    EXPECT_EQ(user().GetLevelScore(3), 80);
    EXPECT_EQ(user().GetLevelHighScore(3), 100);
    user().SetLevelScore(3, 100);
    user().SetLevelScore(3, 150);
    EXPECT_EQ(user().GetLevelHighScore(3), 150);
    // Scores are kept per level, so level 2 is still at 0.
    EXPECT_EQ(user().GetLevelScore(2), 0);
}

TEST_F(CookUserDataTest, StarsAreReplacedNotKeptAtBest) {
    user().SetLevelStarNum(3, 3);
    user().SetLevelStarNum(3, 1);
    EXPECT_EQ(user().GetLevelStarNum(3), 1);
}

TEST_F(CookUserDataTest, TwelveLossesStopAtNine) {
    // As level play counts a loss: raise the count only while it is 8 or less.
    for (int i = 0; i < 12; ++i) {
        // The first nine passes take the count from 0 to 9; the last three read 9 and write
        // nothing.
        int count = user().getLevelLoseTimes(5);
        if (count <= 8) user().setLevelLoseTimes(5, count + 1);
    }
    EXPECT_EQ(user().getLevelLoseTimes(5), 9);
    reopenStore();
    // This count is read as a plain integer, not as scrambled text.
    EXPECT_EQ(store().getIntegerForKey("LEVEL_5_LOSE_TIMES", 0), 9);
}

TEST_F(CookUserDataTest, LoseCountAboveTenIsNotWritten) {
    // Planted in the store directly, past the setter. The setter looks at the count already
    // stored, not at the new one: 11 blocks the write of 3, while 10 below still lets 2 through.
    store().setIntegerForKey("LEVEL_2_LOSE_TIMES", 11);
    user().setLevelLoseTimes(2, 3);
    EXPECT_EQ(user().getLevelLoseTimes(2), 11);
    user().setLevelLoseTimes(4, 10);
    user().setLevelLoseTimes(4, 2);
    EXPECT_EQ(user().getLevelLoseTimes(4), 2);
}

TEST_F(CookUserDataTest, SwitchesArePlainBooleansWrittenAtOnce) {
    user().SetIsSoundOn(false);
    user().SetIsMusicOn(false);
    // No unsaved change may remain here: the setters themselves have written to disk, without a
    // separate save.
    EXPECT_FALSE(store().isDirty());
    reopenStore();
    EXPECT_FALSE(user().GetIsSoundOn());
    EXPECT_FALSE(user().GetIsMusicOn());
    EXPECT_FALSE(store().getBoolForKey("SOUND_ON", true));
}

TEST_F(CookUserDataTest, MarkersAreScrambled) {
    user().EndGameState(2);
    user().SetLevelMode(1);
    user().SetAddProbability(4);
    EXPECT_EQ(plainText("EndGameState"), "2");
    EXPECT_EQ(plainText("LEVEL_MODE"), "1");
    EXPECT_EQ(plainText("AddProbability"), "4");
}

// A text as it would read after unscrambling, and the number the getter has to make of it.
struct StoredText {
    const char* name;
    std::string plain;  // what the stored text unscrambles to
    int expected;
};

class DamagedValue : public CookUserDataTest, public testing::WithParamInterface<StoredText> {};

TEST_P(DamagedValue, ReadsItsLeadingNumber) {
    // The plain text is scrambled first, so that the getter's own unscrambling brings exactly this
    // text to its number parser.
    std::string stored = GetParam().plain;
    CookEncrytionUtil::XORM(stored, 0, static_cast<int>(stored.size()) - 1,
                            CookSettings::getInstance().scrambleKey());
    store().setStringForKey("UNLOCK_LEVEL", stored);
    EXPECT_EQ(user().GetUnlockLevel(), GetParam().expected);
}

// Digits are read up to the first character that is not one, so "12abc" gives 12, and a text
// without a leading number gives 0. The 20-digit texts do not even fit into 64 bits; they must end
// at the limits of int and not wrap round.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedValue,
                         testing::Values(StoredText{"Empty", "", 0}, StoredText{"Letters", "abc", 0},
                                         StoredText{"DigitsThenLetters", "12abc", 12},
                                         StoredText{"Negative", "-5", -5}, StoredText{"LoneSign", "-", 0},
                                         StoredText{"TooLarge", "99999999999999999999", INT_MAX},
                                         StoredText{"TooSmall", "-99999999999999999999", INT_MIN}),
                         [](const testing::TestParamInfo<StoredText>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CookUserDataTest, TheScrambleKeyComesFromTheSettings) {
    data.write("settings.conf", "scramble_key = abcde\n");
    ASSERT_TRUE(CookSettings::getInstance().load(data.file("settings.conf")));
    user().SetUnlockLevel(12);
    std::string stored = store().getStringForKey("UNLOCK_LEVEL", "");
    // The key is written out here instead of being taken from the settings, so the check fails if
    // the value was scrambled with any other key.
    CookEncrytionUtil::XORM(stored, 0, static_cast<int>(stored.size()) - 1, "abcde");
    EXPECT_EQ(stored, "12");
}

}  // namespace
