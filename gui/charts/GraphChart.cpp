// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphChart.h"

#include <algorithm>
#include <set>

#include "charts/ChartStyleMapping.h"
#include "charts/DateTimeTicker.h"
#include "charts/GraphPageModel.h"
#include "charts/MuLabelTicker.h"
#include "charts/SeriesPlottable.h"

namespace quorvane::gui {

namespace {

constexpr double kCollapsed = 0.0001;     // the stretch of an axis rect that takes no height
constexpr double kTimeMargin = 0.02;      // share of the time range left free on each side
constexpr double kSmallestTimeMargin = 1.0 / 96;  // days
constexpr int kLegendItemLimit = 40;
constexpr int kSmoothPointLimit = 4000;  // more points shown are drawn without antialiasing

void HideRectAxes(QCPAxisRect* rect, std::initializer_list<QCPAxis::AxisType> framesOnly) {
    for (QCPAxis::AxisType type : framesOnly) {
        QCPAxis* axis = rect->axis(type);
        axis->setVisible(true);
        axis->setTickLabels(false);
        axis->setTicks(false);
        axis->grid()->setVisible(false);
    }
}

// An axis title in two lines when one line would be longer than the axis.
QString Fitted(const QString& title, const QFont& font, int length) {
    if (QFontMetrics(font).horizontalAdvance(title) <= length) return title;
    int best = -1;
    for (int i = title.indexOf(' '); i >= 0; i = title.indexOf(' ', i + 1))
        if (best < 0 || std::abs(i - title.size() / 2) < std::abs(best - title.size() / 2)) best = i;
    if (best < 0) return title;
    QString wrapped = title;
    wrapped[best] = '\n';
    return wrapped;
}

// A range the chart can draw: a point or an empty set widened a little.
QCPRange Drawable(double low, double high, double widening) {
    if (!(high > low)) return QCPRange(low - widening, high + widening);
    return QCPRange(low, high);
}

}  // namespace

GraphChart::GraphChart(QWidget* parent) : QCustomPlot(parent) {
    setNoAntialiasingOnDrag(true);
    setPlottingHint(QCP::phCacheLabels, true);
    setAutoAddPlottableToLegend(false);
    setSelectionTolerance(6);

    upper_ = axisRect();
    plotLayout()->take(upper_);
    lower_ = new QCPAxisRect(this);
    rects_ = new QCPLayoutGrid;
    rects_->setRowSpacing(0);
    plotLayout()->addElement(0, 0, rects_);
    rects_->addElement(0, 0, upper_);
    rects_->addElement(1, 0, lower_);

    margins_ = new QCPMarginGroup(this);
    for (QCPAxisRect* rect : {upper_, lower_}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins_);
        rect->setRangeDrag(Qt::Orientations());
        rect->setRangeZoom(Qt::Orientations());
    }
    // The two rects meet without a gap: no minimum size and no margin where they touch.
    for (QCPAxisRect* rect : {upper_, lower_}) rect->setMinimumSize(0, 0);
    upper_->setMinimumMargins(QMargins(15, 15, 15, 0));
    lower_->setMinimumMargins(QMargins(15, 0, 15, 15));
    upper_->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msTop);
    upper_->setMargins(QMargins(0, 0, 0, 0));
    lower_->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msBottom);
    lower_->setMargins(QMargins(0, 0, 0, 0));

    // Upper: ozone on the left, mu labels on top; the right and bottom sides are plain frame.
    upper_->axis(QCPAxis::atLeft)->setLabel("DU");
    upper_->axis(QCPAxis::atTop)->setVisible(true);
    muTicker_ = QSharedPointer<MuLabelTicker>(new MuLabelTicker(upper_->axis(QCPAxis::atTop)));
    upper_->axis(QCPAxis::atTop)->setTicker(muTicker_);
    upper_->axis(QCPAxis::atTop)->setTickLabelColor(QColor(0, 110, 0));
    HideRectAxes(upper_, {QCPAxis::atRight, QCPAxis::atBottom});
    upper_->axis(QCPAxis::atBottom)->grid()->setVisible(true);

    // Lower: the second quantity on the right, time at the bottom; the left and top sides frame.
    lower_->axis(QCPAxis::atRight)->setVisible(true);
    lower_->axis(QCPAxis::atRight)->grid()->setVisible(true);
    HideRectAxes(lower_, {QCPAxis::atLeft, QCPAxis::atTop});
    lower_->axis(QCPAxis::atBottom)->grid()->setVisible(true);
    timeTicker_ = QSharedPointer<DateTimeTicker>(new DateTimeTicker(lower_->axis(QCPAxis::atBottom)));
    lower_->axis(QCPAxis::atBottom)->setTicker(timeTicker_);
    lower_->axis(QCPAxis::atBottom)->setLabel("UTC hours");
    upper_->axis(QCPAxis::atBottom)->setTicker(timeTicker_);

    connect(lower_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
            upper_->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));

    // Legend beside the chart, footer below it.
    // The legend stands at the top of its column, as tall as its entries.
    upper_->insetLayout()->take(legend);
    auto* legendColumn = new QCPLayoutGrid;
    plotLayout()->addElement(0, 1, legendColumn);
    plotLayout()->setColumnStretchFactor(1, kCollapsed);
    legendColumn->setMargins(QMargins(0, 12, 6, 12));
    legendColumn->addElement(0, 0, legend);
    legendColumn->addElement(1, 0, new QCPLayoutElement(this));
    legendColumn->setRowStretchFactors({kCollapsed, 1});
    legend->setLayer("legend");
    legend->setVisible(true);
    legend->setMaximumSize(240, QWIDGETSIZE_MAX);
    QFont legendFont = font();
    legendFont.setPointSizeF(std::max(7.0, legendFont.pointSizeF() - 1));
    legend->setFont(legendFont);
    legend->setRowSpacing(0);
    footer_ = new QCPTextElement(this, "----");
    plotLayout()->addElement(1, 0, footer_);

    rects_->setRowStretchFactors({1.0, kCollapsed});
}

QCPAxis* GraphChart::OzoneAxis() const { return upper_->axis(QCPAxis::atLeft); }
QCPAxis* GraphChart::SecondAxis() const { return lower_->axis(QCPAxis::atRight); }
QCPAxis* GraphChart::TimeAxis() const { return lower_->axis(QCPAxis::atBottom); }
QCPAxis* GraphChart::MuAxis() const { return upper_->axis(QCPAxis::atTop); }

void GraphChart::Forget() {
    for (auto& [key, entry] : entries_) removePlottable(entry.Plottable);
    entries_.clear();
    sources_.clear();
    shown_.clear();
    shownBefore_.clear();
}

SeriesPlottable* GraphChart::PlottableFor(const void* key, bool secondQuantity, Source source) {
    Entry& entry = entries_[key];
    if (entry.Plottable == nullptr) {
        QCPAxisRect* rect = secondQuantity ? lower_ : upper_;
        entry.Plottable = new SeriesPlottable(rect->axis(QCPAxis::atBottom),
                                              rect->axis(secondQuantity ? QCPAxis::atRight : QCPAxis::atLeft));
        sources_.insert(entry.Plottable, source);
    }
    shown_.push_back(entry.Plottable);
    return entry.Plottable;
}

void GraphChart::ShowMember(const LinesWithPoints& member) {
    const ChartSeries& line = member.Line;
    const ChartSeries& points = member.Points;
    if (line.Active && !points.Empty()) {
        SeriesPlottable* plottable = PlottableFor(&member, line.Axis == VerticalAxis::Right, Source{&member, nullptr});
        Entry& entry = entries_[&member];
        const std::uint64_t revision = line.Revision() * 31 + points.Revision();
        if (entry.Revision != revision) {
            plottable->SetPoints(PointsOf(points));
            entry.Revision = revision;
        }
        plottable->setName(QString::fromStdString(line.Title));
        plottable->SetLinePen(PenOf(line, line.Colour));
        plottable->SetMarker(ShapeOf(points.Marker), 2 * points.MarkerSize + 1);
        plottable->SetLabelsVisible(line.MarksVisible);
    }
    if (member.Average.Active && !member.Average.Empty()) ShowSeries(member.Average, false);
}

void GraphChart::ShowSeries(const ChartSeries& series, bool bubbles) {
    if (!series.Active || series.Empty()) return;
    SeriesPlottable* plottable = PlottableFor(&series, series.Axis == VerticalAxis::Right, Source{nullptr, &series});
    Entry& entry = entries_[&series];
    if (entry.Revision != series.Revision()) {
        plottable->SetPoints(PointsOf(series));
        entry.Revision = series.Revision();
    }
    plottable->setName(QString::fromStdString(series.Title));
    plottable->SetBubbles(bubbles);
    plottable->SetLinePen(PenOf(series, series.Points().front().Colour));
    plottable->SetMarker(series.MarkersVisible ? ShapeOf(series.Marker) : QCPScatterStyle::ssNone,
                         2 * series.MarkerSize + 1);
    plottable->SetMarkerColour(ColourOf(series.Colour));
    plottable->SetLabelsVisible(series.MarksVisible);
}

void GraphChart::Sync(const GraphPageModel& model) {
    if (model.Generation() != generation_) {
        Forget();
        generation_ = model.Generation();
    }
    shownBefore_.swap(shown_);
    shown_.clear();
    model.ForEachMember([this](const LinesWithPoints& member) { ShowMember(member); });
    ShowSeries(model.Series3, false);
    ShowSeries(model.Series1, false);
    ShowSeries(model.Series9, true);

    const std::set<SeriesPlottable*> now(shown_.begin(), shown_.end());
    for (SeriesPlottable* plottable : shownBefore_)
        if (!now.count(plottable)) plottable->setVisible(false);
    // Many markers are drawn faster without antialiasing, and at that density look the same.
    int points = 0;
    for (SeriesPlottable* plottable : shown_) points += plottable->dataCount();
    for (SeriesPlottable* plottable : shown_) {
        plottable->setVisible(true);
        plottable->setAntialiasedScatters(points < kSmoothPointLimit);
        plottable->setAntialiased(points < kSmoothPointLimit);
    }

    QVector<QPair<double, QString>> muLabels;
    if (model.Series2.Active)
        for (const ChartPoint& point : model.Series2.Points())
            muLabels.append({point.X, QString::fromStdString(point.Label)});
    muTicker_->SetLabels(muLabels);

    ArrangeAxes(model);
    ArrangeLegend();
    footer_->setText(QString::fromStdString(model.Footer));
    replot(rpQueuedReplot);
}

// The note is broken into lines that fit the area it is shown in.
void GraphChart::ShowNote(const QString& note) {
    if (note.isEmpty()) {
        if (note_ != nullptr && note_->visible()) {
            note_->setVisible(false);
            replot(rpQueuedReplot);
        }
        return;
    }
    if (note_ == nullptr) {
        note_ = new QCPItemText(this);
        note_->setClipAxisRect(lower_);
        note_->setClipToAxisRect(false);
        note_->position->setType(QCPItemPosition::ptAxisRectRatio);
        note_->position->setAxisRect(lower_);
        note_->position->setCoords(0.5, 0.5);
        note_->setPositionAlignment(Qt::AlignCenter);
        note_->setTextAlignment(Qt::AlignLeft);
        note_->setPadding(QMargins(8, 6, 8, 6));
        note_->setPen(QPen(QColor(0xa0, 0x60, 0x00)));
        note_->setBrush(QBrush(QColor(0xff, 0xf6, 0xdc)));
        note_->setColor(QColor(0x40, 0x30, 0x00));
    }
    const QFontMetrics metrics(note_->font());
    const int width = std::max(200, static_cast<int>(lower_->width() * 0.9) - 16);
    QStringList lines;
    QString line;
    for (const QString& word : note.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    note_->setText(lines.join('\n'));
    note_->setVisible(true);
    replot(rpQueuedReplot);
}

QString GraphChart::NoteText() const {
    return note_ != nullptr && note_->visible() ? note_->text() : QString();
}

void GraphChart::ArrangeAxes(const GraphPageModel& model) {
    const ChartAxis& left = model.LeftAxis;
    const ChartAxis& right = model.RightAxis;
    const ChartAxis& bottom = model.BottomAxis;

    // The height split: ozone above, the second quantity below.
    double ozoneShare = left.Visible ? left.EndPercent / 100 : 0;
    ozoneShare = std::clamp(ozoneShare, kCollapsed, 1 - kCollapsed);
    rects_->setRowStretchFactors({ozoneShare, 1 - ozoneShare});
    const bool secondShown = ozoneShare < 1 - 2 * kCollapsed;

    QCPAxis* ozone = OzoneAxis();
    ozone->setVisible(left.Visible);
    ozone->setLabel(QString::fromStdString(left.Title));
    ozone->setRange(Drawable(left.Range.Min, left.Range.Max, 15));

    QCPAxis* second = SecondAxis();
    second->setTickLabels(secondShown);
    second->setTicks(secondShown);
    second->grid()->setVisible(secondShown && right.GridVisible);
    const int secondHeight = int(height() * (1 - ozoneShare) * 0.8);
    second->setLabel(secondShown ? Fitted(QString::fromStdString(right.Title), second->labelFont(), secondHeight)
                                 : QString());
    second->setRange(Drawable(right.Range.Min, right.Range.Max, 1));

    const double span = bottom.Range.Max - bottom.Range.Min;
    const double margin = std::max(span * kTimeMargin, kSmallestTimeMargin);
    const QCPRange time(bottom.Range.Min - margin, bottom.Range.Max + margin);
    timeTicker_->SetPattern(bottom.LabelPattern);
    timeTicker_->SetIncrement(bottom.Increment);
    TimeAxis()->setLabel(QString::fromStdString(bottom.Title));
    TimeAxis()->setRange(time);
    upper_->axis(QCPAxis::atBottom)->setRange(time);
    MuAxis()->setRange(time);
    MuAxis()->setLabel(QString::fromStdString(model.TopAxis.Title));
    MuAxis()->setTickLabels(model.Series2.Active);
    MuAxis()->setTicks(model.Series2.Active);
}

void GraphChart::ArrangeLegend() {
    legend->clearItems();
    QSet<QString> named;
    for (SeriesPlottable* plottable : shown_) {
        const Source source = SourceOf(plottable);
        const bool inLegend = source.Member != nullptr ? source.Member->Line.InLegend : source.Series->InLegend;
        if (!inLegend || plottable->name().isEmpty() || named.contains(plottable->name())) continue;
        if (legend->itemCount() >= kLegendItemLimit) break;
        named.insert(plottable->name());
        legend->addItem(new QCPPlottableLegendItem(legend, plottable));
    }
    legend->setVisible(legend->itemCount() > 0);
}

}  // namespace quorvane::gui
