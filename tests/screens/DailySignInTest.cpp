// The daily sign-in on level selection, by the day codes of the days the player opens it on, with
// the device's date moved forward and backward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/JourneyFixture.h"

namespace cooktest {
namespace {

namespace Level = CookLayouts::Level;

struct Visit {
    const char* day;
    bool shown;  // the sign-in button is offered (and then touched)
};

struct SignInCase {
    const char* name;
    std::vector<Visit> visits;
};

void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class DailySignIn : public Journey, public testing::WithParamInterface<SignInCase> {};

TEST_P(DailySignIn, PaysTenCoinsOncePerDayCodeWhicheverWayTheClockMoves) {
    writeLevels(30, {});
    int coins = CookUserData::sharedUserData()->GetCoins();
    for (const Visit& visit : GetParam().visits) {
        SCOPED_TRACE(visit.day);
        CookCalendar::setToday(date(visit.day));
        ASSERT_NE(openLevelSelection(), nullptr);
        EXPECT_EQ(signInShown(), visit.shown);
        if (!visit.shown) continue;
        tapLayoutButton(Level::kSign.name);
        EXPECT_FALSE(signInShown()) << "gone once touched";
        EXPECT_EQ(store().getIntegerForKey(CookKeys::kSignDays, 0), CookCalendar::todayCode());
        EXPECT_EQ(coinLabel(), coins) << "not yet: the popup pays after a second";
        stepSeconds(1.0);
        coins += CookSelevtLevelScene::kSignInCoins;
        EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), coins);
        EXPECT_EQ(coinLabel(), coins);
        stepSeconds(3.5);
        EXPECT_EQ(countOnScene<CookRewardLayer>(), 0) << "the popup has gone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailySignIn,
    testing::Values(
        SignInCase{"OnceADay", {{"2024-03-10", true}, {"2024-03-10", false}}},
        SignInCase{"AgainTheNextDay", {{"2024-03-10", true}, {"2024-03-11", true}, {"2024-03-11", false}}},
        SignInCase{"OverTheNewYear", {{"2024-12-31", true}, {"2025-01-01", true}}},
        SignInCase{"OverTheEndOfFebruary",
                   {{"2024-02-28", true}, {"2024-02-29", true}, {"2024-03-01", true}}},
        // The clock put back a day or two: no second reward for the days signed, none until the
        // day of the last sign-in has passed.
        SignInCase{
            "ClockPutBackADay",
            {{"2024-03-10", true}, {"2024-03-09", false}, {"2024-03-10", false}, {"2024-03-11", true}}},
        // A clock that had been set months ahead and is put right does not lock the button for
        // months; the days already paid stay paid.
        SignInCase{"ClockSetAheadThenPutRight",
                   {{"2024-06-01", true},
                    {"2024-03-10", true},
                    {"2024-03-11", true},
                    {"2024-06-01", false},
                    {"2024-06-02", true}}},
        SignInCase{"ClockSwitchedBackAndForth",
                   {{"2024-03-10", true},
                    {"2024-05-01", true},
                    {"2024-03-10", false},
                    {"2024-05-01", false},
                    {"2024-03-11", true},
                    {"2024-05-01", false}}}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

TEST_F(DailySignIn, ADamagedRecordOfTheSignInsStillLetsTodayBeSignedOnce) {
    writeLevels(30, {});
    store().setStringForKey(CookKeys::kSignHistory, "yesterday 7%% 812345678901 \x01");
    store().setIntegerForKey(CookKeys::kSignDays, 123);
    const int coins = CookUserData::sharedUserData()->GetCoins();
    ASSERT_NE(openLevelSelection(), nullptr);
    ASSERT_TRUE(signInShown());
    tapLayoutButton(Level::kSign.name);
    stepSeconds(1.1);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), coins + CookSelevtLevelScene::kSignInCoins);
    ASSERT_NE(openLevelSelection(), nullptr);
    EXPECT_FALSE(signInShown());
}

TEST_F(DailySignIn, ASecondTouchWhileTheFirstIsHandledPaysNothingMore) {
    writeLevels(30, {});
    const int coins = CookUserData::sharedUserData()->GetCoins();
    ASSERT_NE(openLevelSelection(), nullptr);
    const engine::Vec2 sign = levelSelection()->buttonCenter(Level::kSign.name);
    runner->tap(sign);
    runner->tap(sign);
    stepSeconds(1.5);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), coins + CookSelevtLevelScene::kSignInCoins);
    EXPECT_EQ(count("goldDeduction"), 1);
}

}  // namespace
}  // namespace cooktest
