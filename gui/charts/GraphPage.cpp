// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphPage.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>

#include "charts/AxisLimitsDialog.h"
#include "charts/GraphChart.h"
#include "charts/GraphPlottable.h"
#include "charts/PointInformation.h"
#include "charts/SeriesPlottable.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "options/Options.h"
#include "pages/SlotGuard.h"

namespace quorvane::gui {

namespace {

// Used in GraphClickAxis: the axis limits dialog for the right axis opens this many pixels to the
// left of the right click, the left axis's at the click itself.
constexpr int kRightAxisDialogShift = 300;  // pixels left of the mouse for the right axis
// Checked in RedrawNow: a redraw shows the wait window only when the model holds at least this
// many files, both wait callbacks are set, the page is visible and no run is going on.
constexpr int kLongRedrawFiles = 100;       // from this many files a redraw shows the wait window
// Redraw waits this many times the chart's last replot time, but never less than
// kRunRedrawMilliseconds. Drawing then takes about one part in five of a run: with a 150 ms replot
// the wait is 600 ms, or kRunRedrawMilliseconds if that is longer.
constexpr double kRunRedrawFactor = 4;      // times the last drawing took, the least wait before the next

}  // namespace

// Builds the controls above the chart, the line width menu, the axis limits dialog and the timed
// run redraw, then shows the model's choices and draws once. ShowChoices comes before the first
// Redraw so the controls match the model before anything is drawn.
GraphPage::GraphPage(QWidget* parent) : QWidget(parent) {
    setObjectName("GraphPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(BuildControls());

    Graph = new GraphChart(this);
    Graph->setObjectName("Graph");
    // Mouse tracking makes mouseMove arrive without a button held, so GraphMouseMove can show the
    // position and hover tooltips.
    Graph->setMouseTracking(true);
    layout->addWidget(Graph, 1);

    SeriesMenu = new QMenu("Line width", this);
    SeriesMenu->setObjectName("SeriesMenu");
    auto* widths = new QActionGroup(SeriesMenu);
    narrow_ = SeriesMenu->addAction("Narrow");
    medium_ = SeriesMenu->addAction("Medium");
    wide_ = SeriesMenu->addAction("Wide");
    // Each action captures its own copy of width, so Narrow, Medium and Wide set 1, 2 and 3, the
    // same values SeriesMenuPopup checks when it ticks the current one.
    int width = 1;
    for (QAction* action : {narrow_, medium_, wide_}) {
        action->setCheckable(true);
        widths->addAction(action);
        connect(action, &QAction::triggered, this, [this, width] { SetCurrentLineWidth(width); });
        ++width;
    }
    // Before the menu opens, SeriesMenuPopup ticks the width of the series that was right-clicked.
    connect(SeriesMenu, &QMenu::aboutToShow, this, &GraphPage::SeriesMenuPopup);

    AxisLimits = new AxisLimitsDialog(this);
    // The dialog calls this for automatic limits. It has the model arrange its axes again, then
    // returns the range of whichever vertical axis the dialog is editing.
    AxisLimits->SetAutoLimits([this] {
        model_.ArrangeGraphAxes();
        const ChartAxis& axis = AxisLimits->Model().EditedAxis == VerticalAxis::Left ? model_.LeftAxis : model_.RightAxis;
        return axis.Range;
    });

    // The selectable part is dropped; GraphClickAxis needs only the axis and the event.
    connect(Graph, &QCustomPlot::axisClick, this,
            [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) { GraphClickAxis(axis, event); });
    connect(Graph, &QCustomPlot::plottableClick, this, &GraphPage::GraphClickSeries);
    connect(Graph, &QCustomPlot::mouseMove, this, &GraphPage::GraphMouseMove);
    connect(Graph, &GraphChart::TimeViewChanged, this, &GraphPage::TimeViewChanged);
    connect(Graph, &GraphChart::RegionZoomed, this, &GraphPage::RegionZoomed);
    connect(Graph, &GraphChart::ResetViewRequested, this, &GraphPage::ResetViewClick);

    // During a run the chart is drawn when the time has come, not after each file.
    runRedraw_ = new QTimer(this);
    // Single shot and armed only when idle (see Redraw), so many files processed during a run add
    // up to one drawing per interval instead of one each.
    runRedraw_->setSingleShot(true);
    runRedraw_->setInterval(kRunRedrawMilliseconds);
    connect(runRedraw_, &QTimer::timeout, this, &GraphPage::RedrawNow);

    ShowChoices();
    // Called on the model directly, not through the page's ShowMuClick, so the mu setting is
    // applied before the first Redraw.
    model_.ShowMuClick();
    Redraw();
}

// The parent must already have a layout; BuildControls gives each row its QHBoxLayout before
// adding boxes to it.
QCheckBox* GraphPage::AddBox(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    parent->layout()->addWidget(box);
    return box;
}

// Two rows of choices in column 0, which takes all the extra width, and the Save and Print buttons
// in column 1.
QWidget* GraphPage::BuildControls() {
    // Two rows of choices, the two buttons stacked at the right.
    auto* controls = new QWidget(this);
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);

    auto* first = new QWidget(controls);
    auto* firstLayout = new QHBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    Original = AddBox(first, "Original", "Old", true);
    OldAvg = AddBox(first, "OldAvg", "Avg", false);
    New = AddBox(first, "New", "New", false);
    NewAvg = AddBox(first, "NewAvg", "Avg", false);
    firstLayout->addSpacing(6);
    Ozone = AddBox(first, "Ozone", "Ozone", true);
    Ds = AddBox(first, "Ds", "Ds", true);
    Zs = AddBox(first, "Zs", "Zs", false);
    Fz = AddBox(first, "Fz", "Fz", false);
    Fm = AddBox(first, "Fm", "Fm", false);
    firstLayout->addStretch(1);
    grid->addWidget(first, 0, 0);

    auto* second = new QWidget(controls);
    auto* secondLayout = new QHBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    ToPlot = new QComboBox(second);
    ToPlot->setObjectName("ToPlot");
    ToPlot->setToolTip("The quantity drawn against the right axis");
    // Items are added in ToPlotChoice order, so a combo index is the enum value. TakeChoices and
    // ShowChoices cast directly between the two.
    for (int i = 0; i < kToPlotChoiceCount; ++i) ToPlot->addItem(ToPlotText(static_cast<ToPlotChoice>(i)));
    secondLayout->addWidget(ToPlot);
    Te = AddBox(second, "Te", "Te", false);
    secondLayout->addSpacing(6);
    si = AddBox(second, "si", "si", false);
    ColorNDF = AddBox(second, "ColorNDF", "NDF", false);
    avg4 = AddBox(second, "avg4", "avg4", false);
    ShowLocalNoon = AddBox(second, "ShowLocalNoon", "Local noon", false);
    ShowMu = AddBox(second, "ShowMu", "mu", false);
    secondLayout->addStretch(1);
    // Added after the stretch so the lamps sit at the right end of the second row.
    secondLayout->addWidget(BuildFilterLamps(second));
    grid->addWidget(second, 1, 0);

    SaveToBMP = new QPushButton("Save BMP", controls);
    SaveToBMP->setObjectName("SaveToBMP");
    grid->addWidget(SaveToBMP, 0, 1);
    Print = new QPushButton("Print", controls);
    Print->setObjectName("Print");
    grid->addWidget(Print, 1, 1);
    grid->setColumnStretch(0, 1);

    // These boxes share one handler. clicked is sent only for the user's clicks, not for
    // setChecked, so TakeShownValues and ShowNewValues can tick boxes without firing handlers.
    for (QCheckBox* box : {Original, New, Ozone, Ds, Zs, Fz, Fm, Te, si})
        connect(box, &QCheckBox::clicked, this, &GraphPage::DataSelectionClick);
    connect(ColorNDF, &QCheckBox::clicked, this, &GraphPage::ColorNdfClick);
    connect(avg4, &QCheckBox::clicked, this, &GraphPage::Avg4Click);
    connect(OldAvg, &QCheckBox::clicked, this, &GraphPage::OldAvgClick);
    connect(NewAvg, &QCheckBox::clicked, this, &GraphPage::NewAvgClick);
    connect(ShowLocalNoon, &QCheckBox::clicked, this, &GraphPage::ShowLocalNoonClick);
    connect(ShowMu, &QCheckBox::clicked, this, &GraphPage::ShowMuClick);
    // currentIndexChanged also fires for changes made in code, which is why ShowChoices blocks the
    // combo's signals while it sets the index.
    connect(ToPlot, qOverload<int>(&QComboBox::currentIndexChanged), this, &GraphPage::ToPlotChange);
    connect(SaveToBMP, &QPushButton::clicked, this, &GraphPage::SaveToBMPClick);
    connect(Print, &QPushButton::clicked, this, &GraphPage::PrintClick);
    return controls;
}

// "ND" and six round lamps captioned with the filter numbers.
QWidget* GraphPage::BuildFilterLamps(QWidget* parent) {
    auto* lamps = new QWidget(parent);
    lamps->setObjectName("FilterLamps");
    auto* layout = new QHBoxLayout(lamps);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel("ND", lamps));
    // Each lamp is named by its one-based filter number and stored at its zero-based index in
    // FilterLamps, which ShowFilterLamps reads back.
    for (int filter = 0; filter < FilterIndicators::kCount; ++filter) {
        auto* lamp = new QLabel(QString::fromStdString(FilterIndicators::Caption(filter)), lamps);
        lamp->setObjectName(QString("JvLED%1").arg(filter + 1));
        lamp->setAlignment(Qt::AlignCenter);
        lamp->setFixedSize(16, 16);
        layout->addWidget(lamp);
        FilterLamps[static_cast<std::size_t>(filter)] = lamp;
    }
    return lamps;
}

void GraphPage::ShowFilterLamps() {
    // A 16×16 label with an 8 px border radius draws as a circle.
    static const QString kLit = "QLabel { background: #00d000; color: black; border: 1px solid #006000; border-radius: 8px; }";
    static const QString kDark = "QLabel { background: #505050; color: #b0b0b0; border: 1px solid #303030; border-radius: 8px; }";
    for (int filter = 0; filter < FilterIndicators::kCount; ++filter) {
        QLabel* lamp = FilterLamps[static_cast<std::size_t>(filter)];
        const bool lit = model_.Filters.Lit(filter);
        // Style sheets are dear to apply: only a lamp that changes gets its new one.
        const QVariant shown = lamp->property("lit");
        // The "lit" property is invalid until a lamp is first styled, so every lamp gets a style
        // sheet on the first call. After that only changed lamps are touched.
        if (shown.isValid() && shown.toBool() == lit) continue;
        lamp->setProperty("lit", lit);
        lamp->setStyleSheet(lit ? kLit : kDark);
        lamp->setToolTip(QString::fromStdString(model_.Filters.Hint(filter)));
    }
}

// Copies every box into model_.Choices. It does nothing while ShowChoices is writing the boxes, so
// their half-set states never reach the model.
void GraphPage::TakeChoices() {
    if (showingChoices_) return;
    GraphPageChoices& c = model_.Choices;
    c.Original = Original->isChecked();
    c.New = New->isChecked();
    c.Ozone = Ozone->isChecked();
    c.Ds = Ds->isChecked();
    c.Zs = Zs->isChecked();
    c.Fz = Fz->isChecked();
    c.Fm = Fm->isChecked();
    c.Te = Te->isChecked();
    c.si = si->isChecked();
    c.ColorNDF = ColorNDF->isChecked();
    c.avg4 = avg4->isChecked();
    c.ShowLocalNoon = ShowLocalNoon->isChecked();
    c.ShowMu = ShowMu->isChecked();
    c.OldAvg = OldAvg->isChecked();
    c.NewAvg = NewAvg->isChecked();
    // A current index of -1 (no item selected) is taken as the first choice.
    c.ToPlot = static_cast<ToPlotChoice>(std::max(0, ToPlot->currentIndex()));
}

// Writes back only what the model decides: the mu box, whether Te is enabled, which ToPlot entries
// are allowed and current, the lamps and the two captions. The other boxes keep their own state.
void GraphPage::ShowChoices() {
    showingChoices_ = true;
    const GraphPageChoices& c = model_.Choices;
    ShowMu->setChecked(c.ShowMu);
    Te->setEnabled(c.TeEnabled);
    // A QComboBox's default item model is a QStandardItemModel. Disabling an item there stops the
    // user from choosing it.
    if (auto* items = qobject_cast<QStandardItemModel*>(ToPlot->model())) {
        for (int i = 0; i < kToPlotChoiceCount; ++i)
            items->item(i)->setEnabled(c.ToPlotEnabled(static_cast<ToPlotChoice>(i)));
    }
    if (ToPlot->currentIndex() != static_cast<int>(c.ToPlot)) {
        // Blocks signals so this change made from the model does not call ToPlotChange and start
        // processing again.
        const QSignalBlocker quiet(ToPlot);
        ToPlot->setCurrentIndex(static_cast<int>(c.ToPlot));
    }
    ShowFilterLamps();
    Original->setText(QString::fromStdString(model_.OriginalCaption));
    New->setText(QString::fromStdString(model_.NewCaption));
    showingChoices_ = false;
}

QString GraphPage::Note() const { return QString::fromStdString(model_.Note()); }

// During a run (busy_ returns true) only the controls are refreshed and one timed redraw is armed.
// Otherwise the chart is drawn at once.
void GraphPage::Redraw() {
    if (busy_ && busy_()) {
        ShowChoices();
        // No more than a fifth of the run goes to drawing, however much the chart holds.
        if (!runRedraw_->isActive())
            runRedraw_->start(std::max(kRunRedrawMilliseconds, int(kRunRedrawFactor * Graph->replotTime())));
        return;
    }
    model_.ReleaseSpareRoom();  // the run, if any, is over
    RedrawNow();
}

// True while a run's timed drawing is still waiting.
bool GraphPage::RedrawPending() const { return runRedraw_->isActive(); }

void GraphPage::RedrawNow() {
    // Stopping the timer keeps a pending timed redraw from drawing the same state a second time.
    runRedraw_->stop();
    ShowChoices();
    // Only a slow redraw takes the wait window: then Sync queues no replot, and the replot below
    // runs at once, between beginWait_ and endWait_.
    const bool slow = model_.FileCount() >= kLongRedrawFiles && beginWait_ && endWait_ && isVisible() && !(busy_ && busy_());
    if (slow) beginWait_();
    // The note is set after Sync so it belongs to the second quantity that Sync has just arranged.
    Graph->Sync(model_, !slow);
    Graph->ShowNote(Note());
    if (!slow) return;
    // rpImmediateRefresh draws and repaints before returning, so the wait window covers the actual
    // drawing.
    Graph->replot(QCustomPlot::rpImmediateRefresh);
    endWait_();
}

// StoreShownValues needs options_; database_ is passed on to SetLook for instrument colours.
void GraphPage::UseOptions(Options* options, AllInstruments* database) {
    options_ = options;
    database_ = database;
}

// The boxes that say what is shown at start are the options'.
bool GraphPage::StoreShownValues() {
    // Writes the six start-up choices into the options. The result is true when any of them
    // differed, and false when there are no options. Example: GraphDs true and c.Ds false gives
    // true.
    if (options_ == nullptr) return false;
    const GraphPageChoices& c = model_.Choices;
    const std::pair<bool*, bool> values[] = {{&options_->GraphOld, c.Original}, {&options_->GraphNew, c.New},
                                             {&options_->GraphDs, c.Ds},        {&options_->GraphZs, c.Zs},
                                             {&options_->GraphFz, c.Fz},        {&options_->GraphFm, c.Fm}};
    bool changed = false;
    for (const auto& [option, value] : values) {
        // The old value is compared before the next line overwrites it. Every option is written
        // whether or not an earlier one changed.
        changed = changed || *option != value;
        *option = value;
    }
    return changed;
}

// The reverse of StoreShownValues: it ticks only the boxes that differ and reports whether any
// did. Since setChecked sends no clicked signal, the caller must take the choices itself.
bool GraphPage::TakeShownValues(const Options& opt) {
    const std::pair<QCheckBox*, bool> boxes[] = {{Original, opt.GraphOld}, {New, opt.GraphNew}, {Ds, opt.GraphDs},
                                                 {Zs, opt.GraphZs},        {Fz, opt.GraphFz},   {Fm, opt.GraphFm}};
    bool changed = false;
    for (const auto& [box, checked] : boxes) {
        if (box->isChecked() == checked) continue;
        box->setChecked(checked);
        changed = true;
    }
    return changed;
}

void GraphPage::ShowOptions(const Options& opt) {
    // The boxes are read first so the model compares the options against what is shown now.
    TakeChoices();
    bool changed = model_.ShowOptions(opt);
    // When the options changed the start-up boxes, the model selects data again just as it would
    // for a user's click.
    if (TakeShownValues(opt)) {
        TakeChoices();
        model_.DataSelectionClick();
        changed = true;
    }
    // Line width and marker size come straight from the options; the palette comes from the
    // colour-blind option.
    const GraphLook look{opt.GraphLineWidth, opt.GraphMarkerSize,
                         opt.ColourBlindSafe ? InstrumentPalette::ColourBlindSafe : InstrumentPalette::Classic};
    // A new look is handed to the model only when it differs, so changing unrelated options causes
    // no redraw.
    if (!(look == model_.Look)) {
        model_.SetLook(look, database_);
        changed = true;
    }
    // Without a change only the controls are refreshed.
    if (changed)
        Redraw();
    else
        ShowChoices();
}

// Does nothing if New is already ticked. Otherwise it ticks it, records it in the options and
// selects data again.
void GraphPage::ShowNewValues() {
    if (New->isChecked()) return;
    New->setChecked(true);
    TakeChoices();
    StoreShownValues();
    model_.DataSelectionClick();
    Redraw();
}

void GraphPage::ShowFileResults(const BFileContent& file, const Options& opt, AllInstruments* database) {
    TakeChoices();
    model_.ShowFileResults(file, opt, database);
    Redraw();
    // FileShown is sent only for file numbers above zero. The instrument number is read with atoi,
    // which gives 0 for text that does not start with a number.
    if (file.FileNumber > 0)
        emit FileShown(file, InstrumentColour(std::atoi(file.InstrumentText.c_str()), database, model_.Look.Palette));
}

void GraphPage::DataSelectionClick() {
    Guarded(this, [this] {
        TakeChoices();
        // shownValuesChosen_ is set only when the click changed the start-up options.
        if (StoreShownValues()) shownValuesChosen_ = true;
        model_.DataSelectionClick();
        Redraw();
    });
}

// The points keep their filters: the colours change at once, without processing again.
void GraphPage::ColorNdfClick() {
    // No model call: Sync reads the ColorNDF choice from model_.Choices.
    TakeChoices();
    Redraw();
}

void GraphPage::Avg4Click() {
    Guarded(this, [this] {
        TakeChoices();
        model_.Avg4Click();
        Redraw();
    });
}

// Uses RedrawNow, not Redraw, so the reset view shows at once even during a run rather than
// waiting for the timer.
void GraphPage::ResetViewClick() {
    TakeChoices();
    model_.ResetView();
    RedrawNow();
}

// The chart already shows the user's range, so only the model is told and no redraw follows. The
// label is read back because the model's bottom axis title is read after SetTimeView.
void GraphPage::TimeViewChanged(double lower, double upper) {
    model_.SetTimeView({lower, upper});
    Graph->TimeAxis()->setLabel(QString::fromStdString(model_.BottomAxis.Title));
}

void GraphPage::RegionZoomed(double timeLower, double timeUpper, bool ozone, double valueLower, double valueUpper) {
    model_.SetTimeView({timeLower, timeUpper});
    // A region drawn on the ozone rect sets the left axis, one on the second quantity's rect sets
    // the right axis.
    model_.SetAxisRange(ozone ? VerticalAxis::Left : VerticalAxis::Right, {valueLower, valueUpper});
    RedrawNow();
}


void GraphPage::ToPlotChange(int index) {
    // An index of -1 (no item selected) is ignored.
    if (index < 0) return;
    Guarded(this, [this, index] {
        TakeChoices();
        model_.ToPlotChange(static_cast<ToPlotChoice>(index));
        Redraw();
    });
}

void GraphPage::ShowMuClick() {
    TakeChoices();
    model_.ShowMuClick();
    Redraw();
}

// There is no model handler for this box: the choice is taken and the axes are arranged again.
void GraphPage::ShowLocalNoonClick() {
    TakeChoices();
    model_.ArrangeGraphAxes();
    Redraw();
}

void GraphPage::OldAvgClick() {
    TakeChoices();
    // false for the old values' averages, true for the new values' averages in NewAvgClick.
    model_.AvgClick(false);
    Redraw();
}

void GraphPage::NewAvgClick() {
    TakeChoices();
    model_.AvgClick(true);
    Redraw();
}

void GraphPage::ClearClick() {
    Guarded(this, [this] {
        TakeChoices();
        model_.ClearClick();
        // The line width menu's targets are cleared along with the data, so SetCurrentLineWidth
        // cannot reach a series the clear removed.
        currentLine_ = nullptr;
        currentMember_ = nullptr;
        emit Cleared();
        // The plottables of the files cleared go with them, now.
        RedrawNow();
    });
}

// Right clicks only. The ozone axis maps to Left, the second axis to Right, any other axis to
// Other, and the limits model decides in Open whether a dialog is shown.
void GraphPage::GraphClickAxis(QCPAxis* axis, QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    Guarded(this, [&] {
        TakeChoices();
        const ClickedAxis clicked = axis == Graph->OzoneAxis()    ? ClickedAxis::Left
                                    : axis == Graph->SecondAxis() ? ClickedAxis::Right
                                                                  : ClickedAxis::Other;
        AxisLimitsModel& limits = AxisLimits->Model();
        if (!limits.Open(clicked, model_.Choices, model_.LeftAxis.Range, model_.RightAxis.Range)) return;
        QPoint at = event->globalPosition().toPoint();
        if (limits.EditedAxis == VerticalAxis::Right) at.rx() -= kRightAxisDialogShift;
        AxisLimits->move(at);
        // On OK a rejected outcome shows its message and leaves the axis and chart as they were.
        // On Cancel the model gets the range from Cancelled().
        if (AxisLimits->exec() == QDialog::Accepted) {
            const AxisLimitsModel::Outcome outcome = limits.Accept();
            if (!outcome.Accepted) {
                QMessageBox::warning(this, "Axis limits", QString::fromStdString(outcome.Message));
                return;
            }
            model_.SetAxisRange(limits.EditedAxis, outcome.Range);
        } else {
            model_.SetAxisRange(limits.EditedAxis, limits.Cancelled());
        }
        Redraw();
    });
}

// A member's point is described by PointInformation together with its owning Graph. A series point
// gives its own label when the index is in range; anything else gives empty text.
QString GraphPage::PointText(const QCPAbstractPlottable* plottable, int index) const {
    const GraphChart::Source source = Graph->SourceOf(plottable);
    if (source.Member != nullptr)
        return QString::fromStdString(PointInformation(*source.Owner, *source.Member, index));
    if (source.Series != nullptr && index >= 0 && index < source.Series->Count())
        return QString::fromStdString(source.Series->Points()[static_cast<std::size_t>(index)].Label);
    return {};
}

// Clicks on plottables without a source are ignored. A SeriesPlottable's data index is first
// mapped to the model's index, and a negative result ends the handling.
void GraphPage::GraphClickSeries(QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event) {
    const GraphChart::Source source = Graph->SourceOf(plottable);
    if (source.Member == nullptr && source.Series == nullptr) return;
    Guarded(this, [&] {
        int index = dataIndex;
        if (const auto* series = qobject_cast<SeriesPlottable*>(plottable)) index = series->ModelIndex(dataIndex);
        if (index < 0) return;
        if (event->button() == Qt::LeftButton)
            QToolTip::showText(event->globalPosition().toPoint(), PointText(plottable, index), Graph);
        // Ctrl with any button deletes the point and redraws. This is checked before the
        // right-button menu, so Ctrl+right click deletes rather than opening the menu.
        if (event->modifiers() & Qt::ControlModifier) {
            if (source.Member != nullptr)
                model_.DeletePoint(*source.Member, index);
            else
                model_.DeletePoint(*source.Series, index);
            Redraw();
            return;
        }
        if (event->button() != Qt::RightButton) return;
        // Only members and series of kind Line get the line width menu.
        if (source.Series != nullptr && source.Series->Kind != SeriesKind::Line) return;
        currentMember_ = source.Member;
        currentLine_ = source.Series;
        // exec blocks until the menu closes, and a chosen width has already gone to the model
        // through SetCurrentLineWidth. The axes are then arranged again and the chart redrawn.
        SeriesMenu->exec(event->globalPosition().toPoint());
        model_.ArrangeGraphAxes();
        Redraw();
    });
}

void GraphPage::SeriesMenuPopup() {
    // The member's width is used first, then the series', else 1. A width outside 1–3 leaves no
    // action ticked.
    const int width = currentMember_ != nullptr ? currentMember_->PenWidth
                      : currentLine_ != nullptr ? currentLine_->PenWidth
                                                : 1;
    narrow_->setChecked(width == 1);
    medium_->setChecked(width == 2);
    wide_->setChecked(width == 3);
}

// Only the model changes here; GraphClickSeries redraws after the menu closes.
void GraphPage::SetCurrentLineWidth(int width) {
    if (currentMember_ != nullptr) model_.SetLineWidth(*currentMember_, width);
    if (currentLine_ != nullptr) model_.SetLineWidth(*currentLine_, width);
}

void GraphPage::GraphMouseMove(QMouseEvent* event) {
    // Skipped during a run.
    if (busy_ && busy_()) return;
    const QPointF pos = event->position();
    const double time = Graph->TimeAxis()->pixelToCoord(pos.x());
    // The value is read on the ozone axis over the upper rect, and on the second axis everywhere
    // else.
    const bool overOzone = Graph->OzoneRect()->rect().contains(pos.toPoint());
    const QCPAxis* valueAxis = overOzone ? Graph->OzoneAxis() : Graph->SecondAxis();
    const AxisRange shown = model_.BottomAxis.Range;
    emit MousePositionChanged(QString::fromStdString(
        PositionText(time, valueAxis->pixelToCoord(pos.y()), shown.Max - shown.Min, model_.HasData())));

    // The nearest point of the series drawn last, which lies on top.
    const double tolerance = Graph->selectionTolerance();
    const auto& members = Graph->ShownMembers();
    // Members are searched from last drawn to first, and only those whose axis rect holds the
    // pointer.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (!(*it)->keyAxis()->axisRect()->rect().contains(pos.toPoint())) continue;
        const int index = (*it)->PointAt(pos, tolerance);
        if (index < 0) continue;
        QToolTip::showText(event->globalPosition().toPoint(), PointText(*it, index), Graph);
        return;
    }
    // Next, only series drawn as bubbles are searched, in drawing order. Without a hit the tooltip
    // is hidden.
    for (SeriesPlottable* plottable : Graph->ShownSeries()) {
        if (!plottable->Bubbles()) continue;
        QVariant details;
        // selectTest returns the pixel distance, or a negative value when there is no hit. Through
        // details it gives the data points hit.
        const double distance = plottable->selectTest(pos, false, &details);
        if (distance < 0 || distance > tolerance) continue;
        const QCPDataSelection hit = details.value<QCPDataSelection>();
        if (hit.isEmpty()) continue;
        QToolTip::showText(event->globalPosition().toPoint(),
                           PointText(plottable, plottable->ModelIndex(hit.dataRange(0).begin())), Graph);
        return;
    }
    QToolTip::hideText();
}

bool GraphPage::SaveChart(const QString& path) {
    // Any suffix other than png in any case, or none, is saved as BMP. The result is QCustomPlot's
    // success flag.
    if (QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0) return Graph->savePng(path);
    return Graph->saveBmp(path);
}

void GraphPage::SaveToBMPClick() {
    QFileDialog dialog(this, "Specify the BMP file", startDirectory_ ? startDirectory_() : QString(),
                       "BMP files (*.bmp);;PNG files (*.png)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bmp");
    // The default suffix follows the chosen filter, so "day" typed under the PNG filter becomes
    // "day.png", which SaveChart then saves as PNG.
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(filter.contains("png") ? "png" : "bmp"); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    if (!SaveChart(path)) QMessageBox::warning(this, "Warning!", "The chart could not be written to " + path + ".");
}

void GraphPage::PrintChart(QPrinter& printer) {
    QCPPainter painter(&printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The chart as it looks on screen, scaled to the page's width.
    const int width = Graph->width();
    const int height = Graph->height();
    // The smaller ratio keeps the aspect ratio and fits both sides. Example: a 9000×6000 page and
    // a 1200×600 chart give 7.5 and 10, so the scale is 7.5.
    const double scale = std::min(page.width() / width, page.height() / height);
    // Vectorized drawing without cached layers keeps lines sharp at the printer's resolution.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.scale(scale, scale);
    // The chart is drawn at its widget size; the painter's scale enlarges it onto the page.
    Graph->toPainter(&painter, width, height);
}

void GraphPage::PrintClick() {
    // A high resolution landscape page. Cancelling the dialog prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintChart(printer);
    // The page is repainted once printing is done.
    update();
}

}  // namespace quorvane::gui
