// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AgreementChartModel.h"

#include <algorithm>
#include <cmath>

#include "common/TextFormat.h"
#include "analyses/StrayLightFit.h"

namespace quorvane {

namespace {

// A horizontal line at the given level from the smallest to the largest X of the points. Empty
// input gives no line. Index -1 marks both ends as belonging to no pair. If every point shares one
// X, the two ends coincide.
std::vector<PagePoint> LevelLine(const std::vector<PagePoint>& points, double level) {
    if (points.empty()) return {};
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(), [](const PagePoint& a, const PagePoint& b) { return a.X < b.X; });
    return {{lowest->X, level, kBlack, -1}, {highest->X, level, kBlack, -1}};
}

std::vector<PagePoint> UnitLine(const std::vector<PagePoint>& points) { return LevelLine(points, 1); }

// Zero and positive values get an explicit '+', so the sign is always shown, while negatives keep
// their own minus from the formatting.
std::string Percent(double value) { return (value >= 0 ? "+" : "") + FormatFloat("0.00", value) + " %"; }

// Marker series are always filled and always in the legend under the given text.
FigureSeries Markers(const char* legend, ChartColour colour, MarkerStyle marker, std::vector<PagePoint> points) {
    return {legend, colour, SeriesKind::Points, marker, true, std::move(points)};
}

// The empty legend keeps reference lines out of the legend. They are black and joined in point
// order.
FigureSeries Line(std::vector<PagePoint> points) {
    return {"", kBlack, SeriesKind::Line, MarkerStyle::Circle, true, std::move(points)};
}

}  // namespace

// Emptying every series makes HasPoints and HasStrayLight false, so Figures returns no charts.
void AgreementChartModel::Clear() {
    beforeByTime_.clear();
    afterByTime_.clear();
    beforeBySlant_.clear();
    afterBySlant_.clear();
    unitByTime_.clear();
    unitBySlant_.clear();
    uncorrectedBySlant_.clear();
    correctedBySlant_.clear();
    zeroBySlant_.clear();
    title_.clear();
    strayLightTitle_.clear();
}

void AgreementChartModel::Show(const TransferAgreement& agreement, const std::string& instrumentText,
                               const std::string& referenceInstrument) {
    // Show only appends, so without this clear a second call would add its pairs to the previous
    // instrument's.
    Clear();
    int index = 0;
    for (const AgreementPoint& p : agreement.Points()) {
        const double before = p.OzoneBefore / p.ReferenceOzone;
        const double after = p.OzoneAfter / p.ReferenceOzone;
        // The same Index, the pair's position in Points(), goes into all four series, so one pair
        // can be matched across the time and slant-ozone charts.
        beforeByTime_.push_back({p.Time, before, kAgreementBeforeColour, index});
        afterByTime_.push_back({p.Time, after, kAgreementAfterColour, index});
        beforeBySlant_.push_back({p.SlantOzone, before, kAgreementBeforeColour, index});
        afterBySlant_.push_back({p.SlantOzone, after, kAgreementAfterColour, index});
        ++index;
    }
    // Only the before series sets the spans, because each pair's after point has the same X as its
    // before point.
    unitByTime_ = UnitLine(beforeByTime_);
    unitBySlant_ = UnitLine(beforeBySlant_);
    // This runs before the title is built, and it leaves the stray-light series empty when the
    // agreement has no stray-light correction.
    ShowStrayLight(agreement, instrumentText);
    const AgreementStatistics& s = agreement.Statistics();
    title_.push_back("Brewer #" + instrumentText + " against the reference #" + referenceInstrument + ", " +
                     std::to_string(s.Pairs) + (s.Pairs == 1 ? " pair" : " pairs"));
    // With no pairs, the title keeps only its first line ("..., 0 pairs") and no statistics are
    // printed.
    if (s.Pairs == 0) return;
    title_.push_back("Difference to the reference: before " + Percent(s.MeanBefore) + " (std " +
                     FormatFloat("0.00", s.StdBefore) + " %), after " + Percent(s.MeanAfter) + " (std " +
                     FormatFloat("0.00", s.StdAfter) + " %)");
}

void AgreementChartModel::ShowStrayLight(const TransferAgreement& agreement, const std::string& instrumentText) {
    // Returning here leaves both stray-light series and their title empty, so Figures omits the
    // third chart.
    if (!agreement.StrayLightCorrected() || agreement.Empty()) return;
    int index = 0;
    for (const AgreementPoint& p : agreement.Points()) {
        uncorrectedBySlant_.push_back({p.SlantOzone, p.DifferenceUncorrected, kStrayLightUncorrectedColour, index});
        correctedBySlant_.push_back({p.SlantOzone, p.DifferenceStrayLightCorrected, kStrayLightCorrectedColour, index});
        ++index;
    }
    // The zero line spans the uncorrected series' slant ozone. The corrected points share those X
    // values.
    zeroBySlant_ = LevelLine(uncorrectedBySlant_, 0);
    const StrayLightModel& model = agreement.StrayLight();
    strayLightTitle_.push_back("Stray light of Brewer #" + instrumentText + ": a = " + FormatFloat("0.##", model.A) +
                               ", b = " + FormatFloat("0.###", model.B));
    const std::vector<StrayLightAgreementPoint> points = agreement.StrayLightPoints();
    const std::string above = "above " + FormatFloat("0", kLargeSlantOzone) + " DU slant ozone";
    // The threshold is inclusive. Without any pair at or above it, the second line reports that
    // instead of two medians.
    const bool anyLarge = std::any_of(points.begin(), points.end(),
                                      [](const StrayLightAgreementPoint& p) { return p.SlantOzone >= kLargeSlantOzone; });
    if (!anyLarge) {
        strayLightTitle_.push_back("No pair " + above);
        return;
    }
    // The median covers the open range from kLargeSlantOzone upward. The last argument picks
    // without (false) or with (true) the stray-light correction, matching the text below.
    const double before = MedianAgreement(points, kLargeSlantOzone, HUGE_VAL, false);
    const double after = MedianAgreement(points, kLargeSlantOzone, HUGE_VAL, true);
    strayLightTitle_.push_back("Median difference with the new constants " + above + ": without the correction " +
                               Percent(before) + ", with it " + Percent(after));
}

std::vector<ChartFigure> AgreementChartModel::Figures() const {
    std::vector<ChartFigure> figures;
    if (!HasPoints()) return figures;
    // Only the time chart sets DateTimeX. In each figure the reference line comes first, so the
    // markers are drawn over it.
    ChartFigure byTime{"AgreementByTime", title_, kTimeAxis, kRatioAxis, true, {}};
    byTime.Series = {Line(unitByTime_), Markers(kBefore, kAgreementBeforeColour, MarkerStyle::Circle, beforeByTime_),
                     Markers(kAfter, kAgreementAfterColour, MarkerStyle::Rectangle, afterByTime_)};
    figures.push_back(std::move(byTime));
    ChartFigure bySlant{"AgreementBySlantOzone", title_, kSlantOzoneAxis, kRatioAxis, false, {}};
    bySlant.Series = {Line(unitBySlant_), Markers(kBefore, kAgreementBeforeColour, MarkerStyle::Circle, beforeBySlant_),
                      Markers(kAfter, kAgreementAfterColour, MarkerStyle::Rectangle, afterBySlant_)};
    figures.push_back(std::move(bySlant));
    if (HasStrayLight()) {
        ChartFigure stray{"StrayLightBySlantOzone", strayLightTitle_, kSlantOzoneAxis, kDifferenceAxis, false, {}};
        stray.Series = {Line(zeroBySlant_),
                        Markers(kUncorrected, kStrayLightUncorrectedColour, MarkerStyle::Circle, uncorrectedBySlant_),
                        Markers(kStrayLightCorrected, kStrayLightCorrectedColour, MarkerStyle::Rectangle,
                                correctedBySlant_)};
        figures.push_back(std::move(stray));
    }
    return figures;
}

}  // namespace quorvane
