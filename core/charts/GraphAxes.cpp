// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphAxes.h"

#include <cmath>

namespace quorvane {

namespace {

// The narrowest ozone axis, in DU.
constexpr double kNarrowestOzoneRange = 30;
// A time range this long, in days, or longer gets no local noon.
constexpr double kNoonSpanLimit = 1.5;

}  // namespace

AxisRange RoundedOzoneRange(AxisRange data) {
    // Data 301..312 gives 300..320. Its width of 20 is below 30, so about the middle 310 it
    // becomes 295..325. A single value of 0 gives -15..15.
    double a = std::floor(data.Min / 10) * 10;
    double b = std::ceil(data.Max / 10) * 10;
    if (b - a < kNarrowestOzoneRange) {
        const double middle = (a + b) / 2;
        a = std::floor((middle - kNarrowestOzoneRange / 2) / 5) * 5;
        b = std::ceil((middle + kNarrowestOzoneRange / 2) / 5) * 5;
    }
    return {a, b};
}

SecondAxisLayout SecondAxisFor(ToPlotChoice choice, AxisRange data, bool oldShown, bool newShown) {
    SecondAxisLayout layout;
    // Nothing leaves the range as given, with increment 0 and no title.
    double p = data.Min;
    double q = data.Max;
    switch (choice) {
        case ToPlotChoice::Nothing:
            break;
        case ToPlotChoice::SO2:
            // The range goes to whole DU, so -0.3..2.4 becomes -1..3.
            p = std::floor(p);
            q = std::ceil(q);
            layout.Increment = 1;
            layout.Title = "SO2, DU";
            break;
        case ToPlotChoice::AOD:
            // The range goes outward to tenths. A single value such as 0.3 makes the range 0..0.1,
            // not a range around 0.3.
            q = std::ceil(q * 10) * 0.1;
            p = std::floor(p * 10) * 0.1;
            if (q - p < 0.1 - 1e-9) {  // tenths are not exact in binary
                p = 0;
                q = 0.1;
            }
            layout.Increment = 0.01;
            layout.Title = "Aerosol optical depth (natural log)";
            layout.OriginalCaption = "Old./AOD";
            break;
        case ToPlotChoice::O3T:
            // The range goes outward to halves, so -45.3..-40.2 becomes -45.5..-40.
            q = std::ceil(2 * q) / 2;
            p = std::floor(2 * p) / 2;
            layout.Increment = 0.1;
            layout.Title = "Temperature of ozone, C";
            break;
        case ToPlotChoice::SL:
            // The range goes outward to fives with a margin of 10, so 310..322 becomes 300..335.
            q = std::ceil(q / 5) * 5 + 10;
            p = std::floor(p / 5) * 5 - 10;
            layout.Increment = 1;
            // With neither box shown, the title names R5.
            layout.Title = oldShown && newShown ? "Standard lamp ratios R5 and R6"
                           : newShown           ? "Standard lamp ratio R6"
                                                : "Standard lamp ratio R5";
            layout.NewCaption = "New/R6";
            layout.OriginalCaption = "Old/R5";
            break;
        case ToPlotChoice::HG:
            // The range goes outward to even steps, so 251..257 becomes 250..258.
            q = std::ceil(q / 2) * 2;
            p = std::floor(p / 2) * 2;
            layout.Increment = 1;
            layout.Title = "Calculated cal.step (HG)";
            layout.NewCaption = "New/UV";
            layout.OriginalCaption = "Old/Hg";
            break;
    }
    layout.Range = {p, q};
    return layout;
}

std::optional<DateTime> LocalNoon(DateTime t0, DateTime t1, double longitude) {
    if (t1 - t0 >= kNoonSpanLimit || longitude == 0) return std::nullopt;
    // The noon of the middle's day, shifted by longitude / 15 hours. For a midpoint on day N and
    // longitude 30, this gives N + 0.5 + 2/24.
    return std::floor((t0 + t1) / 2) + 0.5 + longitude / 15 / 24;
}

std::optional<AxisLimitPresets> AxisLimitPresetsFor(ClickedAxis axis, const GraphPageChoices& choices) {
    if (axis == ClickedAxis::Left) {
        // The left axis has presets only while ozone is drawn on it.
        if (!choices.Ozone) return std::nullopt;
        return AxisLimitPresets{{{100, 600}, {200, 500}, {250, 400}}};
    }
    if (axis != ClickedAxis::Right) return std::nullopt;
    switch (choices.ToPlot) {
        case ToPlotChoice::SO2: return AxisLimitPresets{{{0, 10}, {0, 5}, {-5, 5}}};
        case ToPlotChoice::AOD: return AxisLimitPresets{{{0, 10}, {0, 5}, {0, 2}}};
        case ToPlotChoice::O3T: return AxisLimitPresets{{{-80, -10}, {-60, -20}, {-60, -30}}};
        case ToPlotChoice::HG: return AxisLimitPresets{{{100, 1000}, {100, 200}, {400, 1000}}};
        case ToPlotChoice::Nothing:
        case ToPlotChoice::SL: return std::nullopt;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

}  // namespace quorvane
