// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One chart of a page model as plain data: its title, axis titles and series, so that whatever
// draws it (the window's chart layer, a campaign report's pictures) draws the same chart without
// knowing which model made it.
#include <string>
#include <vector>

#include "charts/ChartSeries.h"
#include "pages/PagePoint.h"

namespace quorvane {

struct FigureSeries {
    std::string Legend;                     // empty: not in the legend
    ChartColour Colour = kBlack;            // the points' own colours are drawn where they differ
    SeriesKind Kind = SeriesKind::Points;   // Line: joined in the order of the points, no markers
    MarkerStyle Marker = MarkerStyle::Circle;
    bool Filled = true;                     // markers filled or hollow
    std::vector<PagePoint> Points;
};

struct ChartFigure {
    std::string Name;                 // names the chart among the model's ("AgreementByTime")
    std::vector<std::string> Title;   // lines above the chart
    std::string XAxis;                // axis titles
    std::string YAxis;
    bool DateTimeX = false;           // X holds date-time values
    std::vector<FigureSeries> Series; // drawn in this order, the last on top

    bool HasPoints() const {
        for (const FigureSeries& s : Series)
            if (s.Kind != SeriesKind::Line && !s.Points.empty()) return true;
        return false;
    }
};

}  // namespace quorvane
