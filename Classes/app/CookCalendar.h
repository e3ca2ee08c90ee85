#pragma once

#include <optional>
#include <string>

// The one place the game reads the calendar: today's local date, the day code of the daily sign-in
// and the days between two codes. Tests and the command line (--date) can set the day; otherwise
// it is the device's local date.
class CookCalendar {
public:
    struct Date {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
    };

    // The date set by setToday, or the device's local date.
    static Date today();
    // Fixes the date (tests, --date); nullopt goes back to the device's clock.
    static void setToday(std::optional<Date> date);

    // year × 372 + month × 31 + day: one number a day, growing with the date.
    static int dayCode(const Date& date);
    static int todayCode() { return dayCode(today()); }
    // The date a code stands for; false for a number that is no date's code.
    static bool dateOfCode(int code, Date& out);
    // Days from the date of code `from` to that of code `to` (negative when `to` comes first);
    // nullopt when either number is no date's code.
    static std::optional<long long> daysBetween(int from, int to);

    // "YYYY-MM-DD", a date that exists (years 1 to 9999).
    static bool parse(const std::string& text, Date& out);
    static bool isValid(const Date& date);
};
