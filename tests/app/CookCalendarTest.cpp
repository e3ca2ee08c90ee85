// The calendar the daily sign-in reads: day codes, the dates given on the command line, and the
// days between two codes.
#include "Classes/app/CookCalendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CookCalendar::Date day(int year, int month, int dayOfMonth) {
    return CookCalendar::Date{year, month, dayOfMonth};
}

TEST(CookCalendar, TheDayCodeGrowsWithTheDateAcrossMonthsAndYears) {
    // A code is year * 372 + month * 31 + day, with 372 = 12 * 31, so this one is 753031. December
    // 31 adds 403 and the next January 1 adds 372 + 32 = 404, so the order holds across the year's
    // end.
    EXPECT_EQ(CookCalendar::dayCode(day(2024, 3, 10)), 2024 * 372 + 3 * 31 + 10);
    const CookCalendar::Date days[] = {day(2024, 1, 31),  day(2024, 2, 1),   day(2024, 2, 29),
                                       day(2024, 3, 1),   day(2024, 11, 30), day(2024, 12, 1),
                                       day(2024, 12, 31), day(2025, 1, 1)};
    for (std::size_t i = 1; i < std::size(days); ++i)
        EXPECT_LT(CookCalendar::dayCode(days[i - 1]), CookCalendar::dayCode(days[i])) << i;
}

// Codes leave gaps after short months, so subtracting them does not count days: 2024-02-28 and
// 2024-03-01 lie 4 codes apart but 2 days. The cases cover leap and common years, a year's end and
// a negative distance.
TEST(CookCalendar, DaysBetweenCodesCountCalendarDays) {
    struct Case {
        CookCalendar::Date from, to;
        long long days;
    } cases[] = {
        {day(2024, 3, 10), day(2024, 3, 11), 1},  {day(2024, 2, 28), day(2024, 3, 1), 2},
        {day(2023, 2, 28), day(2023, 3, 1), 1},   {day(2024, 12, 31), day(2025, 1, 1), 1},
        {day(2024, 6, 1), day(2024, 3, 10), -83}, {day(2000, 1, 1), day(2001, 1, 1), 366},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CookCalendar::daysBetween(CookCalendar::dayCode(c.from), CookCalendar::dayCode(c.to)),
                  c.days)
            << c.from.year << "-" << c.from.month << "-" << c.from.day;
    // A stored number that is no day's code (a damaged save) has no distance.
    for (int code : {0, -5, 2024 * 372 + 2 * 31 + 30, 2024 * 372 + 6 * 31 + 31, 2147483647})
        EXPECT_FALSE(CookCalendar::daysBetween(code, CookCalendar::dayCode(day(2024, 3, 10)))) << code;
}

// The refused texts include a February 29 in a common year, months 0 and 13, an April 31, a short
// year or month, other separators and a trailing space.
TEST(CookCalendar, ReadsOnlyDaysThatExistWrittenAsYearMonthDay) {
    CookCalendar::Date read;
    ASSERT_TRUE(CookCalendar::parse("2024-02-29", read));
    EXPECT_EQ(CookCalendar::dayCode(read), CookCalendar::dayCode(day(2024, 2, 29)));
    for (const char* text : {"2023-02-29", "2024-13-01", "2024-00-10", "2024-04-31", "24-03-10", "2024/03/10",
                             "2024-3-10", "2024-03-10 ", "", "tomorrow"})
        EXPECT_FALSE(CookCalendar::parse(text, read)) << text;
}

TEST(CookCalendar, ASetDayStandsUntilItIsCleared) {
    CookCalendar::setToday(day(2030, 7, 14));
    EXPECT_EQ(CookCalendar::todayCode(), CookCalendar::dayCode(day(2030, 7, 14)));
    // The set day is shared by the whole program, so clearing it also gives later tests the real
    // date back.
    CookCalendar::setToday(std::nullopt);
    // The real date is not known to the test, so it checks only that the day is valid and no
    // longer the set one.
    EXPECT_TRUE(CookCalendar::isValid(CookCalendar::today()));
    EXPECT_NE(CookCalendar::todayCode(), CookCalendar::dayCode(day(2030, 7, 14)));
}

}  // namespace
