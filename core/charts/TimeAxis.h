// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels of a time axis whatever it shows, from a few minutes to years: the date pattern and
// the step of the ticks are chosen from the span and the width of the axis so that no two labels
// touch, ticks fall on round times (whole hours, midnights, firsts of months, new years), and the
// title names the days shown.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "charts/GraphAxes.h"
#include "common/DateTime.h"

namespace quorvane {

// The width in pixels a text takes on the axis.
using TextWidth = std::function<double(const std::string&)>;

struct TimeTicks {
    std::string Pattern;  // of the labels
    double Step = 0;      // days between ticks (months and years: their mean length)
    std::vector<DateTime> Ticks;
};

// The space between two labels, in pixels.
inline constexpr double kTimeLabelGap = 12;

// The ticks of an axis showing range over widthPixels: the finest step whose labels stand
// kTimeLabelGap apart. Up to a day and a half the labels are hours ("hh"; "hh:nn" for a few hours),
// up to a week date and hour ("mmm dd/yy, hh'h'") or dates, then dates ("dd/mm/yy"), months
// ("mmm yy") and years ("yyyy"). None for an empty or reversed range.
TimeTicks ChooseTimeTicks(AxisRange range, double widthPixels, const TextWidth& width);

// The title of the time axis over the days of range: for less than a day and a half "UTC hours"
// after the day ("Jun 20, 2024 (172) UTC hours") or the two days ("Jun 20-21, 2024 (172-173) UTC
// hours"); beyond, "UTC" after the first and the last day; "UTC" alone without data.
std::string TimeAxisTitle(std::optional<AxisRange> range);

}  // namespace quorvane
