// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graph page as data: one Graph per observation kind a processed B-file has (ds always), the page's fixed
// series (local noon, mu labels, the separator line, comment markers), its four axes, the footer
// and the location check. Its operations are the page's commands; the window draws what it holds.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartSeries.h"
#include "charts/ChartStyle.h"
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

class GraphPageModel {
public:
    static constexpr int kMaxInstrumentNumber = 499;
    // Share of the data's time span left free on each side of it, and the least free time (days).
    static constexpr double kTimeMargin = 0.02;
    static constexpr double kSmallestTimeMargin = 1.0 / 96;

    GraphPageModel();

    GraphPageChoices Choices;
    GraphLook Look;

    ChartSeries Series1{SeriesKind::Line};    // the local-noon line
    ChartSeries Series2{SeriesKind::Line};    // one point per block, its label the block's mu
    ChartSeries Series3{SeriesKind::Line};    // the separator between ozone and the second quantity
    ChartSeries Series9{SeriesKind::Bubble};  // comment markers

    ChartAxis LeftAxis;
    ChartAxis RightAxis;
    ChartAxis BottomAxis;  // Range: the time shown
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
    // Line width, marker size and palette for every file shown and the ones to come; database
    // (may be null) gives the instruments' own colours.
    void SetLook(const GraphLook& look, AllInstruments* database);
    void ShowMuClick();
    // "avg4": the leave-one-out means of blocks failing quality control are shown or not; the day
    // averages and the axes follow.
    void Avg4Click();
    void ArrangeGraphAxes();
    // After a run: the page's series that grow with every file (the mu labels above all) hold only
    // their points.
    void ReleaseSpareRoom();
    // The page's part of "Clear graph": every Graph destroyed, the fixed series emptied, the
    // footer reset.
    void ClearClick();
    // The "Avg" boxes beside "Old" (newValues false) and "New": each shown quantity's day average.
    void AvgClick(bool newValues);
    // Deletes point i of a member or of a fixed series, then arranges the axes.
    void DeletePoint(const LinesWithPoints& member, int index);
    void DeletePoint(const ChartSeries& series, int index);
    // The pen width of a member's line or a line series ("Narrow", "Medium", "Wide": 1, 2, 3).
    void SetLineWidth(const LinesWithPoints& member, int width);
    void SetLineWidth(const ChartSeries& series, int width);
    // Fixes a vertical axis to a range (the axis-limits dialog, a zoomed region) and moves the
    // comment markers and the separator to the new ozone minimum.
    void SetAxisRange(VerticalAxis axis, AxisRange range);

    // The time shown, as the user zoomed or panned it; the title, the mu labels and the separator
    // follow. ResetView goes back to the data's time and the vertical axes' automatic limits.
    void SetTimeView(AxisRange range);
    void ResetView();
    bool TimeViewSet() const { return timeView_.has_value(); }

    // Whether anything is drawn; an empty chart shows its axes without numbers.
    bool HasData() const { return hasData_; }

    // File numbers 1..FileCount() may have Graph objects.
    int FileCount() const { return count_; }
    Graph* GraphOf(int fileNumber, int kind);
    const Graph* GraphOf(int fileNumber, int kind) const;
    // Changes whenever Graph objects are destroyed: members seen before may be gone.
    std::uint64_t Generation() const { return generation_; }

    // Calls visit(graph, member) for every member of every Graph.
    template <typename Visit>
    void ForEachMember(Visit&& visit) const {
        for (int n = 1; n <= count_; ++n)
            for (int kind = 0; kind < kGraphKindCount; ++kind)
                if (const Graph* graph = GraphOf(n, kind))
                    for (const LinesWithPoints* member : graph->Members()) visit(*graph, *member);
    }

    // The data range on a vertical axis, or of the bottom axis (date-time series only), over the
    // shown series; none without points.
    std::optional<AxisRange> VerticalDataRange(VerticalAxis axis) const;
    std::optional<AxisRange> BottomDataRange() const;

private:
    using FileGraphs = std::array<std::unique_ptr<Graph>, kGraphKindCount>;
    // The data ranges of the members shown, kept between the files of a run: a file shown adds its
    // own, anything else that changes what is shown forgets them.
    struct MemberRanges {
        std::optional<AxisRange> Left;
        std::optional<AxisRange> Right;
        std::optional<AxisRange> Bottom;
    };
    const MemberRanges& Ranges() const;
    void AddRangesOf(int fileNumber) const;
    void ForgetRanges() { ranges_.reset(); }

    FileGraphs& GraphsOf(int fileNumber);
    // DataSelectionClick for one file.
    void ApplyChoices(int fileNumber);
    void ShowKinds(int fileNumber, int showKind, bool ds, bool zs, bool fz, bool fm);
    void ShowSecondQuantity(int fileNumber, bool newValues);
    // The Graph objects of the kinds the file has that it has none of yet.
    void CreateGraphs(const BFileContent& file);
    void AddBlocks(const BFileContent& file, const Options& opt, ChartColour colour);
    void AddLampReferenceLines(const BFileContent& file, ChartColour colour);
    void AddMercuryTests(const BFileContent& file, const Options& opt, ChartColour colour);
    void AddComments(const BFileContent& file, ChartColour colour);
    // The day averages of a file's quantities over the points shown (the lamp reference lines stay).
    void FillAverages(Graph& graph);
    void CheckLocation(const BFileContent& file);
    void PlaceCommentMarkers();
    // The bottom and top axes, the title and the separator for the time shown.
    void ArrangeTimeAxis();
    // The series of this page at that address, as the page may change it; null when none is.
    ChartSeries* FindSeries(const ChartSeries& series);
    LinesWithPoints* FindMember(const LinesWithPoints& member, Graph** graph = nullptr);
    bool LegendFlag(int instrument, int kind) const;
    void SetLegendFlag(int instrument, int kind);

    std::vector<FileGraphs> graphs_;  // by file number; slot 0 unused
    std::vector<bool> legendFlags_;   // by instrument number and kind
    int count_ = 0;
    std::uint64_t generation_ = 0;
    std::string lampTitle_;
    double longitude_ = 0;
    std::optional<AxisRange> timeView_;
    bool hasData_ = false;
    mutable std::optional<MemberRanges> ranges_;
};

// The colour a file of the instrument is drawn in: the database's when one was chosen, else the
// palette's.
ChartColour InstrumentColour(int instrument, AllInstruments* database,
                             InstrumentPalette palette = InstrumentPalette::ColourBlindSafe);

}  // namespace quorvane
