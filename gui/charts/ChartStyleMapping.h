// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart model's colours, pen styles and marker styles as Qt and QCustomPlot know them.
#include <QColor>
#include <qcustomplot.h>

#include "charts/ChartSeries.h"
#include "charts/LinesWithPoints.h"
#include "charts/SeriesPlottable.h"

namespace quorvane::gui {

// 0xBBGGRR -> QColor.
QColor ColourOf(ChartColour colour);
Qt::PenStyle PenStyleOf(PenStyle style);
QCPScatterStyle::ScatterShape ShapeOf(MarkerStyle style);
// The series' points as a plottable holds them.
QVector<ChartPointData> PointsOf(const ChartSeries& series);
// The pen of the series' line in a colour (no pen when the line is not drawn).
QPen PenOf(const ChartSeries& series, ChartColour colour);
// The pen of a member's line.
QPen PenOf(const LinesWithPoints& member);

}  // namespace quorvane::gui
