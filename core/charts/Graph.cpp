// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/Graph.h"

#include "common/TextFormat.h"
#include "evaluation/QualityControl.h"
#include "bfile/BlockFilter.h"
#include "bfile/ScanMeasurement.h"
#include "options/Options.h"

namespace quorvane {

namespace {

constexpr ChartColour kFilterColours[] = {kWhite, kYellow, kGreen, kBlue, kRed, kBlack};
constexpr double kLowestAerosol = -10.01;
constexpr double kLowestOzoneTemperature = -80;
constexpr double kHighestOzoneTemperature = -10;

bool IsLampKind(std::string_view kind) {
    return kind.size() == 2 && (kind[0] == 's' || kind[0] == 'S') && (kind[1] == 'l' || kind[1] == 'L');
}

}  // namespace

ChartColour NdFilterColour(int filter, ChartColour fallback) {
    if (filter < 0 || filter >= static_cast<int>(std::size(kFilterColours))) return fallback;
    return kFilterColours[filter];
}

std::array<LinesWithPoints*, 7> Graph::Members() {
    return {&OldOzone, &OldSo2, &NewOzone, &NewSo2, &Aod, &Extra, &OzoneTemperature};
}

std::array<const LinesWithPoints*, 7> Graph::Members() const {
    return {&OldOzone, &OldSo2, &NewOzone, &NewSo2, &Aod, &Extra, &OzoneTemperature};
}

int Graph::AddBlock(const ScanMeasurement& block, std::string label, ChartColour colour,
                    const GraphBlockContext& context) {
    const ChartColour pointColour =
        context.Choices.ColorNDF ? NdFilterColour(FilterNumberOf(block), colour) : colour;
    label = FormatFloat("#.0", block.Read.Mu);
    context.MuSeries.Add(block.Read.Time, 0, label, colour);
    if (IsLampKind(block.Kind.View())) return AddLampBlock(block, colour, context);
    return AddObservationBlock(block, label, colour, pointColour, context);
}

int Graph::AddLampBlock(const ScanMeasurement& block, ChartColour colour, const GraphBlockContext& context) {
    OldSo2.Line.MarksVisible = context.Choices.Te;
    NewSo2.Line.MarksVisible = context.Choices.Te;
    // R5, R6 and the lamp temperature of one summary, the block's as evaluated (a copy of the
    // summary line when the records are not recalculated): the two ratios of a point always belong
    // together.
    const BlockSummary& lamp = block.Computed;
    const std::string label = FormatFloat("##", lamp.Temperature);
    OldSo2.AddPoint(block.Read.Time, lamp.MS8, label, colour, colour);
    OldSo2.SetTitle(context.LampTitle + " R5");
    const int index = NewSo2.AddPoint(lamp.Time, lamp.MS9, label, colour, colour);
    NewSo2.SetTitle(context.LampTitle + " R6");
    return index;
}

int Graph::AddObservationBlock(const ScanMeasurement& block, const std::string& label, ChartColour colour,
                               ChartColour pointColour, const GraphBlockContext& context) {
    const Options& opt = context.Opt;
    const BlockSummary& read = block.Read;
    const BlockSummary& computed = block.Computed;
    const bool passes = PassesQualityControl(block, opt, computed.OzoneStd);
    int kept = 0;
    if (passes) {
        OldOzone.AddPoint(read.Time, read.Ozone, label, colour, pointColour);
        kept = NewOzone.AddPoint(computed.Time, computed.Ozone, label, colour, pointColour);
    } else if (context.Choices.avg4 && PassesQualityControl(block, opt, computed.LeaveOneOutOzoneStd)) {
        kept = NewOzone.AddPoint(computed.Time, computed.LeaveOneOutOzone, label, colour, kLime);
    }
    if (!passes) return kept;

    OldSo2.AddPoint(read.Time, read.SO2, label, colour, pointColour);
    if (opt.CalculateAerosol && computed.AerosolOpticalDepth > kLowestAerosol) {
        Aod.AddPoint(read.Time, computed.AerosolOpticalDepth, label, colour, pointColour);
        Extra.AddPoint(read.Time, computed.AerosolOpticalDepthStd, label, kBlack, kBlack);
    }
    if (opt.CalculateTemperature && computed.OzoneTemperature > kLowestOzoneTemperature &&
        computed.OzoneTemperature < kHighestOzoneTemperature) {
        OzoneTemperature.AddPoint(read.Time, computed.OzoneTemperature, label, colour, pointColour);
    }
    return NewSo2.AddPoint(read.Time, computed.SO2, label, colour, pointColour);
}

void Graph::Show(int kind, const GraphPageChoices& choices) {
    if (kind == kNone) {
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
    const bool alone = kind == kOldOzone ? choices.ToPlot == ToPlotChoice::Nothing : !choices.Ozone;
    if (AnyActive() && alone) SetShowInLegend(false);
    shown->SetShowInLegend(true);
}

void Graph::SetShowInLegend(bool on) {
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
    OldSo2.SetTitle(name + " so2 o");
    NewSo2.SetTitle(name + " so2 n" + (withLampCorrection ? " (dR5: " + FormatFloat("###0", dR5) + ")" : ""));
    Aod.SetTitle(name + " aod");
    Extra.SetTitle(name);
    OldOzone.SetTitle(name + " o3  o");
    NewOzone.SetTitle(name + " o3  n" + (withLampCorrection ? " (dR6: " + FormatFloat("###0", dR6) + ")" : ""));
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

void Graph::SetStyles(PenStyle oldPen, PenStyle newPen, MarkerStyle marker) {
    const auto second = static_cast<MarkerStyle>((static_cast<int>(marker) + 1) % 6);
    NewOzone.SetStyles(newPen, marker);
    OldOzone.SetStyles(oldPen, marker);
    NewSo2.SetStyles(newPen, second);
    for (LinesWithPoints* member : {&OldSo2, &Aod, &OzoneTemperature}) member->SetStyles(oldPen, second);
    Extra.SetStyles(PenStyle::Solid, MarkerStyle::Star);
}

void Graph::SetVerticalAxis(VerticalAxis axis) {
    for (LinesWithPoints* member : {&OldSo2, &NewSo2, &Aod, &Extra, &OzoneTemperature}) member->SetVerticalAxis(axis);
    OldOzone.SetVerticalAxis(VerticalAxis::Left);
    NewOzone.SetVerticalAxis(VerticalAxis::Left);
}

}  // namespace quorvane
