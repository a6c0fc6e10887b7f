// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/NdfPage.h"

#include <QVBoxLayout>
#include <qcustomplot.h>

#include "charts/ChartStyleMapping.h"
#include "charts/SeriesPlottable.h"
#include "charts/PaintBuffers.h"

namespace quorvane::gui {

// The chart draws all its layers into one paint buffer and gives that buffer back while the page
// is hidden.
NdfPage::NdfPage(QWidget* parent) : QWidget(parent) {
    setObjectName("NdfSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    Chart = new QCustomPlot(this);
    DrawInOnePaintBuffer(*Chart);
    HoldPaintBuffersOnlyWhileShown(*Chart);
    Chart->setObjectName("NdfChart");
    Chart->xAxis->setLabel("Neutral-density filter");
    Chart->yAxis->setLabel("Ozone ETC by filter");
    // A fixed step of 1 puts one tick at each whole filter number. The range of -0.5 to 5.5 shows
    // filters 0 to 5 with half a step to spare at each end.
    QSharedPointer<QCPAxisTickerFixed> filters(new QCPAxisTickerFixed);
    filters->setTickStep(1);
    Chart->xAxis->setTicker(filters);
    Chart->xAxis->setRange(-0.5, 5.5);
    points_ = new SeriesPlottable(Chart->xAxis, Chart->yAxis);
    // With no line pen the points are discs of 8 pixels, with no line joining them.
    points_->SetLinePen(QPen(Qt::NoPen));
    points_->SetMarker(QCPScatterStyle::ssDisc, 8);
    layout->addWidget(Chart, 1);
}

void NdfPage::AddFile(const BFileContent& file, ChartColour colour) {
    model_.AddFile(file, colour);
    Redraw();
}

void NdfPage::Clear() {
    model_.Clear();
    Redraw();
}

void NdfPage::Redraw() {
    QVector<ChartPointData> points;
    int index = 0;
    // index counts the model's points in their own order. After SetPoints sorts them by key,
    // ModelIndex can still name the model point behind a hit.
    for (const ChartPoint& point : model_.Points.Points())
        points.append({point.X, point.Y, ColourOf(point.Colour).rgb(), 0, index++, QString::fromStdString(point.Label)});
    points_->SetPoints(points);
    if (const std::optional<AxisRange> range = model_.ValueRange()) {
        // The margin is ten per cent of the span but never less than 1. A range of 300 to 320
        // gives an axis of 298 to 322, and a single value of 310 gives 309 to 311. With no range,
        // the axis keeps its last one.
        const double margin = std::max(1.0, (range->Max - range->Min) * 0.1);
        Chart->yAxis->setRange(range->Min - margin, range->Max + margin);
    }
    Chart->replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace quorvane::gui
