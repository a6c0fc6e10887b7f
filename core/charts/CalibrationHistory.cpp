// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/CalibrationHistory.h"

namespace quorvane {

namespace {

// Both ratio series share this look: a line with circle markers and value labels, a date-time x
// axis, shown and in the legend. Only the title, colour and axis differ between them.
ChartSeries RatioSeries(const char* title, ChartColour colour, VerticalAxis axis) {
    ChartSeries series(SeriesKind::Line);
    series.Title = title;
    series.Colour = colour;
    series.Axis = axis;
    series.Marker = MarkerStyle::Circle;
    series.MarkersVisible = true;
    series.MarksVisible = true;
    series.DateTimeX = true;
    series.Active = true;
    series.InLegend = true;
    return series;
}

}  // namespace

CalibrationHistory CalibrationHistoryOf(const std::vector<CalibrationHistoryPoint>& calibrations) {
    CalibrationHistory history{RatioSeries("R5", kRed, VerticalAxis::Right),
                               RatioSeries("R6", kGreen, VerticalAxis::Left)};
    // Each calibration adds one point to both series at its start time, in the order given,
    // without sorting. An empty list gives two empty series.
    for (const CalibrationHistoryPoint& point : calibrations) {
        history.R5.Add(point.Start, point.R5, std::to_string(point.R5), kRed);
        history.R6.Add(point.Start, point.R6, std::to_string(point.R6), kGreen);
    }
    return history;
}

}  // namespace quorvane
