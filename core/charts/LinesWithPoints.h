// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One plotted quantity: a line (carrying the legend entry), an average line drawn four pixels
// wide, and a point series whose markers may take a colour per point. The line and the points
// receive every point together, so index i names the same point in both.
#include <string>

#include "charts/ChartSeries.h"

namespace quorvane {

class LinesWithPoints {
public:
    LinesWithPoints();

    ChartSeries Line{SeriesKind::Line};
    ChartSeries Average{SeriesKind::Line};
    ChartSeries Points{SeriesKind::Points};

    // Adds (x, y) with the label to the line in the line colour and to the points in the point
    // colour; returns the index of the new point.
    int AddPoint(double x, double y, const std::string& label, ChartColour lineColour, ChartColour pointColour);
    // Removes point i from the line and the points.
    void DeletePoint(int index);
    void SetStyles(PenStyle pen, MarkerStyle marker);
    void Clear();
    // Shows or hides the line and the points (not the average).
    void SetActive(bool on);
    bool IsActive() const { return Line.Active; }
    // Only the line takes part in the legend.
    void SetShowInLegend(bool on) { Line.InLegend = on; }
    ChartColour LineColour() const { return Line.Colour; }
    void SetTitle(const std::string& text);
    void SetDateTimeX(bool on);
    void SetColour(ChartColour colour);
    void SetVerticalAxis(VerticalAxis axis);
};

}  // namespace quorvane
