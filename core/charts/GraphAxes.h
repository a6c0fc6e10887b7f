// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the graph page's axes: rounding the ozone and second-quantity ranges outward,
// local noon and the presets of the axis-limits dialog.
#include <array>
#include <optional>
#include <string>

#include "charts/ChartSeries.h"
#include "charts/GraphPageChoices.h"
#include "common/DateTime.h"

namespace quorvane {

struct AxisRange {
    double Min = 0;
    double Max = 0;
    bool operator==(const AxisRange&) const = default;
};

// The ozone axis: outward to tens, then widened about its centre to 30 DU at least and rounded
// outward to fives.
AxisRange RoundedOzoneRange(AxisRange data);

// How the right axis looks for a second quantity; the captions of the "Old" and "New" boxes go
// with it.
struct SecondAxisLayout {
    AxisRange Range;
    double Increment = 0;
    std::string Title;
    std::string OriginalCaption = "Old";
    std::string NewCaption = "New";
};
// The data range of the right axis rounded outward for the quantity chosen (Nothing: as given).
// "SL" draws R5 with "Old" (oldShown) and R6 with "New" (newShown): the boxes, the title and the
// series name the same ratio.
SecondAxisLayout SecondAxisFor(ToPlotChoice choice, AxisRange data, bool oldShown = true, bool newShown = false);

inline constexpr double kHourIncrement = 0.041666666666666664;

// The moment of local noon within [t0, t1] for a longitude in degrees (west positive); none when
// the range spans 1.5 days or more or the longitude is 0.
std::optional<DateTime> LocalNoon(DateTime t0, DateTime t1, double longitude);

// The axis a right click landed on: the ozone axis, the second quantity's axis, or another one.
enum class ClickedAxis { Left, Right, Other };
struct AxisLimitPair {
    double Low = 0;
    double High = 0;
};
using AxisLimitPresets = std::array<AxisLimitPair, 3>;
// The three presets for a click on the left or right axis; none when the click opens no dialog
// (left axis without ozone shown, right axis with "Nothing" or "SL"). Other axes use the presets
// last set, so they get none here.
std::optional<AxisLimitPresets> AxisLimitPresetsFor(ClickedAxis axis, const GraphPageChoices& choices);

}  // namespace quorvane
