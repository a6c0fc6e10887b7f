// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the analysis pages' points with the chart layer's plottable: a page model's points as
// plottable data, and the two kinds of series the pages use (markers in each point's colour, and
// a plain line).
#include <qcustomplot.h>

#include <QColor>
#include <QVector>
#include <vector>

#include "charts/SeriesPlottable.h"
#include "pages/PagePoint.h"

namespace quorvane::gui {

// The points with their colours; a point's index in the plottable data refers back to the model's.
QVector<ChartPointData> PlotData(const std::vector<PagePoint>& points);

// Markers of shape and size (pixels) in each point's own colour, no line. Unclipped markers are
// drawn whole at the ends of the axes.
SeriesPlottable* AddMarkerSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, QCPScatterStyle::ScatterShape shape,
                                 double size, bool clipped = true);
// A line of the colour (0xBBGGRR) and width, no markers.
SeriesPlottable* AddLineSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, int colour, double width);

// A title element above the chart's axis rect (several lines allowed).
QCPTextElement* AddChartTitle(QCustomPlot& chart);

// The key and value range of the points, widened by a share of the span on each side (at least
// minimumMargin); false when there are none.
bool RangeOf(const std::vector<const std::vector<PagePoint>*>& series, double share, double minimumMargin,
             QCPRange& keys, QCPRange& values);

}  // namespace quorvane::gui
