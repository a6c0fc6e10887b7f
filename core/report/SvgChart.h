// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart figure of the core's page models drawn as a self-contained SVG picture for a report:
// title lines, a frame with ticks and numbers on both axes (dates and times for a date-time axis),
// the series (markers, or lines through the points) and a legend below. Points that are not finite
// are left out.
#include <string>
#include <vector>

#include "pages/ChartFigure.h"

namespace quorvane {

class SvgChart {
public:
    SvgChart(int width = 760, int height = 400) : width_(width), height_(height) {}

    // The picture as the text of an SVG file.
    std::string Draw(const ChartFigure& figure) const;

    // Tick positions for an axis from lowest to highest: steps of 1, 2 or 5 times a power of ten,
    // about count of them, inside the range.
    static std::vector<double> Ticks(double lowest, double highest, int count);
    // "#RRGGBB" of a 0xBBGGRR colour.
    static std::string ColourText(ChartColour colour);

private:
    int width_;
    int height_;
};

}  // namespace quorvane
