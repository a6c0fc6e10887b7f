// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graph page as data: one Graph per observation kind per processed B-file, the page's fixed
// series (local noon, mu labels, the separator line, comment markers), its four axes, the footer
// and the location check. Its operations are the page's commands; the window draws what it holds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartSeries.h"
#include "charts/FilterIndicators.h"
#include "charts/Graph.h"
#include "charts/GraphAxes.h"
#include "charts/GraphPageChoices.h"

namespace quorvane {

class AllInstruments;
class BFileContent;
class CrossSectionStore;
class Options;

struct ChartAxis {
    AxisRange Range;
    bool Automatic = true;
    double Increment = 0;
    std::string Title;
    std::string LabelPattern;  // date-time axes: the pattern of the labels
    bool Visible = true;
    bool GridVisible = true;
    double StartPercent = 0;  // of the chart's height, from the top
    double EndPercent = 100;
};

// The observation kinds of a file's Graph objects, in their order.
enum GraphKind { kDsGraph = 0, kZsGraph, kSlGraph, kHgGraph, kFzGraph, kFmGraph };
inline constexpr int kGraphKindCount = 6;

class GraphPageModel {
public:
    static constexpr int kMaxInstrumentNumber = 499;

    GraphPageModel();

    GraphPageChoices Choices;

    ChartSeries Series1{SeriesKind::Line};    // the local-noon line
    ChartSeries Series2{SeriesKind::Line};    // one point per block, its label the block's mu
    ChartSeries Series3{SeriesKind::Line};    // the separator between ozone and the second quantity
    ChartSeries Series9{SeriesKind::Bubble};  // comment markers

    ChartAxis LeftAxis;
    ChartAxis RightAxis;
    ChartAxis BottomAxis;
    ChartAxis TopAxis;

    std::string Footer = "----";
    std::string Lat;  // absolute latitude and longitude of the first file shown
    std::string Lon;
    std::string OriginalCaption = "Old";
    std::string NewCaption = "New";
    FilterIndicators Filters;
    // The run's cross-section tables: AOD and O3T without the tables they need show no values
    // (they would be zeros or none) but a note saying why. None: no note.
    std::shared_ptr<const CrossSectionStore> CrossSections;
    // The note shown in place of the chosen second quantity (CrossSectionNote); empty when none.
    std::string Note() const;

    // Shows a processed file (after evaluation); database may be null. A file number of 0 resets
    // the legend flags and the count of file numbers in use.
    void ShowFileResults(const BFileContent& file, const Options& opt, AllInstruments* database);
    // Before every file is processed again: the legend takes each instrument's first file anew.
    void ForgetShownInstruments() { legendFlags_.clear(); }
    // Applies the check boxes and ToPlot again to every file shown, then arranges the axes.
    void DataSelectionClick();
    // A choice that is not enabled gives "Nothing".
    void ToPlotChange(ToPlotChoice choice);
    // The options as the page shows them: the filter lamps, and "AOD" and "O3T" enabled while
    // CalculateAerosol and CalculateTemperature are on. A chosen quantity that is no longer enabled
    // gives way to "Nothing"; returns true when the choice changed so.
    bool ShowOptions(const Options& opt);
    void ShowMuClick();
    void ArrangeGraphAxes();
    // The page's part of "Clear graph": every Graph destroyed, the fixed series emptied, the
    // footer reset.
    void ClearClick();
    // The "Avg" boxes beside "Old" (newValues false) and "New".
    void AvgClick(bool newValues);
    // Deletes point i of a member (from its line and points) or of a fixed series, then arranges
    // the axes.
    void DeletePoint(const LinesWithPoints& member, int index);
    void DeletePoint(const ChartSeries& series, int index);
    // The pen width of a line series ("Narrow", "Medium", "Wide": 1, 2, 3).
    void SetLineWidth(const ChartSeries& series, int width);
    // Fixes a vertical axis to a range (the axis-limits dialog) and moves the comment markers and
    // the separator to the new ozone minimum.
    void SetAxisRange(VerticalAxis axis, AxisRange range);

    // File numbers 1..FileCount() may have Graph objects.
    int FileCount() const { return count_; }
    Graph* GraphOf(int fileNumber, int kind);
    const Graph* GraphOf(int fileNumber, int kind) const;
    // Changes whenever Graph objects are destroyed: members seen before may be gone.
    std::uint64_t Generation() const { return generation_; }

    // Calls visit(member) for every member of every Graph.
    template <typename Visit>
    void ForEachMember(Visit&& visit) const {
        for (int n = 1; n <= count_; ++n)
            for (int kind = 0; kind < kGraphKindCount; ++kind)
                if (const Graph* graph = GraphOf(n, kind))
                    for (const LinesWithPoints* member : graph->Members()) visit(*member);
    }

    // The data range on a vertical axis, or of the bottom axis (date-time series only), over the
    // shown series; none without points.
    std::optional<AxisRange> VerticalDataRange(VerticalAxis axis) const;
    std::optional<AxisRange> BottomDataRange() const;

private:
    using FileGraphs = std::array<std::unique_ptr<Graph>, kGraphKindCount>;

    FileGraphs& GraphsOf(int fileNumber);
    void ShowKinds(int fileNumber, int showKind, bool ds, bool zs, bool fz, bool fm);
    void ShowSecondQuantity(int fileNumber, bool newValues);
    void CreateGraphs(int fileNumber, int instrument, AllInstruments* database);
    void AddBlocks(const BFileContent& file, const Options& opt, ChartColour colour);
    void AddMercuryTests(const BFileContent& file, const Options& opt, ChartColour colour);
    void AddComments(const BFileContent& file, ChartColour colour);
    void CheckLocation(const BFileContent& file);
    void PlaceCommentMarkers();
    // The bottom axis's pattern, title and increment for a time range, dated by the last file shown.
    void ChooseBottomLabels(AxisRange bottom);
    // The series of this page at that address, as the page may change it; null when none is.
    ChartSeries* FindSeries(const ChartSeries& series);
    bool LegendFlag(int instrument) const;
    void SetLegendFlag(int instrument);

    std::vector<FileGraphs> graphs_;  // by file number; slot 0 unused
    std::vector<bool> legendFlags_;   // by instrument number
    int count_ = 0;
    std::uint64_t generation_ = 0;
    std::string lampTitle_;
    double longitude_ = 0;
    DateTime labelDate_ = 0;
    std::string labelDayText_;  // empty until a file with a day header is shown
};

// The colour a file of the instrument is drawn in: the database's when set (not 0), else the
// default table's.
ChartColour InstrumentColour(int instrument, AllInstruments* database);

}  // namespace quorvane
