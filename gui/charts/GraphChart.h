// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of the graph page. Ozone is drawn in an upper axis rect (left axis, mu labels on its
// top axis), the second quantity in a lower one (right axis, time on its bottom axis); a margin
// group lines the two up and both share the time range. The height split follows the model: all
// to ozone with "Nothing", 70/30 with a second quantity, all to it when ozone is off. A plottable
// is made for a member when it is first shown and draws from the model; one queued replot follows
// each Sync.
//
// The mouse: the wheel zooms the time axis, dragging pans it, dragging with Shift zooms into the
// region drawn, a double click (or "Reset view" of the right-click menu) goes back to the data's
// limits. The time shown is the model's (TimeViewChanged); a zoomed region fixes the vertical axis
// (RegionZoomed).
#include <QHash>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <qcustomplot.h>

namespace quorvane {
class ChartSeries;
class Graph;
class GraphPageModel;
class LinesWithPoints;
struct AxisRange;
}  // namespace quorvane

namespace quorvane::gui {

class DateTimeTicker;
class GraphPlottable;
class MuLabelTicker;
class PointLabelLayer;
class SeriesPlottable;

class GraphChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit GraphChart(QWidget* parent = nullptr);

    // Takes what the model holds and queues one replot (none when replot is false: the caller
    // replots at once). The model must outlive the chart.
    void Sync(const GraphPageModel& model, bool queueReplot = true);
    // A note in the middle of the second quantity's area, in place of values it has none of (AOD
    // and O3T without cross-section tables); an empty note hides it.
    void ShowNote(const QString& note);
    QString NoteText() const;

    QCPAxis* OzoneAxis() const;
    QCPAxis* SecondAxis() const;
    QCPAxis* TimeAxis() const;
    QCPAxis* MuAxis() const;
    QCPAxisRect* OzoneRect() const { return upper_; }
    QCPAxisRect* SecondRect() const { return lower_; }

    // What a plottable draws: a member of a Graph (with its graph) or a single series.
    struct Source {
        const Graph* Owner = nullptr;
        const LinesWithPoints* Member = nullptr;
        const ChartSeries* Series = nullptr;
    };
    Source SourceOf(const QCPAbstractPlottable* plottable) const { return sources_.value(plottable); }
    // The members' plottables shown now, in drawing order, and the other series' (averages, noon,
    // separator, comments).
    const std::vector<GraphPlottable*>& ShownMembers() const { return shownMembers_; }
    const std::vector<SeriesPlottable*>& ShownSeries() const { return shownSeries_; }
    int PlottablesMade() const { return static_cast<int>(members_.size() + series_.size()); }
    const PointLabelLayer& Labels() const { return *labels_; }

signals:
    // The user zoomed or panned the time axis to this range.
    void TimeViewChanged(double lower, double upper);
    // The user drew a region with Shift on the ozone (ozone true) or second axis rect.
    void RegionZoomed(double timeLower, double timeUpper, bool ozone, double valueLower, double valueUpper);
    // A double click, or "Reset view".
    void ResetViewRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The layout once more when the time axis changed width: its labels are chosen for the width.
    void updateLayout() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    GraphPlottable* MemberPlottable(const Graph& graph, const LinesWithPoints& member);
    SeriesPlottable* SeriesPlottableFor(const ChartSeries& series, bool secondQuantity);
    void ShowMember(const Graph& graph, const LinesWithPoints& member);
    void ShowSeries(const ChartSeries& series, bool bubbles);
    void ArrangeAxes(const GraphPageModel& model);
    void ArrangeLegend();
    void Forget();
    void RegionChosen(const QRect& rect);
    void TimeRangeChanged(const QCPRange& range);

    QCPAxisRect* upper_ = nullptr;
    QCPAxisRect* lower_ = nullptr;
    QCPLayoutGrid* rects_ = nullptr;
    QCPMarginGroup* margins_ = nullptr;
    QCPTextElement* footer_ = nullptr;
    PointLabelLayer* labels_ = nullptr;
    QCPItemText* note_ = nullptr;
    QSharedPointer<DateTimeTicker> timeTicker_;
    QSharedPointer<MuLabelTicker> muTicker_;
    const GraphPageModel* model_ = nullptr;
    std::unordered_map<const LinesWithPoints*, GraphPlottable*> members_;
    std::unordered_map<const ChartSeries*, std::pair<SeriesPlottable*, std::uint64_t>> series_;
    QHash<const QCPAbstractPlottable*, Source> sources_;
    std::vector<GraphPlottable*> shownMembers_;
    std::vector<SeriesPlottable*> shownSeries_;
    std::vector<QCPAbstractPlottable*> shownBefore_;
    std::uint64_t generation_ = 0;
    bool syncing_ = false;  // ranges set from the model are not the user's
    QPoint pressedAt_;
};

}  // namespace quorvane::gui
