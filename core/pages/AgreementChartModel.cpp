// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AgreementChartModel.h"

#include <algorithm>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

std::vector<PagePoint> UnitLine(const std::vector<PagePoint>& points) {
    if (points.empty()) return {};
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(), [](const PagePoint& a, const PagePoint& b) { return a.X < b.X; });
    return {{lowest->X, 1, kBlack, -1}, {highest->X, 1, kBlack, -1}};
}

void AddPair(AgreementSeries& series, double time, double slantOzone, double ratio, int index) {
    series.ByTime.push_back({time, ratio, series.Colour, index});
    series.BySlantOzone.push_back({slantOzone, ratio, series.Colour, index});
}

std::string Percent(double value) { return (value >= 0 ? "+" : "") + FormatFloat("0.00", value) + " %"; }

}  // namespace

AgreementChartModel::AgreementChartModel()
    : series_{{kBefore, kAgreementBeforeColour, MarkerStyle::Circle, {}, {}},
              {kAfter, kAgreementAfterColour, MarkerStyle::Rectangle, {}, {}}} {}

void AgreementChartModel::Clear() {
    for (AgreementSeries& series : series_) {
        series.ByTime.clear();
        series.BySlantOzone.clear();
    }
    unitByTime_.clear();
    unitBySlant_.clear();
    title_.clear();
}

void AgreementChartModel::Show(const TransferAgreement& agreement, const std::string& instrumentText,
                               const std::string& referenceInstrument) {
    Clear();
    int index = 0;
    for (const AgreementPoint& p : agreement.Points()) {
        const double before = p.OzoneBefore / p.ReferenceOzone;
        const double after = p.OzoneAfter / p.ReferenceOzone;
        AddPair(series_[kBeforeSeries], p.Time, p.SlantOzone, before, index);
        AddPair(series_[kAfterSeries], p.Time, p.SlantOzone, after, index);
        ++index;
    }
    unitByTime_ = UnitLine(BeforeByTime());
    unitBySlant_ = UnitLine(BeforeBySlantOzone());
    const AgreementStatistics& s = agreement.Statistics();
    title_.push_back("Brewer #" + instrumentText + " against the reference #" + referenceInstrument + ", " +
                     std::to_string(s.Pairs) + (s.Pairs == 1 ? " pair" : " pairs"));
    if (s.Pairs == 0) return;
    title_.push_back("Difference to the reference: before " + Percent(s.MeanBefore) + " (std " +
                     FormatFloat("0.00", s.StdBefore) + " %), after " + Percent(s.MeanAfter) + " (std " +
                     FormatFloat("0.00", s.StdAfter) + " %)");
}

}  // namespace quorvane
