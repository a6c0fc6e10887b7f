// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphPageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "bfile/BFileContent.h"
#include "charts/CrossSectionNote.h"
#include "charts/TimeAxis.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "evaluation/QualityControl.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// With LimitSL off, an sl block passes while its MS9Std is below this number; it takes the place
// of opt.R6stdLimit.
constexpr double kNoLampLimit = 9999;
// Both the end of the left (ozone) axis and the start of the right axis, as a percent of the
// chart's height from the top, so ozone takes the upper 70 and the second quantity the lower 30.
constexpr double kOzoneAreaPercent = 70;
// A later file whose absolute latitude or longitude differs from the first file's by more than
// this many degrees turns the footer into the warning.
constexpr double kLocationTolerance = 1;  // degrees
// Shown time spans above this many days label the bottom axis with month, day and hour instead of
// hours alone.
constexpr double kHoursSpan = 1.5;        // days
// Above this many days the labels carry only the date, and the increment becomes one day.
constexpr double kWeekSpan = 7;           // days
// Equal to Footer's initial value; while the footer still holds it, CheckLocation takes the next
// file's place as the page's location.
constexpr const char* kNoFileShown = "----";
constexpr const char* kDifferentLocations = "The files are from different locations (by name)!";

// Case-insensitive equality: the lengths must match, then each byte is compared after
// std::tolower, with the cast to unsigned char keeping bytes above 127 in tolower's range.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// std::atoi reads the leading digits ("012" gives 12) and gives 0 for text without any, so files
// with unreadable instrument text share instrument 0's legend flags and colour.
int InstrumentNumber(const std::string& text) { return std::atoi(text.c_str()); }

// Whether the file has anything of the kind to draw. Every file shown has its ds Graph, which
// stands for the file on the page.
bool HasKind(const BFileContent& file, int kind) {
    // CreateGraphs makes a Graph only for kinds this returns true for, so every non-ds kind needs
    // at least one block or record.
    switch (kind) {
        case kDsGraph: return true;
        case kZsGraph: return file.ZsBlocks.Count() > 0;
        case kSlGraph: return file.SlBlocks.Count() > 0;
        case kHgGraph: return file.HgRecords.Count() > 0;
        case kFzGraph: return file.FzBlocks.Count() > 0;
        case kFmGraph: return file.FmBlocks.Count() > 0;
        default: return false;
    }
}

// Grows range to the union of both: an empty by leaves it as it is, and an empty range takes by
// whole. Example: {2,5} extended by {4,9} gives {2,9}.
void Extend(std::optional<AxisRange>& range, std::optional<AxisRange> by) {
    if (!by) return;
    if (!range) {
        range = by;
        return;
    }
    range->Min = std::min(range->Min, by->Min);
    range->Max = std::max(range->Max, by->Max);
}

// The smallest and largest X (byX) or Y over the series' points; none when the series has no
// point.
std::optional<AxisRange> RangeOf(const ChartSeries& series, bool byX) {
    std::optional<AxisRange> range;
    for (const ChartPoint& point : series.Points()) {
        const double value = byX ? point.X : point.Y;
        Extend(range, AxisRange{value, value});
    }
    return range;
}

}  // namespace

// The database's colour wins only when a database is given, holds the instrument and its colour
// passes IsChosenColour; every other case falls back to the palette.
ChartColour InstrumentColour(int instrument, AllInstruments* database, InstrumentPalette palette) {
    if (database != nullptr && database->Contains(instrument)) {
        const int colour = database->FindInstrument(instrument).Colour;
        if (IsChosenColour(colour)) return colour;
    }
    return PaletteColour(palette, instrument);
}

// Series2 draws marks without a line, as one labelled point per block; the right axis starts at
// the ozone area's end so the second quantity sits below the ozone.
GraphPageModel::GraphPageModel() {
    Series1.Colour = kRed;
    Series1.DateTimeX = true;
    Series2.Colour = kGreen;
    Series2.LineVisible = false;
    Series2.DateTimeX = true;
    Series3.Colour = kBlack;
    Series3.PenWidth = 2;
    Series3.DateTimeX = true;
    Series9.Colour = kYellow;
    Series9.DateTimeX = true;
    Series9.MarksVisible = false;
    LeftAxis.Title = "DU";
    BottomAxis.Title = "UTC hours";
    BottomAxis.LabelPattern = "hh";
    BottomAxis.Increment = kHourIncrement;
    TopAxis.Increment = kHourIncrement;
    TopAxis.Automatic = false;
    RightAxis.Visible = true;
    RightAxis.StartPercent = kOzoneAreaPercent;
}

// Grows graphs_ so fileNumber is a valid index; the new slots hold null pointers until
// CreateGraphs fills them.
GraphPageModel::FileGraphs& GraphPageModel::GraphsOf(int fileNumber) {
    if (static_cast<int>(graphs_.size()) <= fileNumber) graphs_.resize(static_cast<std::size_t>(fileNumber) + 1);
    return graphs_[static_cast<std::size_t>(fileNumber)];
}

// Shares the bounds checks of the const overload; the const_cast only undoes the const that
// std::as_const added.
Graph* GraphPageModel::GraphOf(int fileNumber, int kind) {
    return const_cast<Graph*>(std::as_const(*this).GraphOf(fileNumber, kind));
}

// Null for file 0, for numbers and kinds out of range and for kinds the file has no Graph of;
// unlike GraphsOf it never grows graphs_.
const Graph* GraphPageModel::GraphOf(int fileNumber, int kind) const {
    if (fileNumber < 1 || fileNumber >= static_cast<int>(graphs_.size()) || kind < 0 || kind >= kGraphKindCount)
        return nullptr;
    return graphs_[static_cast<std::size_t>(fileNumber)][static_cast<std::size_t>(kind)].get();
}

// The flags form one flat vector with kGraphKindCount slots per instrument: instrument 3, kind k
// is slot 3 * kGraphKindCount + k. Negative instruments and slots past the end read as unset.
bool GraphPageModel::LegendFlag(int instrument, int kind) const {
    const int slot = instrument * kGraphKindCount + kind;
    return instrument >= 0 && slot < static_cast<int>(legendFlags_.size()) && legendFlags_[static_cast<std::size_t>(slot)];
}

// Grows the vector to hold the slot; negative instruments are ignored, so they never get a flag.
void GraphPageModel::SetLegendFlag(int instrument, int kind) {
    if (instrument < 0) return;
    const int slot = instrument * kGraphKindCount + kind;
    if (static_cast<int>(legendFlags_.size()) <= slot) legendFlags_.resize(static_cast<std::size_t>(slot) + 1);
    legendFlags_[static_cast<std::size_t>(slot)] = true;
}

void GraphPageModel::ShowFileResults(const BFileContent& file, const Options& opt, AllInstruments* database) {
    // The comment markers' visibility follows the "si" choice for every call, even the resetting
    // one below.
    Series9.Active = Choices.si;
    const int n = file.FileNumber;
    // File number 0 resets only the legend flags and the count; Graphs already made stay in
    // graphs_.
    if (n == 0) {
        legendFlags_.clear();
        count_ = 0;
        return;
    }
    if (n < 0) return;
    // count_ is the highest file number shown, the bound of every loop over files.
    count_ = std::max(count_, n);
    BottomAxis.Automatic = true;
    BottomAxis.Increment = kHourIncrement;

    const int instrument = InstrumentNumber(file.InstrumentText);
    // The same file number shown again: its Graphs lose their points but stay, and the cached
    // ranges are dropped because they still cover the removed points.
    if (GraphOf(n, kDsGraph) != nullptr) {
        for (auto& graph : GraphsOf(n))
            if (graph) graph->Clear();
        ForgetRanges();  // the file's old points are gone
    }
    // Only kinds without a Graph get one, so a file shown again reuses its objects.
    CreateGraphs(file);
    const ChartColour fileColour = InstrumentColour(instrument, database, Look.Palette);
    for (int kind = 0; kind < kGraphKindCount; ++kind) {
        Graph* graph = GraphOf(n, kind);
        if (graph == nullptr) continue;
        graph->SetColour(fileColour);
        graph->InstrumentText = file.InstrumentText;
        // The first Graph of each kind of an instrument stands for it in the legend.
        if (!LegendFlag(instrument, kind)) graph->SetShowInLegend(true);
        // Everything is hidden first; ApplyChoices then shows only what the boxes ask for.
        graph->Show(Graph::kNone, Choices);
    }
    // The files shown before keep what the boxes gave them: only this one takes the choices.
    ApplyChoices(n);

    // Without a header in force, dR6 and dR5 keep their earlier values.
    const DH* header = file.HeaderInForce();
    lampTitle_ = file.InstrumentText + " sl";
    // Never null: HasKind is true for ds, so CreateGraphs made it for every file shown.
    Graph& ds = *GraphOf(n, kDsGraph);
    if (header != nullptr) {
        ds.dR6 = header->SlCorrectionO3;
        ds.dR5 = header->SlCorrectionSO2;
    }
    for (int kind = 0; kind < kGraphKindCount; ++kind)
        if (Graph* graph = GraphOf(n, kind)) graph->SetTitles(file.InstrumentText + " " + GraphKindText(kind), opt.ApplySL);

    // Taken from ds after SetColour above, so blocks, mercury tests and comment markers share the
    // instrument's colour.
    const ChartColour colour = ds.Colour();
    AddBlocks(file, opt, colour);
    RightAxis.Automatic = true;
    AddMercuryTests(file, opt, colour);
    // Averages are filled only once every point of the file is in, then spare room is released
    // because no more points come.
    for (auto& graph : GraphsOf(n)) {
        if (!graph) continue;
        FillAverages(*graph);
        graph->ReleaseSpareRoom();
    }
    // Runs before ArrangeGraphAxes so the axes already cover this file's points when the cache is
    // kept between files.
    AddRangesOf(n);

    // Cleared here and rebuilt by ArrangeGraphAxes with the new longitude.
    Series1.Active = false;
    if (header != nullptr) longitude_ = header->Longitude;
    ArrangeGraphAxes();
    // Must follow ArrangeGraphAxes: the markers sit at the left axis's new minimum and their size
    // is a percent of its new height.
    AddComments(file, colour);
    CheckLocation(file);
    // Set last, so only later files of this instrument are kept out of the legend.
    for (int kind = 0; kind < kGraphKindCount; ++kind)
        if (GraphOf(n, kind) != nullptr) SetLegendFlag(instrument, kind);
}

// Each new Graph draws against the right axis with date-time X and the page's current look; kinds
// the file lacks stay null.
void GraphPageModel::CreateGraphs(const BFileContent& file) {
    FileGraphs& graphs = GraphsOf(file.FileNumber);
    for (int kind = 0; kind < kGraphKindCount; ++kind) {
        if (graphs[static_cast<std::size_t>(kind)] || !HasKind(file, kind)) continue;
        auto graph = std::make_unique<Graph>(kind);
        graph->SetDateTimeX(true);
        graph->SetLook(Look);
        graph->SetVerticalAxis(VerticalAxis::Right);
        graphs[static_cast<std::size_t>(kind)] = std::move(graph);
    }
}

void GraphPageModel::ReleaseSpareRoom() {
    // Called after a run, when these series stop growing.
    for (ChartSeries* series : {&Series1, &Series2, &Series3, &Series9}) series->ReleaseSpareRoom();
}

// Colours come back from each Graph's stored InstrumentText, so no file is needed; averages are
// refilled to take the new colour, and the cached ranges are dropped.
void GraphPageModel::SetLook(const GraphLook& look, AllInstruments* database) {
    Look = look;
    ForgetRanges();
    for (int n = 1; n <= count_; ++n)
        for (int kind = 0; kind < kGraphKindCount; ++kind)
            if (Graph* graph = GraphOf(n, kind)) {
                graph->SetLook(look);
                graph->SetColour(InstrumentColour(InstrumentNumber(graph->InstrumentText), database, look.Palette));
                FillAverages(*graph);
            }
}

// Blocks are indexed from 1 to Count(). ds blocks are all drawn; fz, fm and zs blocks must pass
// PassesQualityControl against their own OzoneStd.
void GraphPageModel::AddBlocks(const BFileContent& file, const Options& opt, ChartColour colour) {
    const int n = file.FileNumber;
    const GraphBlockContext context{opt, Choices, Series2, lampTitle_};
    auto addPassing = [&](const BFileContent::BlockList& blocks, int kind) {
        // Empty lists return before GraphOf is called, so the Graph dereferenced below exists
        // whenever a block is added.
        if (blocks.Count() == 0) return;
        for (int i = 1; i <= blocks.Count(); ++i)
            if (PassesQualityControl(blocks[i], opt, blocks[i].Computed.OzoneStd))
                GraphOf(n, kind)->AddBlock(blocks[i], "x", colour, context);
    };
    for (int i = 1; i <= file.DsBlocks.Count(); ++i) GraphOf(n, kDsGraph)->AddBlock(file.DsBlocks[i], "x", colour, context);
    // fz blocks are judged by their own quality control, like the zs and fm blocks.
    addPassing(file.FzBlocks, kFzGraph);
    addPassing(file.FmBlocks, kFmGraph);
    addPassing(file.ZsBlocks, kZsGraph);

    // Without sl blocks there is no sl Graph, so the return also guards the dereference.
    if (file.SlBlocks.Count() == 0) return;
    Graph& sl = *GraphOf(n, kSlGraph);
    // The comparison below is strict: with LimitSL on and an R6stdLimit of 5, a block whose MS9Std
    // is exactly 5 is left out.
    const double limit = opt.LimitSL ? opt.R6stdLimit : kNoLampLimit;
    for (int i = 1; i <= file.SlBlocks.Count(); ++i)
        if (file.SlBlocks[i].Read.MS9Std < limit) sl.AddBlock(file.SlBlocks[i], "x", colour, context);
    AddLampReferenceLines(file, colour);
}

// The calibration's lamp ratios across the day's tests: CalR5 with R5 ("Old/R5"), CalR6 with R6.
void GraphPageModel::AddLampReferenceLines(const BFileContent& file, ChartColour colour) {
    // Nothing is drawn without sl blocks, a header in force or constants on it.
    const DH* header = file.HeaderInForce();
    if (file.SlBlocks.Count() == 0 || header == nullptr || header->ConstantsInForce == nullptr) return;
    Graph& sl = *GraphOf(file.FileNumber, kSlGraph);
    const InstrumentConstants& constants = *header->ConstantsInForce;
    const double first = file.SlBlocks[1].Read.Time;
    const double last = file.SlBlocks[file.SlBlocks.Count()].Read.Time;
    // Each line is two points at the same height, from the first sl block's time to the last's;
    // FillAverages skips these members so the lines stay.
    for (double t : {first, last}) {
        sl.OldSo2.Average.Add(t, constants.CalR5, "", colour);
        sl.NewSo2.Average.Add(t, constants.CalR6, "", colour);
    }
    sl.OldSo2.Average.Title = lampTitle_ + " R5 cal.";
    sl.NewSo2.Average.Title = lampTitle_ + " R6 cal.";
}

// OldSo2 gets each test against time, NewSo2 the same test against its temperature (Value[5]), or
// the UV scan times instead when opt.UVFiles is on.
void GraphPageModel::AddMercuryTests(const BFileContent& file, const Options& opt, ChartColour colour) {
    (void)colour;  // the tests are drawn in the line's colour, red when off their step
    if (file.HgRecords.Count() == 0) return;
    Graph& hg = *GraphOf(file.FileNumber, kHgGraph);
    hg.OldSo2.MarksVisible = true;
    hg.NewSo2.MarksVisible = !opt.UVFiles;
    for (LinesWithPoints* member : {&hg.OldSo2, &hg.NewSo2}) member->Labels = PointLabels::MercuryTest;
    hg.NewSo2.SetDateTimeX(false);
    const int step = file.FileConstants.CalStep;
    double offset = 0;
    for (int i = 1; i <= file.HgRecords.Count(); ++i) {
        const HG& record = file.HgRecords[i];
        // Value[3] compared with the record's own CalibrationStep; the offset below sums these for
        // records that are not IsHn.
        const double deviation = record.Value[3] - record.CalibrationStep;
        PlotPoint test;
        test.X = record.Time;
        // The offset holds only earlier records' deviations: with deviations 2 and then -1, the
        // first three tests are raised by 0, 2 and 1.
        test.Y = record.Value[2] + offset;
        // Red when Value[3] is more than one away from the file's CalStep, so a difference of
        // exactly 1 keeps the line colour.
        test.Colour = std::abs(step - record.Value[3]) > 1 ? kRed : kLineColour;
        test.Temperature = static_cast<float>(record.Value[5]);
        test.Deviation = static_cast<float>(deviation);
        hg.OldSo2.AddPoint(test);
        PlotPoint byTemperature = test;
        byTemperature.X = record.Value[5];
        hg.NewSo2.AddPoint(byTemperature);
        if (!record.IsHn) offset += deviation;
    }
    if (!opt.UVFiles) return;
    // The temperature points are dropped and replaced by one blue point per UV scan, at the first
    // record's calibration step.
    hg.NewSo2.Clear();
    hg.NewSo2.Labels = PointLabels::None;
    hg.NewSo2.SetDateTimeX(true);  // the UV scans are placed at their times
    const double uvStep = file.HgRecords.Count() > 0 ? file.HgRecords[1].CalibrationStep : step;
    // UvTimes[0] holds the number of scan times that follow; the loop also stops at the vector's
    // end when that number is larger.
    const int scans = static_cast<int>(file.UvTimes[0]);
    for (int i = 1; i <= scans && i < static_cast<int>(file.UvTimes.size()); ++i)
        hg.NewSo2.AddPoint(file.UvTimes[static_cast<std::size_t>(i)], uvStep, kBlue);
}

// Each member's Average becomes a level line at the mean Y of its counted points, from the
// earliest to the latest X among them. Example: points (0.4, 300) and (0.6, 310) give a line at
// 305 from 0.4 to 0.6.
void GraphPageModel::FillAverages(Graph& graph) {
    // hg Graphs never get averages, nor does any Graph's Extra member.
    if (graph.Kind == kHgGraph) return;
    for (LinesWithPoints* member : graph.Members()) {
        if (member == &graph.Extra) continue;
        if (graph.Kind == kSlGraph && (member == &graph.OldSo2 || member == &graph.NewSo2)) continue;
        member->Average.Clear();
        double sum = 0;
        int count = 0;
        double first = 0;
        double last = 0;
        for (const PlotPoint& point : member->Points()) {
            // Leave-one-out points count only while avg4 is chosen.
            if (point.LeaveOneOut && !Choices.avg4) continue;
            first = count == 0 ? point.X : std::min(first, point.X);
            last = count == 0 ? point.X : std::max(last, point.X);
            sum += point.Y;
            ++count;
        }
        // A member with no counted point keeps its cleared, empty average.
        if (count == 0) continue;
        for (double t : {first, last}) member->Average.Add(t, sum / count, "", member->Colour);
    }
}

void GraphPageModel::AddComments(const BFileContent& file, ChartColour colour) {
    // One percent of the left axis's height sets the marker radius; "re" markers are red and twice
    // as large.
    const double unit = (LeftAxis.Range.Max - LeftAxis.Range.Min) * 0.01;
    for (int i = 1; i <= file.Comments.Count(); ++i) {
        const TComment& comment = file.Comments[i];
        // The codes compare case-insensitively; "si" markers carry the comment's text, others than
        // "si" and "re" are not drawn.
        if (SameText(comment.Code.View(), "si"))
            Series9.Add(ChartPoint{comment.Time, LeftAxis.Range.Min, comment.Text, colour, unit});
        else if (SameText(comment.Code.View(), "re"))
            Series9.Add(ChartPoint{comment.Time, LeftAxis.Range.Min, "re", kRed, 2 * unit});
    }
}

// The first file sets Lat, Lon and the footer; every later file is checked against the first
// file's formatted numbers. A file without a header in force is not checked.
void GraphPageModel::CheckLocation(const BFileContent& file) {
    const DH* header = file.HeaderInForce();
    if (header == nullptr) return;
    const double latitude = std::abs(header->Latitude);
    const double longitude = std::abs(header->Longitude);
    if (Footer == kNoFileShown) {
        const char* ns = header->Latitude > 0 ? "N" : "S";
        // A positive longitude is shown as west.
        const char* ew = header->Longitude > 0 ? "W" : "E";
        Lat = FormatFloat("###.##", latitude);
        Lon = FormatFloat("###.##", longitude);
        Footer = header->Location.Str() + " (" + Lat + ns + "," + Lon + ew + ")";
        return;
    }
    // Example: a first file at 45.5 and a later one at 46.7 differ by 1.2, above the tolerance.
    // Once the warning stands it stays until ClearClick, as the footer is no longer the
    // placeholder.
    if (std::abs(latitude - std::atof(Lat.c_str())) > kLocationTolerance ||
        std::abs(longitude - std::atof(Lon.c_str())) > kLocationTolerance)
        Footer = kDifferentLocations;
}

// Only the ds, zs, fz and fm kinds are shown through here; a box that is off or a missing Graph is
// skipped.
void GraphPageModel::ShowKinds(int fileNumber, int showKind, bool ds, bool zs, bool fz, bool fm) {
    const std::pair<int, bool> chosen[] = {{kDsGraph, ds}, {kZsGraph, zs}, {kFzGraph, fz}, {kFmGraph, fm}};
    for (const auto& [kind, on] : chosen)
        if (Graph* graph = GraphOf(fileNumber, kind); on && graph != nullptr) graph->Show(showKind, Choices);
}

// fm blocks never show SO2. AOD and O3T draw only on ds and only when Note is empty, that is when
// the tables they need are there.
void GraphPageModel::ShowSecondQuantity(int fileNumber, bool newValues) {
    const int so2 = newValues ? Graph::kNewSo2 : Graph::kOldSo2;
    switch (Choices.ToPlot) {
        case ToPlotChoice::Nothing: break;
        case ToPlotChoice::SO2: ShowKinds(fileNumber, so2, Choices.Ds, Choices.Zs, Choices.Fz, false); break;
        case ToPlotChoice::AOD:
            if (Note().empty()) GraphOf(fileNumber, kDsGraph)->Show(Graph::kAod, Choices);
            break;
        case ToPlotChoice::O3T:
            if (Note().empty()) GraphOf(fileNumber, kDsGraph)->Show(Graph::kOzoneTemperature, Choices);
            break;
        case ToPlotChoice::SL:
            if (Graph* sl = GraphOf(fileNumber, kSlGraph)) {
                sl->Show(so2, Choices);
                (newValues ? sl->NewSo2 : sl->OldSo2).MarksVisible = Choices.Te;
            }
            break;
        case ToPlotChoice::HG:
            if (Graph* hg = GraphOf(fileNumber, kHgGraph)) hg->Show(so2, Choices);
            break;
    }
}

std::string GraphPageModel::Note() const {
    // Empty when no cross-section store is set.
    return CrossSections ? CrossSectionNote(Choices.ToPlot, *CrossSections) : std::string();
}

// Files without a ds Graph were never shown and are skipped. Series3 is emptied here;
// ArrangeTimeAxis refills it when it is active.
void GraphPageModel::ApplyChoices(int n) {
    if (GraphOf(n, kDsGraph) == nullptr) return;
    for (auto& graph : GraphsOf(n))
        if (graph) graph->Show(Graph::kNone, Choices);
    Series3.Clear();
    LeftAxis.EndPercent = 100;
    for (bool newValues : {false, true}) {
        // Old and New each run the body when checked; the axis settings are page-wide, so the last
        // file and pass applied decide them.
        if (!(newValues ? Choices.New : Choices.Original)) continue;
        if (Choices.Ozone) {
            RightAxis.StartPercent = kOzoneAreaPercent;
            LeftAxis.Visible = true;
            ShowKinds(n, newValues ? Graph::kNewOzone : Graph::kOldOzone, Choices.Ds, Choices.Zs, Choices.Fz, Choices.Fm);
        } else {
            RightAxis.StartPercent = 0;
            RightAxis.GridVisible = true;
            LeftAxis.Visible = false;
        }
    }
    for (bool newValues : {false, true})
        if (newValues ? Choices.New : Choices.Original) ShowSecondQuantity(n, newValues);
}

void GraphPageModel::DataSelectionClick() {
    // What is shown changes, so the cached ranges go; ArrangeGraphAxes rebuilds them through
    // Ranges().
    ForgetRanges();
    for (int n = 1; n <= count_; ++n) ApplyChoices(n);
    ArrangeGraphAxes();
}

void GraphPageModel::ToPlotChange(ToPlotChoice choice) {
    // "Te" is disabled during the redraw and enabled again only for SL.
    if (!Choices.ToPlotEnabled(choice)) choice = ToPlotChoice::Nothing;
    Choices.TeEnabled = false;
    Choices.ToPlot = choice;
    DataSelectionClick();
    if (choice == ToPlotChoice::SL) Choices.TeEnabled = true;
}

bool GraphPageModel::ShowOptions(const Options& opt) {
    Filters.ShowOptions(opt);
    Choices.AodEnabled = opt.CalculateAerosol;
    Choices.O3tEnabled = opt.CalculateTemperature;
    // A still-enabled choice returns false without any redraw.
    if (Choices.ToPlotEnabled(Choices.ToPlot)) return false;
    ToPlotChange(ToPlotChoice::Nothing);
    return true;
}

void GraphPageModel::ShowMuClick() {
    // Only the series and the top title change; the axes are not arranged again.
    Series2.Active = Choices.ShowMu;
    TopAxis.Title = Series2.Active ? "Ozone airmass factor" : "";
}

void GraphPageModel::Avg4Click() {
    // Points left out or kept change both the averages and the ranges, so every Graph's averages
    // are refilled before the axes are arranged.
    ForgetRanges();
    for (int n = 1; n <= count_; ++n)
        for (int kind = 0; kind < kGraphKindCount; ++kind)
            if (Graph* graph = GraphOf(n, kind)) FillAverages(*graph);
    ArrangeGraphAxes();
}

namespace {

// Extends the ranges by one member's shown points and average.
template <typename Ranges>
void ExtendByMember(Ranges& ranges, const LinesWithPoints& member, bool withLeaveOneOut) {
    // The lambda is called at once to bind a reference to the Left or Right range chosen by the
    // member's axis.
    auto& vertical = [&](VerticalAxis axis) -> std::optional<AxisRange>& {
        return axis == VerticalAxis::Left ? ranges.Left : ranges.Right;
    }(member.Axis);
    // Only active members count, and their X only when it is date-time, so the hg tests drawn by
    // temperature do not widen the time axis.
    if (member.Active) {
        Extend(vertical, member.YRange(withLeaveOneOut));
        if (member.DateTimeX) Extend(ranges.Bottom, member.XRange(withLeaveOneOut));
    }
    const ChartSeries& average = member.Average;
    // An average counts on its own Active flag, whether or not its member is active.
    if (average.Active) {
        Extend(average.Axis == VerticalAxis::Left ? ranges.Left : ranges.Right, RangeOf(average, false));
        if (average.DateTimeX) Extend(ranges.Bottom, RangeOf(average, true));
    }
}

}  // namespace

// Built on first use from every member of every Graph and kept in the mutable cache until
// ForgetRanges.
const GraphPageModel::MemberRanges& GraphPageModel::Ranges() const {
    if (!ranges_) {
        ranges_ = MemberRanges{};
        ForEachMember([&](const Graph&, const LinesWithPoints& member) { ExtendByMember(*ranges_, member, Choices.avg4); });
    }
    return *ranges_;
}

void GraphPageModel::AddRangesOf(int fileNumber) const {
    // Without a cache nothing is added: the next Ranges() call covers every file, this one
    // included.
    if (!ranges_) return;
    for (int kind = 0; kind < kGraphKindCount; ++kind)
        if (const Graph* graph = GraphOf(fileNumber, kind))
            for (const LinesWithPoints* member : graph->Members()) ExtendByMember(*ranges_, *member, Choices.avg4);
}

std::optional<AxisRange> GraphPageModel::VerticalDataRange(VerticalAxis axis) const {
    return axis == VerticalAxis::Left ? Ranges().Left : Ranges().Right;
}

std::optional<AxisRange> GraphPageModel::BottomDataRange() const {
    // Comment markers widen the time range while they are active; they are added on each call
    // rather than cached.
    std::optional<AxisRange> range = Ranges().Bottom;
    if (Series9.Active) Extend(range, RangeOf(Series9, true));
    return range;
}

void GraphPageModel::ArrangeTimeAxis() {
    const std::optional<AxisRange> data = BottomDataRange();
    AxisRange shown;
    // The user's time view wins over the data. Without either, the default AxisRange and a span of
    // 0 give hour labels.
    if (timeView_) {
        shown = *timeView_;
    } else if (data) {
        // The margin is 2% of the data's span but at least 1/96 day: data from 0.25 to 0.75 gives
        // 0.01, so 1/96 is used.
        const double margin = std::max((data->Max - data->Min) * kTimeMargin, kSmallestTimeMargin);
        shown = {data->Min - margin, data->Max + margin};
    }
    // The label pattern follows the span without the margin: a span of 2 days shows month, day and
    // hour.
    const double span = timeView_ ? shown.Max - shown.Min : data ? data->Max - data->Min : 0;
    BottomAxis.LabelPattern = span > kWeekSpan ? "dd/mm/yy" : span > kHoursSpan ? "mmm dd/yy, hh'h'" : "hh";
    BottomAxis.Increment = span > kWeekSpan ? 1 : kHourIncrement;
    BottomAxis.Range = shown;
    BottomAxis.Title = TimeAxisTitle(timeView_ ? timeView_ : data);
    TopAxis.Range = shown;
    TopAxis.Increment = BottomAxis.Increment;
    // The separator runs across the whole time shown at the left axis's minimum.
    if (Series3.Active) {
        Series3.Clear();
        Series3.Add(shown.Min, LeftAxis.Range.Min, "", kBlack);
        Series3.Add(shown.Max, LeftAxis.Range.Min, "", kBlack);
    }
}

void GraphPageModel::ArrangeGraphAxes() {
    Series1.Active = false;
    Series1.Clear();
    Series3.Active = false;
    // The mu series' state is kept across the resets below and restored before the time axis.
    const bool muShown = Series2.Active;
    Series9.Active = Choices.si;

    const bool nothing = Choices.ToPlot == ToPlotChoice::Nothing;
    const std::optional<AxisRange> data = BottomDataRange();
    hasData_ = data.has_value();
    AxisRange left = VerticalDataRange(VerticalAxis::Left).value_or(AxisRange{});
    // With nothing chosen the right axis is fixed at -10 to 10.
    AxisRange right = nothing ? AxisRange{-10, 10} : VerticalDataRange(VerticalAxis::Right).value_or(AxisRange{});
    OriginalCaption = "Old";
    NewCaption = "New";

    // The body runs once for each entry that is true, so with ozone shown and nothing chosen the
    // range is rounded twice.
    for (bool round : {Choices.Ozone, nothing}) {
        if (!round) continue;
        left = RoundedOzoneRange(left);
        LeftAxis.Increment = 5;
        LeftAxis.Title = "Ozone, DU";
    }
    if (!nothing) {
        // SecondAxisFor gives the right axis's range, increment and title and the Old and New
        // captions for the chosen quantity.
        const SecondAxisLayout layout = SecondAxisFor(Choices.ToPlot, right, Choices.Original, Choices.New);
        right = layout.Range;
        RightAxis.Increment = layout.Increment;
        RightAxis.Title = layout.Title;
        OriginalCaption = layout.OriginalCaption;
        NewCaption = layout.NewCaption;
    }
    LeftAxis.Range = left;
    LeftAxis.Automatic = false;
    RightAxis.Range = right;
    RightAxis.Automatic = false;

    if (data) {
        // When LocalNoon gives a time, a vertical line from the left axis's minimum to its maximum
        // marks it, shown only with ShowLocalNoon.
        if (const std::optional<DateTime> noon = LocalNoon(data->Min, data->Max, longitude_)) {
            Series1.Add(*noon, left.Min, "x", kGreen);
            Series1.Add(*noon, left.Max, "x", kGreen);
            Series1.Active = Choices.ShowLocalNoon;
        }
    }
    Series2.Active = muShown;

    // The separator is needed only when the ozone area and the second quantity share the chart and
    // there is data; it is set active before ArrangeTimeAxis, which fills only an active
    // separator.
    if (!nothing && Choices.Ozone) {
        LeftAxis.EndPercent = kOzoneAreaPercent;
        Series3.Active = hasData_;
    } else {
        LeftAxis.EndPercent = 100;
    }
    ArrangeTimeAxis();
    PlaceCommentMarkers();
}

void GraphPageModel::SetTimeView(AxisRange range) {
    // Empty or inverted ranges are ignored (a NaN limit fails the test as well); the vertical axes
    // are not touched.
    if (!(range.Max > range.Min)) return;
    timeView_ = range;
    ArrangeTimeAxis();
}

void GraphPageModel::ResetView() {
    // Dropping the view lets ArrangeGraphAxes return to the data's time and the vertical limits
    // from the data.
    timeView_.reset();
    ArrangeGraphAxes();
}

void GraphPageModel::PlaceCommentMarkers() {
    // Markers are moved to the left axis's minimum and sized from its height; red points get twice
    // the radius, as AddComments set for "re".
    const double unit = (LeftAxis.Range.Max - LeftAxis.Range.Min) * 0.01;
    Series9.MoveAll(LeftAxis.Range.Min);
    for (int i = 0; i < Series9.Count(); ++i)
        Series9.SetRadius(i, Series9.Points()[static_cast<std::size_t>(i)].Colour == kRed ? 2 * unit : unit);
}

// Only the comment markers and the separator follow the new range; the time axis and the other
// axis stay.
void GraphPageModel::SetAxisRange(VerticalAxis axis, AxisRange range) {
    ChartAxis& target = axis == VerticalAxis::Left ? LeftAxis : RightAxis;
    target.Range = range;
    target.Automatic = false;
    PlaceCommentMarkers();
    Series3.MoveAll(LeftAxis.Range.Min);
}

void GraphPageModel::ClearClick() {
    for (ChartSeries* series : {&Series1, &Series2, &Series3, &Series9}) {
        series->Active = false;
        series->Clear();
    }
    TopAxis.Title.clear();
    Choices.ShowMu = false;
    // Every Graph is destroyed, so the cached ranges go and the generation changes to tell holders
    // of member pointers that those members are gone.
    graphs_.clear();
    ForgetRanges();
    ++generation_;
    // With the placeholder back, the next file shown sets the page's location again.
    Footer = kNoFileShown;
    timeView_.reset();
    // What showing the placeholder file number 0 does: the legend flags and the count start anew.
    Series9.Active = Choices.si;
    legendFlags_.clear();
    count_ = 0;
    // No axis keeps the limits of what was shown.
    ArrangeGraphAxes();
}

// Shows or hides the Old or New day averages of the quantities shown in each file with a ds Graph;
// the axes are not arranged again here.
void GraphPageModel::AvgClick(bool newValues) {
    ForgetRanges();
    const bool on = newValues ? Choices.NewAvg : Choices.OldAvg;
    for (int n = 1; n <= count_; ++n) {
        if (GraphOf(n, kDsGraph) == nullptr) continue;
        auto show = [&](int kind, LinesWithPoints Graph::*member) {
            Graph* graph = GraphOf(n, kind);
            if (graph == nullptr) return;
            ChartSeries& average = (graph->*member).Average;
            average.Active = on;
            // An average enters the legend only when its Graph has a member shown.
            average.InLegend = graph->AnyActive();
        };
        const std::pair<int, bool> chosen[] = {{kDsGraph, Choices.Ds}, {kZsGraph, Choices.Zs}, {kFzGraph, Choices.Fz}};
        // Ozone averages follow the Ds, Zs and Fz boxes only while ozone is shown; fm has no box
        // here.
        if (Choices.Ozone)
            for (const auto& [kind, box] : chosen)
                if (box) show(kind, newValues ? &Graph::NewOzone : &Graph::OldOzone);
        const auto so2 = newValues ? &Graph::NewSo2 : &Graph::OldSo2;
        switch (Choices.ToPlot) {
            case ToPlotChoice::SO2:
                for (const auto& [kind, box] : chosen)
                    if (box) show(kind, so2);
                break;
            case ToPlotChoice::AOD: show(kDsGraph, &Graph::Aod); break;
            case ToPlotChoice::O3T: show(kDsGraph, &Graph::OzoneTemperature); break;
            // For sl these averages are the calibration lamp lines AddLampReferenceLines drew.
            case ToPlotChoice::SL: show(kSlGraph, so2); break;
            case ToPlotChoice::Nothing:
            case ToPlotChoice::HG: break;
        }
    }
}

// A linear search by address through the Graphs of files 1..count_; the found member and its Graph
// come back changeable, and null means no live Graph holds it.
LinesWithPoints* GraphPageModel::FindMember(const LinesWithPoints& member, Graph** owner) {
    for (int n = 1; n <= count_; ++n)
        for (int kind = 0; kind < kGraphKindCount; ++kind)
            if (Graph* graph = GraphOf(n, kind))
                for (LinesWithPoints* candidate : graph->Members())
                    if (candidate == &member) {
                        if (owner != nullptr) *owner = graph;
                        return candidate;
                    }
    return nullptr;
}

void GraphPageModel::DeletePoint(const LinesWithPoints& member, int index) {
    Graph* graph = nullptr;
    // Averages are refilled only for the owning Graph; the axes are arranged again whether or not
    // the member was found.
    if (LinesWithPoints* found = FindMember(member, &graph)) {
        found->DeletePoint(index);
        FillAverages(*graph);
    }
    ForgetRanges();
    ArrangeGraphAxes();
}

ChartSeries* GraphPageModel::FindSeries(const ChartSeries& series) {
    // The page's fixed series come first, then every member's average; any other series gives
    // null.
    for (ChartSeries* fixed : {&Series1, &Series2, &Series3, &Series9})
        if (fixed == &series) return fixed;
    for (int n = 1; n <= count_; ++n)
        for (int kind = 0; kind < kGraphKindCount; ++kind)
            if (Graph* graph = GraphOf(n, kind))
                for (LinesWithPoints* member : graph->Members())
                    if (&member->Average == &series) return &member->Average;
    return nullptr;
}

void GraphPageModel::SetLineWidth(const LinesWithPoints& member, int width) {
    if (LinesWithPoints* found = FindMember(member)) found->PenWidth = width;
}

void GraphPageModel::SetLineWidth(const ChartSeries& series, int width) {
    if (ChartSeries* found = FindSeries(series)) found->PenWidth = width;
}

void GraphPageModel::DeletePoint(const ChartSeries& series, int index) {
    // No average is refilled here, since the series deleted from is itself a fixed series or an
    // average.
    if (ChartSeries* found = FindSeries(series)) found->Delete(index);
    ForgetRanges();
    ArrangeGraphAxes();
}

}  // namespace quorvane
