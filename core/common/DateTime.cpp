// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/DateTime.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace quorvane {

namespace {

// The fraction of a day is multiplied by this to get the time of day in milliseconds.
constexpr long long MillisecondsPerDay = 86400000LL;
// 30 December 1899 counted in days from 1 January 1970.
constexpr long long FirstDayFromUnixEpoch = -25569;
// The dates a value may stand for: 1 January 0001 .. 31 December 9999.
constexpr long long FirstValidDay = -693593;
// TrySplitValue first accepts values up to one day beyond these bounds, then checks the truncated
// and carried day against them exactly.
constexpr long long LastValidDay = 2958465;

constexpr std::array<const char*, 12> ShortMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> LongMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> LongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

// A value split into its day number and the time of day rounded to the millisecond. The day is
// the value truncated towards zero and the time of day the absolute fraction, so -1.25 is
// 29 December 1899 at 06:00. A time that rounds up to 24:00 moves to 00:00 of the next day.
struct DayAndTime {
    long long day = 0;
    long long millisecond = 0;
};

// The split of a valid value; false for a value outside the calendar's range or not finite.
bool TrySplitValue(DateTime value, DayAndTime& parts) {
    // This loose bound rejects huge values before they reach llround and the cast to long long;
    // the exact range is checked after the split.
    if (!std::isfinite(value) || value < static_cast<double>(FirstValidDay - 1) ||
        value > static_cast<double>(LastValidDay + 1)) {
        return false;
    }
    // Example: 2.9999999999 truncates to day 2, and its fraction rounds to 86400000 ms, which the
    // carry below turns into day 3 at 00:00; -1.25 gives day -1 and 21600000 ms.
    const double whole = std::trunc(value);
    parts.day = static_cast<long long>(whole);
    parts.millisecond = std::llround(std::fabs(value - whole) * static_cast<double>(MillisecondsPerDay));
    if (parts.millisecond >= MillisecondsPerDay) {
        parts.millisecond -= MillisecondsPerDay;
        ++parts.day;
    }
    // A carry can push the day past LastValidDay, so the day is checked only after it.
    return parts.day >= FirstValidDay && parts.day <= LastValidDay;
}

DayAndTime SplitValue(DateTime value) {
    DayAndTime parts;
    if (!TrySplitValue(value, parts)) throw std::invalid_argument("date-time value out of range");
    return parts;
}

// Day 0 of this count becomes FirstDayFromUnixEpoch in sys_days, so day 2 maps to sys_days -25567,
// which is 1 January 1900.
DateParts DatePartsOfDay(long long day) {
    const std::chrono::sys_days date{std::chrono::days{day + FirstDayFromUnixEpoch}};
    const std::chrono::year_month_day ymd{date};
    DateParts parts;
    parts.year = static_cast<int>(ymd.year());
    parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return parts;
}

TimeParts TimePartsOfMillisecond(long long millisecond) {
    TimeParts parts;
    // Example: 45296789 ms gives hour 12, minute 754 % 60 = 34, second 45296 % 60 = 56 and
    // millisecond 789; the hour stays below 24 because the split keeps millisecond under a day.
    parts.hour = static_cast<int>(millisecond / 3600000);
    parts.minute = static_cast<int>(millisecond / 60000 % 60);
    parts.second = static_cast<int>(millisecond / 1000 % 60);
    parts.millisecond = static_cast<int>(millisecond % 1000);
    return parts;
}

// 0 = Sunday; day 0 (30 December 1899) was a Saturday.
int WeekdayOfDay(long long day) { return static_cast<int>(((day % 7) + 13) % 7); }

// The && stops before DaysInMonth unless the month is 1..12, so DaysInMonth never throws here.
bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// The date must be valid (IsValidDate); for 1 January 1900, sys_days is -25567, and -25567 minus
// -25569 gives 2.
long long DayNumber(int year, int month, int day) {
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count() - FirstDayFromUnixEpoch;
}

// Everything a picture pattern may show, decoded once.
struct Moment {
    long long day = 0;
    DateParts date;
    TimeParts time;
};

// Walks the pattern once from left to right. Each step consumes a quoted literal, a half-day
// marker, a run of one letter, or one literal character. twelveHour_ is decided before formatting
// starts by scanning the whole pattern, so an "hh" before "am/pm" is already shown in 12-hour
// form.
class PatternFormatter {
public:
    PatternFormatter(std::string_view pattern, const Moment& moment)
        : pattern_(pattern), moment_(moment), twelveHour_(HasHalfDayToken(pattern)) {}

    // Every FormatNext advances pos_ by at least one character, so the loop ends.
    std::string Run() {
        while (pos_ < pattern_.size()) {
            FormatNext();
        }
        return out_;
    }

private:
    static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

    // Only text is lowered, so prefix must be given in lower case.
    static bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
        if (text.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (Lower(text[i]) != prefix[i]) {
                return false;
            }
        }
        return true;
    }

    // A marker inside quotes does not switch to 12-hour form; an unclosed quote hides the rest of
    // the pattern from this scan.
    static bool HasHalfDayToken(std::string_view pattern) {
        char quote = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (quote != 0) {
                quote = (c == quote) ? 0 : quote;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (StartsWithNoCase(pattern.substr(i), "am/pm") || StartsWithNoCase(pattern.substr(i), "a/p")) {
                return true;
            }
        }
        return false;
    }

    // The run ignores case, so "DdD" counts as 3 and "mmmm" as one run of 4.
    std::size_t RunLength() const {
        const char c = Lower(pattern_[pos_]);
        std::size_t end = pos_;
        while (end < pattern_.size() && Lower(pattern_[end]) == c) {
            ++end;
        }
        return end - pos_;
    }

    // The number is padded with zeros but never cut: 7 with 2 digits gives "07", and 789 with 1
    // digit stays "789".
    void AppendNumber(long long value, std::size_t minDigits) {
        std::string digits = std::to_string(value);
        if (digits.size() < minDigits) {
            out_.append(minDigits - digits.size(), '0');
        }
        out_ += digits;
    }

    // The quote characters themselves are not output; an unclosed quote takes the rest of the
    // pattern as literal text.
    void AppendQuoted() {
        const char quote = pattern_[pos_++];
        while (pos_ < pattern_.size() && pattern_[pos_] != quote) {
            out_ += pattern_[pos_++];
        }
        if (pos_ < pattern_.size()) {
            ++pos_;  // closing quote
        }
    }

    // The case of the marker's first letter chooses the output case: "AM/PM" and "Am/pm" give
    // "PM", while "am/pm" gives "pm". It returns false for an 'a' that starts neither marker, and
    // FormatNext then copies that 'a' as a literal.
    bool AppendHalfDay() {
        const std::string_view rest = pattern_.substr(pos_);
        const bool afternoon = moment_.time.hour >= 12;
        const bool upper = std::isupper(static_cast<unsigned char>(rest[0])) != 0;
        if (StartsWithNoCase(rest, "am/pm")) {
            out_ += afternoon ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
            pos_ += 5;
            return true;
        }
        if (StartsWithNoCase(rest, "a/p")) {
            out_ += afternoon ? (upper ? 'P' : 'p') : (upper ? 'A' : 'a');
            pos_ += 3;
            return true;
        }
        return false;
    }

    // The nested formatter decides twelveHour_ from its own pattern, so "t" and "c" always show
    // 24-hour hours; its lastToken_ does not leak into this one.
    void AppendSubPattern(std::string_view pattern) {
        out_ += PatternFormatter(pattern, moment_).Run();
    }

    // A count of 1 or 2 gives the day number, 3 or 4 gives the weekday name, 5 gives the ISO date,
    // and 6 or more gives the long date.
    void AppendDay(std::size_t count) {
        const int weekday = WeekdayOfDay(moment_.day);
        switch (count) {
            case 1:
            case 2:
                AppendNumber(moment_.date.day, count);
                break;
            case 3:
                out_ += ShortDayNames[static_cast<std::size_t>(weekday)];
                break;
            case 4:
                out_ += LongDayNames[static_cast<std::size_t>(weekday)];
                break;
            case 5:
                AppendSubPattern("yyyy-mm-dd");
                break;
            default:
                AppendSubPattern("dddd, mmmm d, yyyy");
                break;
        }
    }

    void AppendMonthOrMinute(std::size_t count) {
        // A count of 1 or 2 means minutes only when the previous token was an h run: literals
        // between them leave lastToken_ alone, so "hh:mm" shows minutes, while "hh:nn mm" shows
        // the month.
        if (count <= 2 && lastToken_ == 'h') {
            AppendNumber(moment_.time.minute, count);
            return;
        }
        // DatePartsOfDay gives months 1..12, so the index is 0..11.
        const auto month = static_cast<std::size_t>(moment_.date.month - 1);
        if (count <= 2) {
            AppendNumber(moment_.date.month, count);
        } else if (count == 3) {
            out_ += ShortMonthNames[month];
        } else {
            out_ += LongMonthNames[month];
        }
    }

    void AppendHour(std::size_t count) {
        // Hour 0 shows as 12, 13 as 1, and 12 stays 12.
        int hour = moment_.time.hour;
        if (twelveHour_) {
            hour %= 12;
            hour = (hour == 0) ? 12 : hour;
        }
        AppendNumber(hour, count >= 2 ? 2 : 1);
    }

    // Formats the token (or literal) at the current position.
    void FormatNext() {
        const char c = pattern_[pos_];
        const char token = Lower(c);
        if (c == '\'' || c == '"') {
            AppendQuoted();
            return;
        }
        if (token == 'a' && AppendHalfDay()) {
            return;
        }
        const std::size_t count = RunLength();
        switch (token) {
            case 'd':
                AppendDay(count);
                break;
            case 'm':
                AppendMonthOrMinute(count);
                break;
            case 'y':
                // "y" and "yy" give the year modulo 100 in two digits (2005 gives "05"); three or
                // more y's give the whole year padded to four digits.
                AppendNumber(count <= 2 ? moment_.date.year % 100 : moment_.date.year, count <= 2 ? 2 : 4);
                break;
            case 'h':
                AppendHour(count);
                break;
            case 'n':
                AppendNumber(moment_.time.minute, count >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(moment_.time.second, count >= 2 ? 2 : 1);
                break;
            case 'z':
                // "z" pads to 1 digit, "zz" to 2 and "zzz" or more to 3, so 7 ms gives "7", "07"
                // or "007".
                AppendNumber(moment_.time.millisecond, count >= 3 ? 3 : count);
                break;
            case 't':
                AppendSubPattern(count >= 2 ? "hh:nn:ss" : "hh:nn");
                break;
            case 'c':
                AppendSubPattern("yyyy-mm-dd hh:nn:ss");
                break;
            default:
                out_ += c;
                ++pos_;
                return;  // literals leave the last token alone
        }
        // lastToken_ is recorded for the minute rule, and the whole run is consumed, including
        // letters beyond what the token uses.
        lastToken_ = token;
        pos_ += count;
    }

    // pattern_ and moment_ refer to the caller's data and must outlive Run; sub-patterns are
    // string literals.
    std::string_view pattern_;
    const Moment& moment_;
    bool twelveHour_;
    std::size_t pos_ = 0;
    char lastToken_ = 0;
    std::string out_;
};

}  // namespace

// Example: 1900 is not a leap year, while 2000 and 2024 are.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw std::invalid_argument("month out of range: " + std::to_string(month));
    }
    return (month == 2 && IsLeapYear(year)) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool TryEncodeDate(int year, int month, int day, DateTime& value) {
    if (!IsValidDate(year, month, day)) {
        return false;
    }
    // A date's value is its whole day number with no fraction.
    value = static_cast<DateTime>(DayNumber(year, month, day));
    return true;
}

DateTime EncodeDate(int year, int month, int day) {
    DateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) {
        throw std::invalid_argument("invalid date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                    std::to_string(day));
    }
    return value;
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::invalid_argument("invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                    std::to_string(second) + "." + std::to_string(millisecond));
    }
    // Example: 12:00:00.000 is 43200000 ms, which divided by 86400000 gives 0.5.
    const long long total = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<DateTime>(total) / static_cast<DateTime>(MillisecondsPerDay);
}

bool IsValidDateTime(DateTime value) {
    DayAndTime parts;
    return TrySplitValue(value, parts);
}

DateParts DecodeDate(DateTime value) { return DatePartsOfDay(SplitValue(value).day); }

TimeParts DecodeTime(DateTime value) { return TimePartsOfMillisecond(SplitValue(value).millisecond); }

int DayOfYear(DateTime value) {
    const long long day = SplitValue(value).day;
    const DateParts date = DatePartsOfDay(day);
    // Example: 1 February is 31 days after 1 January, which gives 32.
    return static_cast<int>(day - DayNumber(date.year, 1, 1)) + 1;
}

DateTime DateFromDayOfYear(int year, int dayOfYear) {
    const int daysInYear = IsLeapYear(year) ? 366 : 365;
    if (dayOfYear < 1 || dayOfYear > daysInYear) {
        throw std::invalid_argument("day of year out of range: " + std::to_string(dayOfYear));
    }
    // EncodeDate throws for a year outside 1..9999.
    return EncodeDate(year, 1, 1) + (dayOfYear - 1);
}

DateTime Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    // localtime_r turns the seconds since the Unix epoch into local wall-clock fields, including
    // daylight saving time.
    localtime_r(&now.tv_sec, &local);
    // A leap second (tm_sec 60) is clamped to 59 because EncodeTime rejects 60; the nanoseconds
    // become 0..999 ms.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                      static_cast<int>(now.tv_nsec / 1000000));
}

// trunc drops the time of day, truncating towards zero as TrySplitValue does.
DateTime Today() { return std::trunc(Now()); }

std::string FormatDateTime(std::string_view pattern, DateTime value) {
    // The value is split and decoded once, before any output, so an invalid value throws
    // std::invalid_argument; every token and sub-pattern then reads the same Moment.
    const DayAndTime split = SplitValue(value);
    Moment moment;
    moment.day = split.day;
    moment.date = DatePartsOfDay(split.day);
    moment.time = TimePartsOfMillisecond(split.millisecond);
    return PatternFormatter(pattern, moment).Run();
}

}  // namespace quorvane
