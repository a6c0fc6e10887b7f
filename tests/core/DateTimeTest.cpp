// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "common/DateTime.h"

namespace quorvane {
namespace {

// The serial counts days from 30 December 1899; invalid cases leave it at zero.
struct KnownDate {
    int year, month, day;
    double serial;
};

TEST(DateTime, KnownSerialsEncodeAndDecode) {
    // The cases run from 1 January of year 1 to 31 December 9999. They include 1 January 1900 as
    // 2, the leap day of 2004, and negative serials before the epoch.
    const KnownDate cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 29, -1},    {1900, 1, 1, 2},         {2000, 1, 1, 36526},
        {2019, 6, 19, 43635},  {2005, 5, 7, 38479},   {1, 1, 1, -693593},      {9999, 12, 31, 2958465},
        {1954, 10, 3, 20000},  {2004, 2, 29, 38046},  {1600, 3, 1, -109511},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        const DateParts parts = DecodeDate(c.serial);
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
    }
}

TEST(DateTime, EveryDayRoundTripsThroughItsParts) {
    // This walks all of the roughly 3.65 million days in the calendar; ASSERT stops at the first
    // serial that does not return to itself.
    for (int serial = -693593; serial <= 2958465; ++serial) {
        const DateParts parts = DecodeDate(serial);
        ASSERT_EQ(EncodeDate(parts.year, parts.month, parts.day), serial);
    }
}

TEST(DateTime, EveryMillisecondStepRoundTrips) {
    // Steps of 997 ms visit every millisecond digit; the date part must stay untouched.
    for (int ms = 0; ms < 86400000; ms += 997) {
        // For example, ms = 3723997 gives hour 1, minute 2, second 3 and milli 997.
        const int hour = ms / 3600000, minute = ms / 60000 % 60, second = ms / 1000 % 60, milli = ms % 1000;
        const DateTime value = 43635 + EncodeTime(hour, minute, second, milli);
        const TimeParts time = DecodeTime(value);
        ASSERT_EQ(time.hour * 3600000 + time.minute * 60000 + time.second * 1000 + time.millisecond, ms);
        // 43635 is 19 June 2019, so the time fraction must never carry into the next day.
        ASSERT_EQ(DecodeDate(value).day, 19);
    }
}

TEST(DateTime, DecodeRoundsToTheNearestMillisecond) {
    // A record's time is its day plus minutes / 1440: 600 minutes must decode as 10:00:00.000.
    const TimeParts ten = DecodeTime(43635 + 600.0 / 1440);
    EXPECT_EQ(ten.hour, 10);
    EXPECT_EQ(ten.minute, 0);
    EXPECT_EQ(ten.second, 0);
    EXPECT_EQ(ten.millisecond, 0);
    // Summing 7/24 and 13/1440 must not lose a second to floating-point error.
    EXPECT_EQ(FormatDateTime("hh:nn:ss", 43635 + 7.0 / 24 + 13.0 / 1440), "07:13:00");
    // A time that rounds up to 24:00 belongs to the next day.
    EXPECT_EQ(FormatDateTime("dd mm yyyy hh:nn:ss", 43635.9999999999), "20 06 2019 00:00:00");
}

// The integer part is cut toward zero to give the date, and the fraction's absolute value gives
// the time. So -0.75 is day 0 at 18:00, and -1.25 is day -1 at 06:00.
TEST(DateTime, NegativeValuesTakeTheAbsoluteFractionAsTimeOfDay) {
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -0.75), "1899-12-30 18:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -700.5), "1898-01-29 12:00");
    EXPECT_EQ(DecodeTime(-1.25).hour, 6);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // Century years are leap years only when divisible by 400: 1900 and 2100 are not, 2000 is.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(2019));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2019, 4), 30);
    EXPECT_EQ(DaysInMonth(2019, 12), 31);
    EXPECT_THROW(DaysInMonth(2019, 13), std::invalid_argument);
}

TEST(DateTime, InvalidDatesAndTimesAreRefused) {
    // Year 0 and year 10000 lie outside 1 to 9999, and each other case breaks a month or
    // day-of-month limit.
    const KnownDate invalid[] = {{2019, 2, 29, 0}, {1900, 2, 29, 0}, {2019, 13, 1, 0}, {2019, 0, 10, 0},
                                 {2019, 4, 31, 0}, {2019, 5, 0, 0},  {0, 1, 1, 0},     {10000, 1, 1, 0}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        DateTime value = 123;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, value));
        // A refused date leaves the output value untouched.
        EXPECT_EQ(value, 123);
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), std::invalid_argument);
    }
    DateTime value = 0;
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, value));
    // 36526 for 1 January 2000, plus 31 days of January and 28 more, gives 36585.
    EXPECT_EQ(value, 36585);
    // Hours must be below 24, minutes below 60, seconds not negative and milliseconds below 1000.
    EXPECT_THROW(EncodeTime(24, 0, 0), std::invalid_argument);
    EXPECT_THROW(EncodeTime(12, 60, 0), std::invalid_argument);
    EXPECT_THROW(EncodeTime(12, 0, -1), std::invalid_argument);
    EXPECT_THROW(EncodeTime(12, 0, 0, 1000), std::invalid_argument);
    EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0), 0.75);
}

TEST(DateTime, ValuesOutsideTheCalendarAreRefused) {
    // These serials fall one day past 31 December 9999 and one day before 1 January of year 1;
    // huge and NaN values are refused as well.
    EXPECT_THROW(DecodeDate(2958466), std::invalid_argument);
    EXPECT_THROW(DecodeDate(-693594), std::invalid_argument);
    EXPECT_THROW(FormatDateTime("yyyy", 1e300), std::invalid_argument);
    EXPECT_THROW(FormatDateTime("yyyy", std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(DateTime, DayOfYear) {
    // The time fraction is ignored, and in leap year 2004, 1 March is day 61 rather than 60.
    EXPECT_EQ(DayOfYear(EncodeDate(2005, 1, 1) + 0.99), 1);
    EXPECT_EQ(DayOfYear(EncodeDate(2004, 3, 1)), 61);
    EXPECT_EQ(DayOfYear(EncodeDate(2005, 3, 1)), 60);
    EXPECT_EQ(DayOfYear(EncodeDate(2004, 12, 31)), 366);
    EXPECT_EQ(DateFromDayOfYear(2005, 127), EncodeDate(2005, 5, 7));
    EXPECT_EQ(DateFromDayOfYear(2004, 366), EncodeDate(2004, 12, 31));
    EXPECT_THROW(DateFromDayOfYear(2005, 366), std::invalid_argument);
    EXPECT_THROW(DateFromDayOfYear(2005, 0), std::invalid_argument);
}

TEST(DateTime, NowIsTodayPlusTheTimeOfDay) {
    const DateTime now = Now();
    const DateTime today = Today();
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
    // Today has no fraction.
    EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
    EXPECT_LE(today, now);
    EXPECT_LT(now - today, 1.0 + 1e-6);  // a midnight between the two calls moves Today by a day
}

TEST(DateTime, FormatsPicturePatterns) {
    // Wednesday, 5 March 2003, 13:45:10.007
    const DateTime value = EncodeDate(2003, 3, 5) + EncodeTime(13, 45, 10, 7);
    // "m" after an "h" means minutes, so "mm hh mm" gives month, hour, minute, while "mmm" is
    // always the month name. Quoted text is copied, letters match in any case, "z" is unpadded
    // milliseconds, am/pm and A/P switch to a 12-hour clock, and other characters pass through.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd mm yyyy hh:nn:ss", "05 03 2003 13:45:10"},
        {"hh:nn:ss", "13:45:10"},
        {"mmmm d, yyyy", "March 5, 2003"},
        {"mmm dd, yyyy", "Mar 05, 2003"},
        {"mmmm dd/yyyy", "March 05/2003"},
        {"yyyy mm dd hh:nn:ss", "2003 03 05 13:45:10"},
        {"hh", "13"},
        {"mmm dd/yy, hh'h'", "Mar 05/03, 13h"},
        {"dd/mm/yy", "05/03/03"},
        {"MM/yy", "03/03"},
        {"DD MMMM YYYY", "05 March 2003"},
        {"d/m/y", "5/3/03"},
        {"ddd dddd", "Wed Wednesday"},
        {"h:m", "13:45"},
        {"hh:mm:ss", "13:45:10"},
        {"hh 'at' mm", "13 at 45"},
        {"hh\"h\"mm", "13h45"},
        {"mm hh mm", "03 13 45"},
        {"hh mmm", "13 Mar"},
        {"s.zzz z", "10.007 7"},
        {"'dd mm' \"yyyy\"", "dd mm yyyy"},
        {"h:nn am/pm", "1:45 pm"},
        {"hh:nn A/P", "01:45 P"},
        {"(x) [@] -", "(x) [@] -"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, value), c.expected) << "pattern " << c.pattern;
    }
    EXPECT_EQ(FormatDateTime("mmm dd, yyyy ", EncodeDate(2005, 5, 7)), "May 07, 2005 ");
    // Midnight on a 12-hour clock prints as 12:00 am.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeDate(2005, 5, 7)), "12:00 am");
    // Serial 0, 30 December 1899, is a Saturday.
    EXPECT_EQ(FormatDateTime("dddd mmmm", EncodeDate(1899, 12, 30)), "Saturday December");
    EXPECT_EQ(FormatDateTime("ddd dd", EncodeDate(1899, 12, 24)), "Sun 24");
}

}  // namespace
}  // namespace quorvane
