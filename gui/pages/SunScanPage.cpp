// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SunScanPage.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "bfile/SunScanCollections.h"
#include "pages/PagePlot.h"
#include "pages/SlotGuard.h"
#include "charts/PaintBuffers.h"

namespace quorvane::gui {

namespace {

// Builds the Sun Scan page's controls and two charts and keeps them in step with its
// SunScanPageModel. Each user action goes through Guarded to the matching model call, then to
// Redraw. Redraw copies the model's instrument list, Hg window and ND0 flag back into the controls
// while showing_ is set, then refills both charts. Chart1 holds the per-scan markers and their fit
// line, and a click on a marker is mapped back to the model's point. Chart2 holds one scan's
// records and fit, with ranges taken from that data. Until Attach gives the page a model, every
// action and redraw returns at once.
constexpr const char* kSaveBmpHint = "Save this graph into a BMP file.";

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    // Joined by newlines so the title element shows several lines; an empty vector gives an empty
    // title.
    return texts.join('\n');
}

// A chart with its "Save BMP" speed button at its top right.
QWidget* ChartWithButton(QCustomPlot* chart, QToolButton* button) {
    auto* frame = new QWidget;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The chart takes all spare width; the button keeps its own size and stays at the top.
    layout->addWidget(chart, 1);
    layout->addWidget(button, 0, Qt::AlignTop);
    return frame;
}

QToolButton* SaveBmpButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText("BMP");
    button->setToolTip(kSaveBmpHint);
    return button;
}

}  // namespace

SunScanPage::SunScanPage(QWidget* parent) : QWidget(parent) {
    setObjectName("ScSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    BuildControls();
    BuildCharts();
}

void SunScanPage::BuildControls() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    ScInstrN = new QComboBox(this);
    ScInstrN->setObjectName("ScInstrN");
    ScInstrN->setMinimumContentsLength(4);
    ScHg = new QSpinBox(this);
    ScHg->setObjectName("ScHg");
    // From 0 up to one day in minutes.
    ScHg->setRange(0, 24 * 60);
    ScHg->setValue(SunScanPageModel::kDefaultHgWindow);
    ScHg->setToolTip("A mercury-lamp test at most this many minutes after a scan corrects its step.");
    ZeroND = new QCheckBox("Remove ND0", this);
    ZeroND->setObjectName("ZeroND");
    SaveSc = new QPushButton("Save avg file", this);
    SaveSc->setObjectName("SaveSc");
    row->addWidget(new QLabel("Instrument", this));
    row->addWidget(ScInstrN);
    row->addWidget(new QLabel("Hg window, min", this));
    row->addWidget(ScHg);
    row->addWidget(ZeroND);
    row->addStretch(1);
    row->addWidget(SaveSc);
    // The constructor has already given the page a QVBoxLayout, so the cast holds; this row goes
    // in first, above the charts.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    connect(ScInstrN, &QComboBox::currentIndexChanged, this, [this](int index) {
        // showing_ is true while Redraw fills the combo from the model, so the signals that
        // filling raises are not fed back as user actions.
        if (!showing_) Guarded(this, [&] { ScInstrNChange(index); });
    });
    connect(ScHg, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (!showing_) Guarded(this, [&] { ScHgUpDownChanging(minutes); });
    });
    // clicked fires only on user clicks and not on setChecked, so this handler needs no showing_
    // test.
    connect(ZeroND, &QCheckBox::clicked, this,
            [this](bool checked) { Guarded(this, [&] { ZeroNDClick(checked); }); });
    connect(SaveSc, &QPushButton::clicked, this, [this] { Guarded(this, [&] { SaveScClick(); }); });
}

void SunScanPage::BuildCharts() {
    Chart1 = new QCustomPlot(this);
    DrawInOnePaintBuffer(*Chart1);
    HoldPaintBuffersOnlyWhileShown(*Chart1);
    Chart1->setObjectName("Chart1");
    Chart1->xAxis->setLabel("Step #");
    Chart1->yAxis->setLabel("Slant ozone amount, DU");
    chart1Title_ = AddChartTitle(*Chart1);
    // The axes end at the outermost scans: their markers are drawn whole.
    series6_ = AddLineSeries(Chart1->xAxis, Chart1->yAxis, kScanFitColour, 1.5);
    series6_->setName("ScResultsFit");
    series5_ = AddMarkerSeries(Chart1->xAxis, Chart1->yAxis, QCPScatterStyle::ssDiamond, 10, false);
    series5_->setName("ScResults");
    // The outermost scans sit on the ends of the axes, half outside: drawn above the axes, they
    // answer clicks there too.
    Chart1->setInteraction(QCP::iSelectPlottablesBeyondAxisRect, true);
    series5_->setLayer("axes");
    connect(Chart1, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event) {
                Guarded(this, [&] { Chart1Clicked(plottable, dataIndex, event); });
            });

    Chart2 = new QCustomPlot(this);
    DrawInOnePaintBuffer(*Chart2);
    HoldPaintBuffersOnlyWhileShown(*Chart2);
    Chart2->setObjectName("Chart2");
    Chart2->xAxis->setLabel("Step #");
    Chart2->yAxis->setLabel("Ozone, DU");
    chart2Title_ = AddChartTitle(*Chart2);
    series7_ = AddLineSeries(Chart2->xAxis, Chart2->yAxis, kScanFitColour, 1.5);
    series7_->setName("ScDataFit");
    // Chart2's markers keep the default clipping to the axis rect.
    series4_ = AddMarkerSeries(Chart2->xAxis, Chart2->yAxis, QCPScatterStyle::ssStar, 8);
    series4_->setName("ScData");

    ScSaveBMP = SaveBmpButton("ScSaveBMP", this);
    ScansSaveBMP = SaveBmpButton("ScansSaveBMP", this);
    connect(ScSaveBMP, &QToolButton::clicked, this,
            [this] { Guarded(this, [&] { SaveChartAsBmp(*Chart1); }); });
    connect(ScansSaveBMP, &QToolButton::clicked, this,
            [this] { Guarded(this, [&] { SaveChartAsBmp(*Chart2); }); });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(ChartWithButton(Chart1, ScSaveBMP));
    splitter->addWidget(ChartWithButton(Chart2, ScansSaveBMP));
    // Equal stretch factors give the two charts equal shares of any extra height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout()->addWidget(splitter);
}

void SunScanPage::Attach(std::shared_ptr<const SunScanCollections> scans) {
    scans_ = std::move(scans);
    // The model is built from *scans_, which scans_ keeps alive while the page holds it.
    model_ = std::make_unique<SunScanPageModel>(*scans_);
    Redraw();
}

bool SunScanPage::Refresh() {
    if (!model_) return false;
    // Redraws even when no instrument has scans, so the controls and charts show the model's empty
    // state.
    const bool any = model_->Refresh();
    Redraw();
    return any;
}

void SunScanPage::ScInstrNChange(int index) {
    if (!model_) return;
    const std::vector<int>& instruments = model_->Instruments();
    // The combo's index is a position in the model's instrument list; -1 (a cleared combo) or an
    // index past the list is ignored.
    if (index < 0 || index >= static_cast<int>(instruments.size())) return;
    model_->ScInstrNChange(instruments[static_cast<std::size_t>(index)]);
    Redraw();
}

void SunScanPage::ScHgUpDownChanging(int minutes) {
    if (!model_) return;
    model_->SetHgWindow(minutes);
    Redraw();
}

void SunScanPage::ZeroNDClick(bool checked) {
    if (!model_) return;
    model_->ZeroNDClick(checked);
    Redraw();
}

void SunScanPage::Chart1ClickSeries(int point, bool rightButton) {
    if (!model_) return;
    model_->Chart1ClickSeries(point, rightButton);
    Redraw();
}

void SunScanPage::Chart1Clicked(QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event) {
    if (plottable != series5_ || event == nullptr) return;
    // Clicks on the fit line are ignored. The data index goes through series5_->ModelIndex before
    // it reaches the model, and any button other than the right one counts as a left click.
    Chart1ClickSeries(series5_->ModelIndex(dataIndex), event->button() == Qt::RightButton);
}

void SunScanPage::Redraw() {
    if (!model_) return;
    showing_ = true;
    {
        // The blocker stops currentIndexChanged while the list is cleared and refilled, so the
        // model never sees these intermediate indexes.
        const QSignalBlocker block(ScInstrN);
        ScInstrN->clear();
        for (const std::string& text : model_->InstrumentTexts())
            ScInstrN->addItem(QString::fromStdString(text));
        const auto& instruments = model_->Instruments();
        const auto chosen = std::find(instruments.begin(), instruments.end(), model_->Instrument());
        // The model's instrument is selected by its position in the list; if it is not listed, the
        // combo shows no selection.
        ScInstrN->setCurrentIndex(
            chosen == instruments.end() ? -1 : static_cast<int>(chosen - instruments.begin()));
    }
    // setValue can emit valueChanged, but showing_ is still set, so the change does not go back to
    // the model.
    ScHg->setValue(model_->HgWindow());
    ZeroND->setChecked(model_->RemoveNd0());
    // Saving needs at least one scan.
    SaveSc->setEnabled(model_->ScanCount() > 0);
    showing_ = false;
    DrawChart1();
    DrawChart2();
}

void SunScanPage::DrawChart1() {
    chart1Title_->setText(QString::fromStdString(model_->Chart1Title()));
    series5_->SetPoints(PlotData(model_->Results()));
    series6_->SetPoints(PlotData(model_->ResultsFit()));
    // Each Chart1 axis changes only when the model gives a range for it; otherwise it keeps its
    // last range.
    if (const auto& steps = model_->StepAxis()) Chart1->xAxis->setRange(steps->Min, steps->Max);
    if (const auto& ozone = model_->OzoneAxis()) Chart1->yAxis->setRange(ozone->Min, ozone->Max);
    // A queued replot defers painting to the event loop, so several redraws in a row paint once.
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void SunScanPage::DrawChart2() {
    chart2Title_->setText(JoinLines(model_->Chart2Title()));
    series4_->SetPoints(PlotData(model_->ScanData()));
    series7_->SetPoints(PlotData(model_->ScanDataFit()));
    QCPRange steps, ozone;
    // The ranges cover both the records and the fit, with 5% of the span on each side but at least
    // 0.5. For example, steps 0..20 give a margin of 1 and an axis of -1..21. With no points at
    // all, the axes keep their ranges.
    if (RangeOf({&model_->ScanData(), &model_->ScanDataFit()}, 0.05, 0.5, steps, ozone)) {
        Chart2->xAxis->setRange(steps);
        Chart2->yAxis->setRange(ozone);
    }
    Chart2->replot(QCustomPlot::rpQueuedReplot);
}

void SunScanPage::SaveAverageFile(const QString& path) {
    if (!model_) return;
    if (!model_->SaveAverageFile(path.toStdString()))
        QMessageBox::warning(this, "Warning!", "File " + path + " could not be written.");
}

void SunScanPage::SaveScClick() {
    if (!model_) return;
    // If StartDirectory is unset, the dialog gets an empty start directory.
    QFileDialog dialog(this, "Save avg file", StartDirectory ? StartDirectory() : QString(), "All files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString proposed = QString::fromStdString(model_->ProposedAverageFileName());
    dialog.setDefaultSuffix(proposed.mid(2));
    dialog.selectFile(proposed);
    // Cancelling or choosing nothing leaves without writing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveAverageFile(dialog.selectedFiles().first());
}

void SunScanPage::SaveChartAsBmp(QCustomPlot& chart) {
    QFileDialog dialog(this, "Save BMP", StartDirectory ? StartDirectory() : QString(),
                       "BMP file (*.bmp);;All files *.* (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bmp");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    // saveBmp reports a failed write by returning false.
    if (!chart.saveBmp(path))
        QMessageBox::warning(this, "Warning!", "The chart could not be written to " + path + ".");
}

}  // namespace quorvane::gui
