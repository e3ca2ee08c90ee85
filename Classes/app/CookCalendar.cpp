/*
 * Supplies the current date and converts dates to and from single-number day codes. The codes grow
 * with the date but have gaps, so distances are found by decoding both codes and counting real
 * days with daysFromCivil. Dates from outside, as text or as a code, pass through isValid before
 * they are handed out, and a failed conversion leaves the caller's date unchanged.
 */
#include "Classes/app/CookCalendar.h"

#include <cctype>
#include <ctime>

namespace {

std::optional<CookCalendar::Date> g_fixed;

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; isValid checks it before calling here.
int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(const CookCalendar::Date& date) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    const long long y = date.month <= 2 ? date.year - 1 : date.year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (date.month + 9) % 12;
    // Days before the month, with March as 0: April gives 155 / 5 = 31 and May 308 / 5 = 61.
    const long long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year block has 146097 days. For 1970-01-01 the sum is 4 × 146097 + 135080 = 719468, so
    // the result is 0.
    return era * 146097 + doe - 719468;
}

}  // namespace

CookCalendar::Date CookCalendar::today() {
    if (g_fixed) return *g_fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void CookCalendar::setToday(std::optional<Date> date) {
    g_fixed = date;
}

int CookCalendar::dayCode(const Date& date) {
    // 2024-03-15 gives 752928 + 93 + 15 = 753036. Codes of neighbouring days can differ by more
    // than one (30 April to 1 May is a step of 2), so use daysBetween rather than subtracting
    // them.
    return date.year * 372 + date.month * 31 + date.day;
}

bool CookCalendar::dateOfCode(int code, Date& out) {
    // month × 31 + day runs from 32 to 403, so the year is the whole part of (code − 32) / 372.
    if (code < 372 + 32) return false;
    Date date;
    // For 753036: 753004 / 372 is 2024, the rest is 108, the month 107 / 31 = 3 and the day 108 −
    // 93 = 15.
    date.year = (code - 32) / 372;
    const int rest = code - date.year * 372;
    date.month = (rest - 1) / 31;
    date.day = rest - date.month * 31;
    // Some numbers decode to days that do not exist, such as 30 February; they are refused here.
    if (!isValid(date)) return false;
    out = date;
    return true;
}

std::optional<long long> CookCalendar::daysBetween(int from, int to) {
    Date a, b;
    if (!dateOfCode(from, a) || !dateOfCode(to, b)) return std::nullopt;
    return daysFromCivil(b) - daysFromCivil(a);
}

bool CookCalendar::isValid(const Date& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

bool CookCalendar::parse(const std::string& text, Date& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // With eight digits assured, the stoi calls below can neither throw nor meet a sign or a
    // space.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    Date date;
    date.year = std::stoi(text.substr(0, 4));
    date.month = std::stoi(text.substr(5, 2));
    date.day = std::stoi(text.substr(8, 2));
    if (!isValid(date)) return false;
    out = date;
    return true;
}
