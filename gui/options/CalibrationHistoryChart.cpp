// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/CalibrationHistoryChart.h"

#include <algorithm>

#include "charts/CalibrationHistory.h"
#include "charts/ChartStyleMapping.h"
#include "charts/DateTimeTicker.h"
#include "charts/SeriesPlottable.h"
#include "charts/PaintBuffers.h"

namespace quorvane::gui {

namespace {

// The least room added at each end of the date axis; a single calibration thus gets 30 days either
// side.
constexpr double kMonth = 30;  // days

// Both ratio plottables share the date axis and differ only in their value axis; labels start
// visible, and Draw later sets them from the series.
SeriesPlottable* RatioPlottable(QCustomPlot* chart, QCPAxis* valueAxis) {
    auto* plottable = new SeriesPlottable(chart->xAxis, valueAxis);
    plottable->SetLabelsVisible(true);
    return plottable;
}

void Draw(SeriesPlottable* plottable, const ChartSeries& series) {
    plottable->setName(QString::fromStdString(series.Title));
    plottable->SetPoints(PointsOf(series));
    plottable->SetLinePen(PenOf(series, series.Colour));
    // The marker size is odd and grows with the series' marker size: 3 gives 7.
    plottable->SetMarker(ShapeOf(series.Marker), 2 * series.MarkerSize + 1);
    plottable->SetLabelsVisible(series.MarksVisible);
}

// The axis spans the values with a quarter of their spread to spare (room for the labels).
void FitValues(QCPAxis* axis, const ChartSeries& series) {
    // An empty series leaves the axis range as it was.
    if (series.Empty()) return;
    const auto [low, high] = std::minmax_element(series.Points().begin(), series.Points().end(),
                                                 [](const ChartPoint& a, const ChartPoint& b) { return a.Y < b.Y; });
    // A flat series still gets a range: values all at 1700 have no spread, so spare is 1700*0.01+1
    // = 18 and the axis runs from 1682 to 1718.
    const double spare = std::max((high->Y - low->Y) * 0.25, std::abs(high->Y) * 0.01 + 1);
    axis->setRange(low->Y - spare, high->Y + spare);
}

}  // namespace

CalibrationHistoryChart::CalibrationHistoryChart(QWidget* parent) : QCustomPlot(parent) {
    DrawInOnePaintBuffer(*this);
    HoldPaintBuffersOnlyWhileShown(*this);
    setObjectName("HistoryChart");
    // The ticker is kept as a member so updateLayout can ask it whether the date labels fit.
    ticker_ = QSharedPointer<DateTimeTicker>(new DateTimeTicker(xAxis));
    xAxis->setTicker(ticker_);
    yAxis2->setVisible(true);
    yAxis->setLabel("R6");
    yAxis2->setLabel("R5");
    r6_ = RatioPlottable(this, yAxis);
    r5_ = RatioPlottable(this, yAxis2);
    legend->setVisible(true);
    // The legend sits in the top left corner inside the plot area.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
}

void CalibrationHistoryChart::updateLayout() {
    QCustomPlot::updateLayout();
    // A second layout pass only when the ticker reports that its labels do not fit the width of
    // the first pass.
    if (!ticker_->TicksFitWidth()) QCustomPlot::updateLayout();
}

void CalibrationHistoryChart::ShowHistory(const std::vector<CalibrationHistoryPoint>& calibrations) {
    const CalibrationHistory history = CalibrationHistoryOf(calibrations);
    Draw(r5_, history.R5);
    Draw(r6_, history.R6);
    yAxis->setLabelColor(ColourOf(history.R6.Colour));
    yAxis2->setLabelColor(ColourOf(history.R5.Colour));
    // With no calibrations the axis ranges stay as they were, though both plottables are still
    // redrawn from the history.
    if (!calibrations.empty()) {
        const auto [first, last] = std::minmax_element(
            calibrations.begin(), calibrations.end(),
            [](const CalibrationHistoryPoint& a, const CalibrationHistoryPoint& b) { return a.Start < b.Start; });
        // Dates get 8% of their span either side, at least kMonth: calibrations 1000 days apart
        // get 80 days, 100 days apart get 30.
        const double spare = std::max((last->Start - first->Start) * 0.08, kMonth);
        xAxis->setRange(first->Start - spare, last->Start + spare);
        FitValues(yAxis, history.R6);
        FitValues(yAxis2, history.R5);
    }
    // A queued replot, so several changes in a row are drawn once.
    replot(QCustomPlot::rpQueuedReplot);
}

// The count is taken from the R6 plottable.
int CalibrationHistoryChart::PointCount() const { return r6_->dataCount(); }

}  // namespace quorvane::gui
