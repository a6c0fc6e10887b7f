// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/SlTcPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "charts/ChartStyleMapping.h"
#include "pages/PagePlot.h"
#include "pages/SlotGuard.h"
#include "charts/PaintBuffers.h"

namespace quorvane::gui {

namespace {

// The axis label and tick labels take the series' colour, which tells which axis belongs to R5 and
// which to R6.
void ColourAxis(QCPAxis* axis, ChartColour colour) {
    const QColor qt = ColourOf(colour);
    axis->setLabelColor(qt);
    axis->setTickLabelColor(qt);
}

}  // namespace

SlTcPage::SlTcPage(QWidget* parent) : QWidget(parent) {
    setObjectName("SlTcSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    Selection = new QComboBox(this);
    Selection->setObjectName("SlTcSelection");
    // The box keeps room for at least four characters, whatever its items are.
    Selection->setMinimumContentsLength(4);
    row->addWidget(new QLabel("Instrument", this));
    row->addWidget(Selection);
    row->addStretch(1);
    layout->addLayout(row);

    Chart = new QCustomPlot(this);
    Chart->setObjectName("SlTcChart");
    DrawInOnePaintBuffer(*Chart);
    HoldPaintBuffersOnlyWhileShown(*Chart);
    Chart->xAxis->setLabel("Temperature, C");
    Chart->yAxis->setLabel("R5");
    Chart->yAxis2->setLabel("R6");
    // R6 has its own scale on the right-hand axis. QCustomPlot hides yAxis2 until it is made
    // visible.
    Chart->yAxis2->setVisible(true);
    ColourAxis(Chart->yAxis, kSlTcR5Colour);
    ColourAxis(Chart->yAxis2, kSlTcR6Colour);
    title_ = AddChartTitle(*Chart);
    // Each ratio has a fit line and a marker series on the same pair of axes: R5 on the left axis,
    // R6 on the right.
    r5Line_ = AddLineSeries(Chart->xAxis, Chart->yAxis, kSlTcR5Colour, 1.5);
    r6Line_ = AddLineSeries(Chart->xAxis, Chart->yAxis2, kSlTcR6Colour, 1.5);
    r5_ = AddMarkerSeries(Chart->xAxis, Chart->yAxis, QCPScatterStyle::ssCircle, 7);
    r6_ = AddMarkerSeries(Chart->xAxis, Chart->yAxis2, QCPScatterStyle::ssSquare, 6);
    layout->addWidget(Chart, 1);

    connect(Selection, &QComboBox::currentIndexChanged, this, [this](int index) {
        // showing_ is set while Redraw refills the box, so the index changes that refilling causes
        // do not count as a user's choice.
        if (!showing_) Guarded(this, [&] { SelectionChange(index); });
    });
    // The page is drawn once at the start, so the empty page shows its axes and an empty box.
    Redraw();
}

bool SlTcPage::Refresh(const FileTable& files) {
    const bool any = model_.Refresh(files);
    Redraw();
    return any;
}

void SlTcPage::Clear() {
    model_.Clear();
    Redraw();
}

void SlTcPage::SelectionChange(int index) {
    const std::vector<int> instruments = model_.Instruments();
    // The index is a position in Instruments(). A -1 from an emptied box, or any other position
    // outside the list, does nothing.
    if (index < 0 || index >= static_cast<int>(instruments.size())) return;
    model_.SlTcSelectionChange(instruments[static_cast<std::size_t>(index)]);
    Redraw();
}

void SlTcPage::Redraw() {
    showing_ = true;
    {
        // The blocker holds back currentIndexChanged while the items are replaced.
        const QSignalBlocker block(Selection);
        Selection->clear();
        const std::vector<int> instruments = model_.Instruments();
        for (const std::string& text : model_.InstrumentTexts()) Selection->addItem(QString::fromStdString(text));
        // The current item becomes the one whose instrument equals the model's. Where none
        // matches, the box keeps the item Qt made current when the first item was added.
        for (std::size_t i = 0; i < instruments.size(); ++i)
            if (instruments[i] == model_.Instrument()) Selection->setCurrentIndex(static_cast<int>(i));
    }
    showing_ = false;

    QStringList title;
    for (const std::string& line : model_.Title()) title << QString::fromStdString(line);
    title_->setText(title.join('\n'));
    r5_->SetPoints(PlotData(model_.R5()));
    r5Line_->SetPoints(PlotData(model_.R5Fit()));
    r6_->SetPoints(PlotData(model_.R6()));
    r6Line_->SetPoints(PlotData(model_.R6Fit()));
    QCPRange temperature, r5, r6;
    // The temperature range is shared by both ratios. Both RangeOf calls must succeed before any
    // axis changes; otherwise all three axes keep their last ranges.
    if (RangeOf({&model_.R5()}, 0.08, 0.5, temperature, r5) && RangeOf({&model_.R6()}, 0.08, 0.5, temperature, r6)) {
        Chart->xAxis->setRange(temperature);
        Chart->yAxis->setRange(r5);
        Chart->yAxis2->setRange(r6);
    }
    // A queued replot is drawn on the next pass of the event loop, so several redraws in a row are
    // drawn once.
    Chart->replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace quorvane::gui
