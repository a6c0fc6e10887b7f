#pragma once
// The chart model's colours, pen styles and marker styles as Qt and QCustomPlot know them.
#include <QColor>
#include <qcustomplot.h>

#include "charts/ChartSeries.h"

namespace quorvane::gui {

// 0xBBGGRR -> QColor.
QColor ColourOf(ChartColour colour);
Qt::PenStyle PenStyleOf(PenStyle style);
QCPScatterStyle::ScatterShape ShapeOf(MarkerStyle style);

}  // namespace quorvane::gui
