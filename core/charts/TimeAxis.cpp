// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvane {

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kHoursSpan = 1.5;        // up to this many days the labels are hours
constexpr double kDateAndHourSpan = 7;    // up to this many days hours carry their date
constexpr double kMinutesSpan = 0.25;     // below this many days minutes may be labelled
constexpr double kEpsilon = 1e-9;         // days
constexpr std::size_t kMostTicks = 5000;  // a guard; the widths never ask for as many

enum class Unit { Minute, Hour, Day, Month, Year };

struct Rung {
    Unit unit;
    int count;
};

constexpr Rung kRungs[] = {
    {Unit::Minute, 1}, {Unit::Minute, 2}, {Unit::Minute, 5}, {Unit::Minute, 10}, {Unit::Minute, 15},
    {Unit::Minute, 30}, {Unit::Hour, 1},  {Unit::Hour, 2},   {Unit::Hour, 3},    {Unit::Hour, 4},
    {Unit::Hour, 6},    {Unit::Hour, 12}, {Unit::Day, 1},    {Unit::Day, 2},     {Unit::Day, 7},
    {Unit::Day, 14},    {Unit::Month, 1}, {Unit::Month, 2},  {Unit::Month, 3},   {Unit::Month, 6},
    {Unit::Year, 1},    {Unit::Year, 2},  {Unit::Year, 5},   {Unit::Year, 10},   {Unit::Year, 20},
    {Unit::Year, 50},   {Unit::Year, 100},
};

// The pattern of the rung's labels for a span, or none when the rung does not serve the span.
std::optional<std::string> PatternOf(Rung rung, double span) {
    switch (rung.unit) {
        case Unit::Minute: return span < kMinutesSpan ? std::optional<std::string>("hh:nn") : std::nullopt;
        case Unit::Hour:
            if (span <= kHoursSpan) return "hh";
            if (span <= kDateAndHourSpan) return "mmm dd/yy, hh'h'";
            return std::nullopt;
        case Unit::Day: return span > kHoursSpan ? std::optional<std::string>("dd/mm/yy") : std::nullopt;
        case Unit::Month: return span > kDateAndHourSpan ? std::optional<std::string>("mmm yy") : std::nullopt;
        case Unit::Year: return span > kDateAndHourSpan ? std::optional<std::string>("yyyy") : std::nullopt;
    }
    return std::nullopt;
}

// The shortest distance between two ticks of the rung, and its mean, in days.
double ShortestStep(Rung rung) {
    switch (rung.unit) {
        case Unit::Minute: return rung.count / kMinutesPerDay;
        case Unit::Hour: return rung.count / 24.0;
        case Unit::Day: return rung.count;
        case Unit::Month: return 28.0 * rung.count;
        case Unit::Year: return 365.0 * rung.count;
    }
    return 1;
}

double MeanStep(Rung rung) {
    switch (rung.unit) {
        case Unit::Month: return 30.4375 * rung.count;
        case Unit::Year: return 365.25 * rung.count;
        default: return ShortestStep(rung);
    }
}

// Multiples of a number of minutes from midnight.
void MinuteTicks(AxisRange range, double minutes, std::vector<DateTime>& ticks) {
    const double first = std::ceil(range.Min * kMinutesPerDay / minutes - kEpsilon);
    for (double k = first; ticks.size() < kMostTicks; ++k) {
        const DateTime tick = k * minutes / kMinutesPerDay;
        if (tick > range.Max + kEpsilon) break;
        ticks.push_back(tick);
    }
}

// Midnights; weeks and fortnights begin on Mondays (day 2 of the count was one).
void DayTicks(AxisRange range, int days, std::vector<DateTime>& ticks) {
    const double phase = days >= 7 ? 2 : 0;
    const double first = std::ceil((range.Min - phase) / days - kEpsilon) * days + phase;
    for (double tick = first; tick <= range.Max + kEpsilon && ticks.size() < kMostTicks; tick += days)
        ticks.push_back(tick);
}

// Firsts of the months whose number less one is a multiple of months, or new years of the years
// that are multiples of years.
void CalendarTicks(AxisRange range, Rung rung, std::vector<DateTime>& ticks) {
    if (!IsValidDateTime(range.Min) || !IsValidDateTime(range.Max)) return;
    const DateParts start = DecodeDate(range.Min);
    int year = start.year;
    int month = rung.unit == Unit::Year ? 1 : start.month;
    if (rung.unit == Unit::Year) year -= ((year % rung.count) + rung.count) % rung.count;
    while (ticks.size() < kMostTicks) {
        DateTime tick = 0;
        if (!TryEncodeDate(year, month, 1, tick) || tick > range.Max + kEpsilon) break;
        const bool onStep = rung.unit == Unit::Year || (month - 1) % rung.count == 0;
        if (onStep && tick >= range.Min - kEpsilon) ticks.push_back(tick);
        if (rung.unit == Unit::Year) {
            year += rung.count;
        } else if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

std::vector<DateTime> TicksOf(Rung rung, AxisRange range) {
    std::vector<DateTime> ticks;
    switch (rung.unit) {
        case Unit::Minute: MinuteTicks(range, rung.count, ticks); break;
        case Unit::Hour: MinuteTicks(range, 60.0 * rung.count, ticks); break;
        case Unit::Day: DayTicks(range, rung.count, ticks); break;
        case Unit::Month:
        case Unit::Year: CalendarTicks(range, rung, ticks); break;
    }
    return ticks;
}

// The widest label the pattern gives in the range.
double WidestLabel(const std::string& pattern, AxisRange range, const TextWidth& width) {
    double widest = 0;
    for (DateTime sample : {range.Min, range.Max, (range.Min + range.Max) / 2})
        if (IsValidDateTime(sample)) widest = std::max(widest, width(FormatDateTime(pattern, sample)));
    return widest;
}

std::string ThreeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

}  // namespace

TimeTicks ChooseTimeTicks(AxisRange range, double widthPixels, const TextWidth& width) {
    const double span = range.Max - range.Min;
    if (!(span > 0) || !IsValidDateTime(range.Min) || !IsValidDateTime(range.Max)) return {};
    std::optional<Rung> chosen;
    std::string pattern;
    for (const Rung& rung : kRungs) {
        const std::optional<std::string> rungPattern = PatternOf(rung, span);
        if (!rungPattern) continue;
        chosen = rung;
        pattern = *rungPattern;
        const double spacing = ShortestStep(rung) / span * widthPixels;
        if (spacing >= WidestLabel(pattern, range, width) + kTimeLabelGap) break;
    }
    if (!chosen) return {};
    return {pattern, MeanStep(*chosen), TicksOf(*chosen, range)};
}

std::string TimeAxisTitle(std::optional<AxisRange> range) {
    if (!range || !(range->Max >= range->Min) || !IsValidDateTime(range->Min) || !IsValidDateTime(range->Max))
        return "UTC";
    const DateTime first = std::floor(range->Min);
    // A range ending at midnight ends with the day before.
    DateTime last = std::floor(range->Max);
    if (last > first && last == range->Max) last -= 1;
    const bool hours = range->Max - range->Min <= kHoursSpan;
    const std::string unit = hours ? " UTC hours" : " UTC";
    if (first == last) return FormatDateTime("mmm dd, yyyy ", first) + "(" + ThreeDigits(DayOfYear(first)) + ")" + unit;

    const DateParts a = DecodeDate(first);
    const DateParts b = DecodeDate(last);
    std::string days;
    if (a.year == b.year && a.month == b.month)
        days = FormatDateTime("mmm dd-", first) + FormatDateTime("dd, yyyy", last);
    else if (a.year == b.year)
        days = FormatDateTime("mmm dd - ", first) + FormatDateTime("mmm dd, yyyy", last);
    else
        days = FormatDateTime("mmm dd, yyyy - ", first) + FormatDateTime("mmm dd, yyyy", last);
    return days + " (" + ThreeDigits(DayOfYear(first)) + "-" + ThreeDigits(DayOfYear(last)) + ")" + unit;
}

}  // namespace quorvane
