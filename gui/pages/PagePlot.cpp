// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PagePlot.h"

#include <algorithm>

#include "charts/ChartStyleMapping.h"

namespace quorvane::gui {

// Turns a page model's points into chart data and builds the series and title elements the pages
// draw with. PlotData keeps each point's position in the vector as its index, so a clicked data
// point can be traced back to the model. The two series builders differ only in pen, marker and
// whether drawing is clipped to the axis rect. RangeOf gives padded axis ranges over several point
// vectors at once.
QVector<ChartPointData> PlotData(const std::vector<PagePoint>& points) {
    QVector<ChartPointData> data;
    data.reserve(static_cast<int>(points.size()));
    int index = 0;
    for (const PagePoint& point : points)
        data.append({point.X, point.Y, ColourOf(point.Colour).rgb(), 0, index++, {}});
    return data;
}

namespace {

// Drawn over the whole chart, not only inside its axis rect.
class UnclippedSeries : public SeriesPlottable {
public:
    using SeriesPlottable::SeriesPlottable;

protected:
    // Returning the whole viewport lets markers at the axis ends be painted past the axis rect
    // instead of being cut in half.
    QRect clipRect() const override { return mParentPlot->viewport(); }
};

}  // namespace

SeriesPlottable* AddMarkerSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, QCPScatterStyle::ScatterShape shape,
                                 double size, bool clipped) {
    auto* series = clipped ? new SeriesPlottable(keyAxis, valueAxis) : new UnclippedSeries(keyAxis, valueAxis);
    series->SetLinePen(QPen(Qt::NoPen));
    series->SetMarker(shape, size);
    return series;
}

SeriesPlottable* AddLineSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, int colour, double width) {
    auto* series = new SeriesPlottable(keyAxis, valueAxis);
    series->SetLinePen(QPen(ColourOf(colour), width));
    series->SetMarker(QCPScatterStyle::ssNone, 0);
    return series;
}

QCPTextElement* AddChartTitle(QCustomPlot& chart) {
    // The new row 0 pushes the existing layout, with the axis rect, down one row, so the title
    // sits above it.
    chart.plotLayout()->insertRow(0);
    auto* title = new QCPTextElement(&chart, QString(), QFont(chart.font().family(), 9));
    chart.plotLayout()->addElement(0, 0, title);
    return title;
}

bool RangeOf(const std::vector<const std::vector<PagePoint>*>& series, double share, double minimumMargin,
             QCPRange& keys, QCPRange& values) {
    bool found = false;
    for (const std::vector<PagePoint>* points : series) {
        for (const PagePoint& p : *points) {
            // The first point seeds both ranges, so expand never widens from a default range.
            if (!found) {
                keys = QCPRange(p.X, p.X);
                values = QCPRange(p.Y, p.Y);
                found = true;
            }
            keys.expand(p.X);
            values.expand(p.Y);
        }
    }
    if (!found) return false;
    // The margin is share of the span or minimumMargin, whichever is larger: a span of 0 to 40
    // with share 0.05 gives 2, and a single point still gets minimumMargin on each side.
    const double keyMargin = std::max(keys.size() * share, minimumMargin);
    const double valueMargin = std::max(values.size() * share, minimumMargin);
    keys = QCPRange(keys.lower - keyMargin, keys.upper + keyMargin);
    values = QCPRange(values.lower - valueMargin, values.upper + valueMargin);
    return true;
}

}  // namespace quorvane::gui
