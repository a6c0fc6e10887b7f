// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of the graph page. Ozone is drawn in an upper axis rect (left axis, mu labels on its
// top axis), the second quantity in a lower one (right axis, time on its bottom axis); a margin
// group lines the two up and both share the time range. The height split follows the model: all
// to ozone with "Nothing", 70/30 with a second quantity, all to it when ozone is off. A plottable
// is made for a series only when the series is first shown, and one queued replot follows each
// Sync.
#include <QHash>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <qcustomplot.h>

namespace quorvane {
class ChartSeries;
class GraphPageModel;
class LinesWithPoints;
}  // namespace quorvane

namespace quorvane::gui {

class DateTimeTicker;
class MuLabelTicker;
class SeriesPlottable;

class GraphChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit GraphChart(QWidget* parent = nullptr);

    // Draws what the model holds and queues one replot.
    void Sync(const GraphPageModel& model);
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

    // What a plottable draws: a member of a Graph (its line and points) or a single series.
    struct Source {
        const LinesWithPoints* Member = nullptr;
        const ChartSeries* Series = nullptr;
    };
    Source SourceOf(const QCPAbstractPlottable* plottable) const { return sources_.value(plottable); }
    // The plottables shown now, in drawing order.
    const std::vector<SeriesPlottable*>& ShownPlottables() const { return shown_; }
    int PlottablesMade() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        SeriesPlottable* Plottable = nullptr;
        std::uint64_t Revision = 0;
    };

    SeriesPlottable* PlottableFor(const void* key, bool secondQuantity, Source source);
    void ShowMember(const LinesWithPoints& member);
    void ShowSeries(const ChartSeries& series, bool bubbles);
    void ArrangeAxes(const GraphPageModel& model);
    void ArrangeLegend();
    void Forget();

    QCPAxisRect* upper_ = nullptr;
    QCPAxisRect* lower_ = nullptr;
    QCPLayoutGrid* rects_ = nullptr;
    QCPMarginGroup* margins_ = nullptr;
    QCPTextElement* footer_ = nullptr;
    QCPItemText* note_ = nullptr;
    QSharedPointer<DateTimeTicker> timeTicker_;
    QSharedPointer<MuLabelTicker> muTicker_;
    std::unordered_map<const void*, Entry> entries_;
    QHash<const QCPAbstractPlottable*, Source> sources_;
    std::vector<SeriesPlottable*> shown_;
    std::vector<SeriesPlottable*> shownBefore_;
    std::uint64_t generation_ = 0;
};

}  // namespace quorvane::gui
