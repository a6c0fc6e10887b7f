// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Date-time values: days since 30 December 1899, the time of day as the fraction.
// A record's time is its day's date plus its minutes / 1440.
#include <string>
#include <string_view>

namespace quorvane {

using DateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Throws std::invalid_argument for a date or time that does not exist.
DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
// Like EncodeDate, but returns false instead of throwing.
bool TryEncodeDate(int year, int month, int day, DateTime& value);

struct DateParts {
    int year = 1899, month = 12, day = 30;
};
struct TimeParts {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// Whether the value lies between 1 January 0001 and 31 December 9999, so it can be decoded and
// formatted; the decoders and FormatDateTime throw std::invalid_argument for any other.
bool IsValidDateTime(DateTime value);
DateParts DecodeDate(DateTime value);
TimeParts DecodeTime(DateTime value);
int DayOfYear(DateTime value);  // 1 = 1 January
DateTime DateFromDayOfYear(int year, int dayOfYear);

DateTime Now();    // local wall-clock time
DateTime Today();  // Now() without the time of day

// Formats with a picture pattern: d dd ddd dddd m mm mmm mmmm (months; "m" after an hour means
// minutes) yy yyyy h hh n nn s ss z zzz, ':' '/' and other characters literal, 'text' and "text"
// quoted literals. Upper-case letters mean the same as lower-case ones. Month and day names are
// English whatever the machine's locale.
std::string FormatDateTime(std::string_view pattern, DateTime value);

}  // namespace quorvane
