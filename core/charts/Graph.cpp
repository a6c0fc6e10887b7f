// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/Graph.h"

#include <algorithm>

#include "bfile/BlockFilter.h"
#include "bfile/ScanMeasurement.h"
#include "common/TextFormat.h"
#include "evaluation/QualityControl.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Indexed by the filter number 0..5, so filter 3 is blue.
constexpr ChartColour kFilterColours[] = {kWhite, kYellow, kGreen, kBlue, kRed, kBlack};
// An aerosol optical depth at or below this value is not plotted.
constexpr double kLowestAerosol = -10.01;
// Ozone temperatures are plotted only strictly between these two bounds, which match the widest
// O3T preset of the right axis.
constexpr double kLowestOzoneTemperature = -80;
constexpr double kHighestOzoneTemperature = -10;

// Accepts "sl" in any mix of cases. Every other kind takes the observation path in AddBlock.
bool IsLampKind(std::string_view kind) {
    return kind.size() == 2 && (kind[0] == 's' || kind[0] == 'S') && (kind[1] == 'l' || kind[1] == 'L');
}

// A point of a block: its time and value with the block's air mass, temperature and filter.
PlotPoint BlockPoint(const BlockSummary& summary, double value, double std, ChartColour colour, int filter) {
    PlotPoint point;
    point.X = summary.Time;
    point.Y = value;
    point.Colour = colour;
    point.Std = static_cast<float>(std);
    point.Mu = static_cast<float>(summary.Mu);
    point.Temperature = static_cast<float>(summary.Temperature);
    // Clamping makes any int fit the int8_t field. -1 means the point has no filter colour, and
    // ShownColour tests for Filter >= 0.
    point.Filter = static_cast<std::int8_t>(std::clamp(filter, -1, 127));
    return point;
}

}  // namespace

const char* GraphKindText(int kind) {
    static constexpr const char* kTexts[kGraphKindCount] = {"ds", "zs", "sl", "hg", "fz", "fm"};
    // An unknown kind yields an empty string, never a null pointer.
    return kind >= 0 && kind < kGraphKindCount ? kTexts[kind] : "";
}

ChartColour NdFilterColour(int filter, ChartColour fallback) {
    // Filter -1, or 6 and above, keeps the fallback, so with NDF such points stay in their own
    // colour.
    if (filter < 0 || filter >= static_cast<int>(std::size(kFilterColours))) return fallback;
    return kFilterColours[filter];
}

ChartColour ShownColour(const PlotPoint& point, const LinesWithPoints& member, bool ndf) {
    // kLineColour on a point means it takes its member's colour. Points with their own colour,
    // such as the lime leave-one-out means, keep it.
    const ChartColour own = point.Colour == kLineColour ? member.Colour : point.Colour;
    return ndf && point.Filter >= 0 ? NdFilterColour(point.Filter, own) : own;
}

std::array<LinesWithPoints*, 7> Graph::Members() {
    // Each loop over all members (Clear, SetColour, SetDateTimeX, ReleaseSpareRoom, legends) goes
    // through this list, so a new member must be added here too.
    return {&OldOzone, &OldSo2, &NewOzone, &NewSo2, &Aod, &Extra, &OzoneTemperature};
}

std::array<const LinesWithPoints*, 7> Graph::Members() const {
    return {&OldOzone, &OldSo2, &NewOzone, &NewSo2, &Aod, &Extra, &OzoneTemperature};
}

int Graph::AddBlock(const ScanMeasurement& block, std::string label, ChartColour colour,
                    const GraphBlockContext& context) {
    // The label passed in is replaced by the block's air mass as read, with one decimal. The mu
    // series gets one point per block at the read time with value 0.
    label = FormatFloat("#.0", block.Read.Mu);
    context.MuSeries.Add(block.Read.Time, 0, label, colour);
    // The points take the line's colour (the file's) unless they have one of their own.
    if (IsLampKind(block.Kind.View())) return AddLampBlock(block, context);
    return AddObservationBlock(block, context);
}

int Graph::AddLampBlock(const ScanMeasurement& block, const GraphBlockContext& context) {
    for (LinesWithPoints* ratio : {&OldSo2, &NewSo2}) {
        // Point labels are set on every lamp block, and marks are visible while "Te" is checked.
        ratio->MarksVisible = context.Choices.Te;
        ratio->Labels = PointLabels::LampTemperature;
    }
    // R5, R6 and the lamp temperature of one summary, the block's as evaluated (a copy of the
    // summary line when the records are not recalculated): the two ratios of a point always belong
    // together.
    const BlockSummary& lamp = block.Computed;
    // Both ratios come from the evaluated summary: R5 from MS8 and R6 from MS9. R5 is moved to the
    // time as read, while R6 keeps the evaluated summary's time.
    PlotPoint r5 = BlockPoint(lamp, lamp.MS8, lamp.MS8Std, kLineColour, -1);
    r5.X = block.Read.Time;
    OldSo2.AddPoint(r5);
    // The titles are set again on each lamp block, from the context's lamp title.
    OldSo2.SetTitle(context.LampTitle + " R5");
    const int index = NewSo2.AddPoint(BlockPoint(lamp, lamp.MS9, lamp.MS9Std, kLineColour, -1));
    NewSo2.SetTitle(context.LampTitle + " R6");
    return index;
}

int Graph::AddObservationBlock(const ScanMeasurement& block, const GraphBlockContext& context) {
    const Options& opt = context.Opt;
    const BlockSummary& read = block.Read;
    const BlockSummary& computed = block.Computed;
    const int filter = FilterNumberOf(block);
    // Quality control is judged on the recalculated ozone standard deviation, not the one read
    // from the file.
    const bool passes = PassesQualityControl(block, opt, computed.OzoneStd);
    int kept = 0;
    if (passes) {
        // The old ozone point uses the summary as read and the new one the recalculated summary.
        // Both carry the block's filter for NDF colouring.
        OldOzone.AddPoint(BlockPoint(read, read.Ozone, read.OzoneStd, kLineColour, filter));
        kept = NewOzone.AddPoint(BlockPoint(computed, computed.Ozone, computed.OzoneStd, kLineColour, filter));
    } else if (PassesQualityControl(block, opt, computed.LeaveOneOutOzoneStd)) {
        PlotPoint mean = BlockPoint(computed, computed.LeaveOneOutOzone, computed.LeaveOneOutOzoneStd, kLime, -1);
        mean.LeaveOneOut = true;
        const int index = NewOzone.AddPoint(mean);
        if (context.Choices.avg4) kept = index;
    }
    // A block failing quality control adds nothing to SO2, AOD or ozone temperature. It returns
    // the mean's index or 0.
    if (!passes) return kept;

    OldSo2.AddPoint(BlockPoint(read, read.SO2, read.SO2Std, kLineColour, filter));
    if (opt.CalculateAerosol && computed.AerosolOpticalDepth > kLowestAerosol) {
        // The time, air mass and temperature of an AOD point come from the summary as read, while
        // the value is recalculated. Extra gets the AOD's deviation as a black point without its
        // own deviation.
        Aod.AddPoint(BlockPoint(read, computed.AerosolOpticalDepth, computed.AerosolOpticalDepthStd, kLineColour, filter));
        Extra.AddPoint(BlockPoint(read, computed.AerosolOpticalDepthStd, PlotPoint::kNone, kBlack, -1));
    }
    if (opt.CalculateTemperature && computed.OzoneTemperature > kLowestOzoneTemperature &&
        computed.OzoneTemperature < kHighestOzoneTemperature) {
        OzoneTemperature.AddPoint(
            BlockPoint(read, computed.OzoneTemperature, computed.OzoneTemperatureStd, kLineColour, filter));
    }
    // This overrides kept, so a passing block returns the index of its new SO2 point.
    return NewSo2.AddPoint(BlockPoint(read, computed.SO2, computed.SO2Std, kLineColour, filter));
}

void Graph::Show(int kind, const GraphPageChoices& choices) {
    if (kind == kNone) {
        // kNone switches all seven members off. An unknown kind returns below without changing
        // anything.
        for (LinesWithPoints* member : Members()) member->SetActive(false);
        return;
    }
    LinesWithPoints* shown = nullptr;
    switch (kind) {
        case kOldOzone: shown = &OldOzone; break;
        case kNewOzone: shown = &NewOzone; break;
        case kOldSo2: shown = &OldSo2; break;
        case kNewSo2: shown = &NewSo2; break;
        case kAod: shown = &Aod; break;
        case kOzoneTemperature: shown = &OzoneTemperature; break;
        case kExtra: shown = &Extra; break;
        default: return;
    }
    shown->SetActive(true);
    // Old ozone counts as alone when no second quantity is chosen; any other member counts as
    // alone when the ozone box is off. Because shown is already active, AnyActive holds here, so
    // alone alone decides whether every legend entry is hidden before the shown member's entry is
    // switched on.
    const bool alone = kind == kOldOzone ? choices.ToPlot == ToPlotChoice::Nothing : !choices.Ozone;
    if (AnyActive() && alone) SetShowInLegend(false);
    shown->SetShowInLegend(true);
}

void Graph::SetShowInLegend(bool on) {
    // Switching on restores only old ozone's legend entry; switching off hides all seven.
    if (on) {
        OldOzone.SetShowInLegend(true);
        return;
    }
    for (LinesWithPoints* member : Members()) member->SetShowInLegend(false);
}

bool Graph::AnyActive() const {
    for (const LinesWithPoints* member : Members())
        if (member->IsActive()) return true;
    return false;
}

void Graph::SetTitles(const std::string& name, bool withLampCorrection) {
    // dR5 goes with the new SO2 title and dR6 with the new ozone title. The lamp and mercury kinds
    // name their SO2 members differently and carry no dR5 note.
    const std::string so2Note = withLampCorrection ? " (dR5: " + FormatFloat("###0", dR5) + ")" : "";
    const std::string ozoneNote = withLampCorrection ? " (dR6: " + FormatFloat("###0", dR6) + ")" : "";
    switch (Kind) {
        case kSlGraph:
            // The lamp's two ratios, named as the "Old/R5" and "New/R6" boxes and the axis name them.
            OldSo2.SetTitle(name + " R5");
            NewSo2.SetTitle(name + " R6");
            break;
        case kHgGraph:
            OldSo2.SetTitle(name + " Hg test");
            NewSo2.SetTitle(name + " UV scan");
            break;
        default:
            OldSo2.SetTitle(name + " so2 old");
            NewSo2.SetTitle(name + " so2 new" + so2Note);
            break;
    }
    Aod.SetTitle(name + " aod");
    Extra.SetTitle(name);
    // With the name "185 ds", these titles read "185 ds o3 old" and "185 ds o3 new", followed by
    // the dR6 note when one is asked for.
    OldOzone.SetTitle(name + " o3 old");
    NewOzone.SetTitle(name + " o3 new" + ozoneNote);
    OzoneTemperature.SetTitle(name + " T");
}

void Graph::SetDateTimeX(bool on) {
    for (LinesWithPoints* member : Members()) member->SetDateTimeX(on);
}

void Graph::SetColour(ChartColour colour) {
    for (LinesWithPoints* member : Members()) member->SetColour(colour);
}

void Graph::Clear() {
    for (LinesWithPoints* member : Members()) member->Clear();
}

void Graph::ReleaseSpareRoom() {
    for (LinesWithPoints* member : Members()) member->ReleaseSpareRoom();
}

void Graph::SetLook(const GraphLook& look) {
    // One marker per observation kind, shared by every member.
    const MarkerStyle marker = KindMarker(Kind);
    auto style = [&](LinesWithPoints& member, ValueLook values) {
        member.SetStyles(values.Pen, marker);
        member.MarkersFilled = values.Filled;
        member.PenWidth = look.LineWidth;
        member.MarkerSize = look.MarkerSize;
    };
    // Members as read are drawn dashed and hollow; recalculated members solid and filled.
    for (LinesWithPoints* member : {&OldOzone, &OldSo2}) style(*member, kOldValuesLook);
    for (LinesWithPoints* member : {&NewOzone, &NewSo2, &Aod, &OzoneTemperature}) style(*member, kNewValuesLook);
    // The UV scans of a day are points at the calibration step, not a course.
    if (Kind == kHgGraph) NewSo2.Pen = PenStyle::Clear;
    style(Extra, kNewValuesLook);
    // Set after style, which gives Extra the kind's marker first.
    Extra.Marker = MarkerStyle::Star;
}

void Graph::SetVerticalAxis(VerticalAxis axis) {
    // Only the second quantities follow the chosen axis. Ozone stays on the left.
    for (LinesWithPoints* member : {&OldSo2, &NewSo2, &Aod, &Extra, &OzoneTemperature}) member->SetVerticalAxis(axis);
    OldOzone.SetVerticalAxis(VerticalAxis::Left);
    NewOzone.SetVerticalAxis(VerticalAxis::Left);
}

}  // namespace quorvane
