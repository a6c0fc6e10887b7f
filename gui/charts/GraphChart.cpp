// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphChart.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>
#include <set>

#include "charts/ChartStyleMapping.h"
#include "charts/DateTimeTicker.h"
#include "charts/GraphPageModel.h"
#include "charts/GraphPlottable.h"
#include "charts/MuLabelTicker.h"
#include "charts/PaintBuffers.h"
#include "charts/PointLabelLayer.h"
#include "charts/SeriesPlottable.h"

namespace quorvane::gui {

namespace {

// A stretch factor this small, rather than 0, lets a rect or column shrink to almost nothing.
constexpr double kCollapsed = 0.0001;  // the stretch of an axis rect that takes no height
constexpr int kLegendItemLimit = 40;
constexpr int kSmoothPointLimit = 4000;  // more points shown are drawn without antialiasing

// The listed sides stay visible only as bare frame lines, with no labels, ticks or grid.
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
    // Chooses the space nearest the middle. For "Mercury lamp counts" (19 characters, middle 9),
    // the spaces are at 7 and 12, and 7 wins because |7-9| = 2 is less than |12-9| = 3. A title
    // with no space is left long.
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
    // The negated test also catches high < low and NaN. For example, low = high = 300 with a
    // widening of 15 gives 285..315.
    if (!(high > low)) return QCPRange(low - widening, high + widening);
    return QCPRange(low, high);
}

}  // namespace

// The default axis rect becomes upper_ and is stacked with lower_ in the grid rects_ (row 0,
// column 0 of the plot layout); the legend takes column 1 and the footer row 1.
GraphChart::GraphChart(QWidget* parent) : QCustomPlot(parent) {
    setNoAntialiasingOnDrag(true);
    setPlottingHint(QCP::phCacheLabels, true);
    setAutoAddPlottableToLegend(false);
    setSelectionTolerance(6);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    setSelectionRectMode(QCP::srmNone);

    upper_ = axisRect();
    // take detaches upper_ without deleting it, so that it can be placed into rects_.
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
        // The wheel and dragging move the time only; the vertical axes keep their rules.
        rect->setRangeDrag(Qt::Horizontal);
        rect->setRangeZoom(Qt::Horizontal);
        // Passing null as the vertical axis leaves only the time axis for dragging and zooming.
        rect->setRangeDragAxes(rect->axis(QCPAxis::atBottom), nullptr);
        rect->setRangeZoomAxes(rect->axis(QCPAxis::atBottom), nullptr);
    }
    // The two rects meet without a gap: no minimum size and no margin where they touch.
    for (QCPAxisRect* rect : {upper_, lower_}) rect->setMinimumSize(0, 0);
    upper_->setMinimumMargins(QMargins(15, 15, 15, 0));
    lower_->setMinimumMargins(QMargins(15, 0, 15, 15));
    // Auto margins exclude the sides where the two rects touch, and those sides are then fixed at
    // 0.
    upper_->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msTop);
    upper_->setMargins(QMargins(0, 0, 0, 0));
    lower_->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msBottom);
    lower_->setMargins(QMargins(0, 0, 0, 0));

    // Upper: ozone on the left, mu labels on top; the right and bottom sides are plain frame.
    upper_->axis(QCPAxis::atLeft)->setLabel("DU");
    upper_->axis(QCPAxis::atTop)->setVisible(true);
    // The tickers are kept as members so that Sync can give the mu ticker its labels and
    // updateLayout can ask the time ticker about the width.
    muTicker_ = QSharedPointer<MuLabelTicker>(new MuLabelTicker(upper_->axis(QCPAxis::atTop)));
    upper_->axis(QCPAxis::atTop)->setTicker(muTicker_);
    upper_->axis(QCPAxis::atTop)->setTickLabelColor(QColor(0, 110, 0));
    // The upper rect's bottom axis stays a bare frame, but its grid is switched back on so that
    // the vertical time lines cross the ozone area too.
    HideRectAxes(upper_, {QCPAxis::atRight, QCPAxis::atBottom});
    upper_->axis(QCPAxis::atBottom)->grid()->setVisible(true);

    // Lower: the second quantity on the right, time at the bottom; the left and top sides frame.
    lower_->axis(QCPAxis::atRight)->setVisible(true);
    lower_->axis(QCPAxis::atRight)->grid()->setVisible(true);
    HideRectAxes(lower_, {QCPAxis::atLeft, QCPAxis::atTop});
    lower_->axis(QCPAxis::atBottom)->grid()->setVisible(true);
    timeTicker_ = QSharedPointer<DateTimeTicker>(new DateTimeTicker(lower_->axis(QCPAxis::atBottom)));
    lower_->axis(QCPAxis::atBottom)->setTicker(timeTicker_);
    lower_->axis(QCPAxis::atBottom)->setLabel("UTC");
    // Both time axes share one ticker instance, so the two rects get the same ticks.
    upper_->axis(QCPAxis::atBottom)->setTicker(timeTicker_);

    // One time range for both rects and the mu labels, whichever rect is dragged or zoomed.
    QCPAxis* upperTime = upper_->axis(QCPAxis::atBottom);
    QCPAxis* lowerTime = lower_->axis(QCPAxis::atBottom);
    // The ranges are mirrored both ways. The mu axis and TimeRangeChanged listen only to the lower
    // time axis; a drag in the upper rect reaches them through the mirror into the lower axis.
    connect(lowerTime, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), upperTime,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(upperTime, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), lowerTime,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(lowerTime, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), MuAxis(),
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(lowerTime, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &GraphChart::TimeRangeChanged);

    // A region drawn with Shift zooms into it; a double click goes back. The rubber band has a
    // paint buffer of its own only while it is drawn: the chart's data is not drawn again at each
    // move of the mouse, and the rest of the time the chart holds one buffer.
    layer("overlay")->setMode(QCPLayer::lmLogical);
    HoldPaintBuffersOnlyWhileShown(*this);
    connect(selectionRect(), &QCPSelectionRect::accepted, this, [this](const QRect& rect, QMouseEvent*) {
        layer("overlay")->setMode(QCPLayer::lmLogical);
        RegionChosen(rect);
    });
    connect(selectionRect(), &QCPSelectionRect::canceled, this, [this](const QRect&, QInputEvent*) {
        layer("overlay")->setMode(QCPLayer::lmLogical);
        // After a cancel, the replot removes the rubber band from the picture.
        replot(rpQueuedReplot);
    });
    connect(this, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) emit ResetViewRequested();
    });

    // Legend beside the chart, footer below it.
    // The legend stands at the top of its column, as tall as its entries.
    upper_->insetLayout()->take(legend);
    auto* legendColumn = new QCPLayoutGrid;
    plotLayout()->addElement(0, 1, legendColumn);
    // The tiny stretch gives the legend column only the width it needs, which is at most the
    // legend's 240-pixel maximum.
    plotLayout()->setColumnStretchFactor(1, kCollapsed);
    legendColumn->setMargins(QMargins(0, 12, 6, 12));
    legendColumn->addElement(0, 0, legend);
    legendColumn->addElement(1, 0, new QCPLayoutElement(this));
    // The empty element below the legend takes the rest of the height, which keeps the legend at
    // the top.
    legendColumn->setRowStretchFactors({kCollapsed, 1});
    legend->setLayer("legend");
    legend->setVisible(true);
    legend->setMaximumSize(240, QWIDGETSIZE_MAX);
    QFont legendFont = font();
    // The legend font is one point smaller than the chart's font, but never under 7 points.
    legendFont.setPointSizeF(std::max(7.0, legendFont.pointSizeF() - 1));
    legend->setFont(legendFont);
    legend->setRowSpacing(0);
    legend->setIconSize(28, 12);
    // The placeholder stays until Sync sets the model's footer.
    footer_ = new QCPTextElement(this, "----");
    plotLayout()->addElement(1, 0, footer_);

    // All the height goes to the upper rect until ArrangeAxes sets the model's split.
    rects_->setRowStretchFactors({1.0, kCollapsed});

    // Point labels above the series, thinned over the whole chart.
    addLayer("labels", layer("main"), QCustomPlot::limAbove);
    // The layer reads shownMembers_ through the lambda at each draw, so it always sees the set
    // left by the latest Sync.
    labels_ = new PointLabelLayer(this, [this]() -> const std::vector<GraphPlottable*>& { return shownMembers_; });
    labels_->setLayer("labels");
}

QCPAxis* GraphChart::OzoneAxis() const { return upper_->axis(QCPAxis::atLeft); }
QCPAxis* GraphChart::SecondAxis() const { return lower_->axis(QCPAxis::atRight); }
QCPAxis* GraphChart::TimeAxis() const { return lower_->axis(QCPAxis::atBottom); }
QCPAxis* GraphChart::MuAxis() const { return upper_->axis(QCPAxis::atTop); }

// removePlottable removes and deletes each plottable, and then every map and list is emptied, so
// no plottable keyed by an address from an old model generation is reused.
void GraphChart::Forget() {
    for (auto& [member, plottable] : members_) removePlottable(plottable);
    for (auto& [series, entry] : series_) removePlottable(entry.first);
    members_.clear();
    series_.clear();
    sources_.clear();
    shownMembers_.clear();
    shownSeries_.clear();
    shownBefore_.clear();
    legend->clearItems();
}

GraphPlottable* GraphChart::MemberPlottable(const Graph& graph, const LinesWithPoints& member) {
    // Plottables are cached by the member's address, and the reference into the map lets a new
    // plottable be stored in place. The rect and axis are chosen only at creation; a later change
    // of member.Axis takes effect only after Forget.
    GraphPlottable*& plottable = members_[&member];
    if (plottable == nullptr) {
        const bool second = member.Axis == VerticalAxis::Right;
        QCPAxisRect* rect = second ? lower_ : upper_;
        plottable = new GraphPlottable(rect->axis(QCPAxis::atBottom),
                                       rect->axis(second ? QCPAxis::atRight : QCPAxis::atLeft), graph, member,
                                       model_->Choices);
        sources_.insert(plottable, Source{&graph, &member, nullptr});
    }
    return plottable;
}

SeriesPlottable* GraphChart::SeriesPlottableFor(const ChartSeries& series, bool secondQuantity) {
    auto& entry = series_[&series];
    // entry.first is the plottable and entry.second the series revision last copied into it;
    // points are copied again only when the revision changes.
    if (entry.first == nullptr) {
        QCPAxisRect* rect = secondQuantity ? lower_ : upper_;
        entry.first = new SeriesPlottable(rect->axis(QCPAxis::atBottom),
                                          rect->axis(secondQuantity ? QCPAxis::atRight : QCPAxis::atLeft));
        entry.second = 0;
        sources_.insert(entry.first, Source{nullptr, nullptr, &series});
    }
    if (entry.second != series.Revision()) {
        entry.first->SetPoints(PointsOf(series));
        entry.second = series.Revision();
    }
    return entry.first;
}

void GraphChart::ShowMember(const Graph& graph, const LinesWithPoints& member) {
    // Series whose x values are not times (the mercury tests against temperature) have no place here.
    if (member.Active && member.DateTimeX && !member.Empty()) {
        GraphPlottable* plottable = MemberPlottable(graph, member);
        plottable->setName(QString::fromStdString(member.Title));
        shownMembers_.push_back(plottable);
    }
    if (member.Average.Active && !member.Average.Empty()) ShowSeries(member.Average, false);
}

void GraphChart::ShowSeries(const ChartSeries& series, bool bubbles) {
    if (!series.Active || series.Empty()) return;
    SeriesPlottable* plottable = SeriesPlottableFor(series, series.Axis == VerticalAxis::Right);
    plottable->setName(QString::fromStdString(series.Title));
    plottable->SetBubbles(bubbles);
    // The line takes the first point's colour; front() is valid because empty series returned
    // above.
    plottable->SetLinePen(PenOf(series, series.Points().front().Colour));
    plottable->SetMarker(series.MarkersVisible ? ShapeOf(series.Marker) : QCPScatterStyle::ssNone,
                         2 * series.MarkerSize + 1);
    plottable->SetMarkerColour(ColourOf(series.Colour));
    plottable->SetLabelsVisible(series.MarksVisible);
    shownSeries_.push_back(plottable);
}

void GraphChart::Sync(const GraphPageModel& model, bool queueReplot) {
    // syncing_ stays set until the end, so the range changes made in ArrangeAxes do not emit
    // TimeViewChanged as if the user had moved the view.
    syncing_ = true;
    model_ = &model;
    // A new model generation drops every plottable; otherwise plottables are reused and only their
    // visibility and style change.
    if (model.Generation() != generation_) {
        Forget();
        generation_ = model.Generation();
    }
    shownBefore_.clear();
    shownBefore_.insert(shownBefore_.end(), shownMembers_.begin(), shownMembers_.end());
    shownBefore_.insert(shownBefore_.end(), shownSeries_.begin(), shownSeries_.end());
    shownMembers_.clear();
    shownSeries_.clear();
    model.ForEachMember([this](const Graph& graph, const LinesWithPoints& member) { ShowMember(graph, member); });
    // Series3, Series1 and Series9 are shown in this order, and only Series9 is drawn as bubbles;
    // the legend follows the same order.
    ShowSeries(model.Series3, false);
    ShowSeries(model.Series1, false);
    ShowSeries(model.Series9, true);

    std::set<QCPAbstractPlottable*> now(shownMembers_.begin(), shownMembers_.end());
    now.insert(shownSeries_.begin(), shownSeries_.end());
    // Plottables no longer shown are hidden rather than removed, so they can be reused by a later
    // Sync.
    for (QCPAbstractPlottable* plottable : shownBefore_)
        if (!now.count(plottable)) plottable->setVisible(false);
    // Many markers are drawn faster without antialiasing, and at that density look the same.
    int points = 0;
    // Only member points are counted. With three members of 1500 points each (4500), every
    // plottable, including the series, is drawn without antialiasing.
    for (GraphPlottable* plottable : shownMembers_) points += plottable->Member().Count();
    for (QCPAbstractPlottable* plottable : now) {
        plottable->setVisible(true);
        plottable->setAntialiasedScatters(points < kSmoothPointLimit);
        plottable->setAntialiased(points < kSmoothPointLimit);
    }

    // The mu axis gets labels only while Series2 is active.
    muTicker_->SetLabels(model.Series2.Active ? &model.Series2 : nullptr);
    ArrangeAxes(model);
    ArrangeLegend();
    footer_->setText(QString::fromStdString(model.Footer));
    if (queueReplot) replot(rpQueuedReplot);
    syncing_ = false;
}

// The note is broken into lines that fit the area it is shown in.
void GraphChart::ShowNote(const QString& note) {
    // An empty note hides the box, and a replot is queued only if the box was showing.
    if (note.isEmpty()) {
        if (note_ != nullptr && note_->visible()) {
            note_->setVisible(false);
            replot(rpQueuedReplot);
        }
        return;
    }
    // The box is made once, on first use, centred in the lower rect and allowed to extend past it.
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
    // The text width is 90% of the lower rect minus 16 pixels of horizontal padding, but at least
    // 200: a 600-pixel rect gives 524.
    const int width = std::max(200, static_cast<int>(lower_->width() * 0.9) - 16);
    QStringList lines;
    QString line;
    // Words are packed greedily, so a word wider than the limit stands alone on its own line.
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
    const bool numbers = model.HasData();  // an empty chart shows its axes without numbers

    // The height split: ozone above, the second quantity below.
    double ozoneShare = left.Visible ? left.EndPercent / 100 : 0;
    ozoneShare = std::clamp(ozoneShare, kCollapsed, 1 - kCollapsed);
    rects_->setRowStretchFactors({ozoneShare, 1 - ozoneShare});
    // The second quantity counts as shown unless the share is at the upper clamp; an EndPercent of
    // 100 gives 0.9999, which is above 0.9998.
    const bool secondShown = ozoneShare < 1 - 2 * kCollapsed;

    QCPAxis* ozone = OzoneAxis();
    ozone->setVisible(left.Visible);
    ozone->setTickLabels(numbers);
    ozone->setLabel(QString::fromStdString(left.Title));
    // Each axis has its own widening for a degenerate range: 15 DU for ozone, 1 for the second
    // quantity and 0.5 day for time.
    ozone->setRange(Drawable(left.Range.Min, left.Range.Max, 15));

    QCPAxis* second = SecondAxis();
    second->setTickLabels(secondShown && numbers);
    second->setTicks(secondShown);
    second->grid()->setVisible(secondShown && right.GridVisible);
    // The second axis title wraps when it is longer than 80% of the lower rect's share of the
    // widget's height: a height of 500 with a share of 0.7 gives 120 pixels.
    const int secondHeight = int(height() * (1 - ozoneShare) * 0.8);
    second->setLabel(secondShown ? Fitted(QString::fromStdString(right.Title), second->labelFont(), secondHeight)
                                 : QString());
    second->setRange(Drawable(right.Range.Min, right.Range.Max, 1));

    TimeAxis()->setTickLabels(numbers);
    TimeAxis()->setLabel(QString::fromStdString(bottom.Title));
    const QCPRange time = Drawable(bottom.Range.Min, bottom.Range.Max, 0.5);
    TimeAxis()->setRange(time);
    // All three time axes are set directly; the mirroring connections fire too, but
    // TimeRangeChanged stays quiet while syncing_ is set.
    upper_->axis(QCPAxis::atBottom)->setRange(time);
    MuAxis()->setRange(time);
    MuAxis()->setLabel(QString::fromStdString(model.TopAxis.Title));
    MuAxis()->setTickLabels(model.Series2.Active);
    MuAxis()->setTicks(model.Series2.Active);
}

void GraphChart::ArrangeLegend() {
    // The legend is rebuilt with each name only once, where the first plottable with a name wins
    // and members come before series, and with at most 40 entries; it is hidden when it has none.
    legend->clearItems();
    QSet<QString> named;
    auto add = [&](QCPAbstractPlottable* plottable, bool inLegend) {
        if (!inLegend || plottable->name().isEmpty() || named.contains(plottable->name())) return;
        if (legend->itemCount() >= kLegendItemLimit) return;
        named.insert(plottable->name());
        legend->addItem(new QCPPlottableLegendItem(legend, plottable));
    };
    for (GraphPlottable* plottable : shownMembers_) add(plottable, plottable->Member().InLegend);
    // Series plottables were registered in sources_ with their ChartSeries, which carries the
    // legend flag.
    for (SeriesPlottable* plottable : shownSeries_) add(plottable, SourceOf(plottable).Series->InLegend);
    legend->setVisible(legend->itemCount() > 0);
}

void GraphChart::TimeRangeChanged(const QCPRange& range) {
    if (syncing_) return;
    emit TimeViewChanged(range.lower, range.upper);
}

void GraphChart::updateLayout() {
    QCustomPlot::updateLayout();
    // The ticks are made before the layout, so when the axis width then differs from the one the
    // ticks were chosen for, a second layout chooses them again for the new width.
    if (!timeTicker_->TicksFitWidth()) QCustomPlot::updateLayout();
}

void GraphChart::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->pos();
    // A left press with Shift switches on the custom selection rect, so that QCustomPlot draws a
    // rubber band instead of dragging; any other press switches it off, so a plain drag pans the
    // time.
    const bool region = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
    setSelectionRectMode(region ? QCP::srmCustom : QCP::srmNone);
    if (region) layer("overlay")->setMode(QCPLayer::lmBuffered);
    QCustomPlot::mousePressEvent(event);
}

void GraphChart::RegionChosen(const QRect& rect) {
    // The rect is the one where the press began, not where the mouse was released; a band under 3
    // pixels in either direction is ignored.
    QCPAxisRect* area = axisRectAt(pressedAt_);
    if (area == nullptr || rect.width() < 3 || rect.height() < 3) return;
    const bool ozone = area == upper_;
    QCPAxis* value = ozone ? OzoneAxis() : SecondAxis();
    const double t0 = TimeAxis()->pixelToCoord(rect.left());
    const double t1 = TimeAxis()->pixelToCoord(rect.right());
    // Pixel y grows downward, so the band's bottom gives the lower value; min and max order the
    // values in any case.
    const double v0 = value->pixelToCoord(rect.bottom());
    const double v1 = value->pixelToCoord(rect.top());
    emit RegionZoomed(std::min(t0, t1), std::max(t0, t1), ozone, std::min(v0, v1), std::max(v0, v1));
}

void GraphChart::contextMenuEvent(QContextMenuEvent* event) {
    // Axes and series have menus of their own (axis limits, line width).
    QCPLayerable* hit = layerableAt(event->pos(), false);
    // A click on a plottable, an axis or the legend gets no menu here.
    if (qobject_cast<QCPAbstractPlottable*>(hit) || qobject_cast<QCPAxis*>(hit) || qobject_cast<QCPLegend*>(hit) ||
        qobject_cast<QCPAbstractLegendItem*>(hit))
        return;
    QMenu menu(this);
    QAction* reset = menu.addAction("Reset view");
    reset->setObjectName("ResetView");
    // The view is reset only when "Reset view" was chosen; closing the menu in any other way does
    // nothing.
    if (menu.exec(event->globalPos()) == reset) emit ResetViewRequested();
}

}  // namespace quorvane::gui
