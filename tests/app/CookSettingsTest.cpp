/*
 * Checks how settings are read from a text file and from name/value pairs handed in by a caller.
 * The helper load() writes settings.conf into the fixture's data folder and has the shared
 * CookSettings instance parse it; the tests then compare the getters and the log with what the
 * text should have given. A load reports false as soon as one entry is bad, yet the good entries
 * still count, so the result and the values are checked separately. Since getInstance() is the one
 * object behind these tests, an expectation about defaults holds only while no values from an
 * earlier load remain in it.
 */
#include "Classes/app/CookSettings.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"

namespace {

using cooktest::AppFixture;

class CookSettingsTest : public AppFixture {
protected:
    bool load(const std::string& text) {
        data.write("settings.conf", text);
        return CookSettings::getInstance().load(data.file("settings.conf"));
    }
    static CookSettings& settings() { return CookSettings::getInstance(); }
};

TEST_F(CookSettingsTest, DefaultsComeFromTheBuildAndAreWellFormed) {
    EXPECT_TRUE(CookSettings::isValidScrambleKey(settings().scrambleKey()));
    EXPECT_TRUE(CookSettings::isValidAnalyticsAppKey(settings().analyticsAppKey()));
    EXPECT_FALSE(settings().videoReady());
    EXPECT_FALSE(settings().offerWall());
    // A file that does not exist is a failed load, unlike a file with nothing but comments and
    // blank lines in it.
    EXPECT_FALSE(settings().load(data.file("missing.conf")));
}

TEST_F(CookSettingsTest, AFileOverridesEveryValue) {
    // The layout is varied on purpose of the parser's rules: a comment, a blank line, spaces
    // around the name and after the value, no spaces around '=', and a CRLF ending. A space or
    // '\r' left on a value would make "abcde" or the 24-digit hex key fail its form check and turn
    // the result to false.
    EXPECT_TRUE(
        load("# a comment\n\n scramble_key = abcde \nanalytics_app_key=0123456789ABCDEFabcdef01\r\n"
             "video_ready = yes\nvideo_reward_coins = 35\nvideo_delay_seconds = 0.5\n"
             "offer_wall = true\noffer_wall_coins = 80\noffer_wall_delay_seconds = 3\n"));
    EXPECT_EQ(settings().scrambleKey(), "abcde");
    EXPECT_EQ(settings().analyticsAppKey(), "0123456789ABCDEFabcdef01");
    EXPECT_TRUE(settings().videoReady());
    EXPECT_EQ(settings().videoRewardCoins(), 35);
    EXPECT_DOUBLE_EQ(settings().videoDelaySeconds(), 0.5);
    EXPECT_TRUE(settings().offerWall());
    EXPECT_EQ(settings().offerWallCoins(), 80);
    EXPECT_DOUBLE_EQ(settings().offerWallDelaySeconds(), 3);
}

// One bad line and the report it must cause. The name becomes part of the test's name, so it has
// to be unique and made of letters and digits; message is only the start of the text expected
// after the file and line number.
struct BadLine {
    const char* name;
    std::string line;
    const char* message;
};

class BadSetting : public CookSettingsTest, public testing::WithParamInterface<BadLine> {};

TEST_P(BadSetting, IsReportedWithFileAndLineAndKeepsTheDefault) {
    std::string key = settings().scrambleKey();
    std::string appKey = settings().analyticsAppKey();
    EXPECT_FALSE(load("video_reward_coins = 30\n" + GetParam().line + "\n"));
    EXPECT_TRUE(logContains(data.file("settings.conf") + ":2: " + GetParam().message)) << GetParam().line;
    EXPECT_EQ(settings().scrambleKey(), key);
    EXPECT_EQ(settings().analyticsAppKey(), appKey);
    EXPECT_FALSE(settings().videoReady());
    // For the rows CoinsNegative and CoinsText the second line sets this same name again, so 30
    // also shows that a refused value leaves the one read just before it in place.
    EXPECT_EQ(settings().videoRewardCoins(), 30) << "good lines still count";
}

// The rows sit close to the limits: a scramble key of 4 letters where "abcde" with 5 is accepted,
// an app key of 24 characters ending in 'g', and one of 25 hex digits. "nan" needs care because
// every ordering comparison with it is false, so a test for "below 0 or above 60" alone would let
// it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadSetting,
    testing::Values(
        BadLine{"NoEquals", "scramble_key abcde", "expected 'name = value'"},
        BadLine{"Unknown", "colour = red", "unknown setting 'colour'"},
        BadLine{"KeyTooShort", "scramble_key = abcd", "scramble_key must be"},
        BadLine{"KeyUppercase", "scramble_key = ABCDE", "scramble_key must be"},
        BadLine{"KeyDigits", "scramble_key = abc12", "scramble_key must be"},
        BadLine{"AppKeyNotHex", "analytics_app_key = 0123456789abcdef0123456g", "analytics_app_key must be"},
        BadLine{"AppKeyLong", "analytics_app_key = 0123456789abcdef012345678", "analytics_app_key must be"},
        BadLine{"VideoReadyWord", "video_ready = maybe", "video_ready must be"},
        BadLine{"CoinsNegative", "video_reward_coins = -3", "video_reward_coins must be"},
        BadLine{"CoinsText", "video_reward_coins = lots", "video_reward_coins must be"},
        BadLine{"DelayTooLong", "video_delay_seconds = 600", "video_delay_seconds must be"},
        BadLine{"DelayNan", "video_delay_seconds = nan", "video_delay_seconds must be"},
        BadLine{"OfferWallWord", "offer_wall = sometimes", "offer_wall must be"},
        BadLine{"OfferCoinsZero", "offer_wall_coins = 0", "offer_wall_coins must be"},
        BadLine{"OfferDelayNegative", "offer_wall_delay_seconds = -1", "offer_wall_delay_seconds must be"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST_F(CookSettingsTest, BadKeysAreNeverQuotedInTheLog) {
    // Both values are malformed, so both reach the code that reports an error, which is where a
    // value would be quoted.
    load("scramble_key = secrt1\nanalytics_app_key = topsecretvalue\n");
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("secrt1"), std::string::npos) << line;
        EXPECT_EQ(line.find("topsecretvalue"), std::string::npos) << line;
    }
    // Without this the loop above would also pass on a log with no lines.
    EXPECT_FALSE(logLines.empty());
}

}  // namespace

namespace {

// The browser's URL query: a link anyone can make, so it can change the phone stand-in but
// never the keys.
TEST_F(CookSettingsTest, SettingsFromOutsideNeverTakeTheKeys) {
    const std::string key = settings().scrambleKey();
    const std::string appKey = settings().analyticsAppKey();
    EXPECT_TRUE(settings().loadUntrusted("URL query", {{"video_ready", "1"}, {"video_reward_coins", "40"}}));
    EXPECT_TRUE(settings().videoReady());
    EXPECT_EQ(settings().videoRewardCoins(), 40);
    // Both keys are well formed here, so they are turned down for where they come from and not for
    // their form. The delay appears twice: "soon" is reported, and the later "1.5" is still taken,
    // so a bad pair neither ends the pass nor blocks its name. The call returns false all the
    // same.
    EXPECT_FALSE(settings().loadUntrusted("URL query", {{"scramble_key", "abcde"},
                                                        {"analytics_app_key", "0123456789abcdef01234567"},
                                                        {"video_delay_seconds", "soon"},
                                                        {"colour", "red"},
                                                        {"video_delay_seconds", "1.5"}}));
    EXPECT_EQ(settings().scrambleKey(), key);
    EXPECT_EQ(settings().analyticsAppKey(), appKey);
    EXPECT_DOUBLE_EQ(settings().videoDelaySeconds(), 1.5) << "good pairs still count";
    EXPECT_TRUE(logContains(
        "URL query: scramble_key is a secret and is not taken from URL query; the default is kept"));
    EXPECT_TRUE(logContains("URL query: analytics_app_key is a secret"));
    // An ordinary setting is reported with the value that was given; only the two keys are kept
    // out of the message.
    EXPECT_TRUE(logContains("URL query: video_delay_seconds must be a number from 0 to 60, not 'soon'"));
    EXPECT_TRUE(logContains("URL query: unknown setting 'colour'"));
    EXPECT_FALSE(logContains("abcde")) << "a secret is never logged";
}

}  // namespace
