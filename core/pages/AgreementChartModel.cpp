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

std::string Percent(double value) { return (value >= 0 ? "+" : "") + FormatFloat("0.00", value) + " %"; }

}  // namespace

void AgreementChartModel::Clear() {
    beforeByTime_.clear();
    afterByTime_.clear();
    beforeBySlant_.clear();
    afterBySlant_.clear();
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
        beforeByTime_.push_back({p.Time, before, kAgreementBeforeColour, index});
        afterByTime_.push_back({p.Time, after, kAgreementAfterColour, index});
        beforeBySlant_.push_back({p.SlantOzone, before, kAgreementBeforeColour, index});
        afterBySlant_.push_back({p.SlantOzone, after, kAgreementAfterColour, index});
        ++index;
    }
    unitByTime_ = UnitLine(beforeByTime_);
    unitBySlant_ = UnitLine(beforeBySlant_);
    const AgreementStatistics& s = agreement.Statistics();
    title_.push_back("Brewer #" + instrumentText + " against the reference #" + referenceInstrument + ", " +
                     std::to_string(s.Pairs) + (s.Pairs == 1 ? " pair" : " pairs"));
    if (s.Pairs == 0) return;
    title_.push_back("Difference to the reference: before " + Percent(s.MeanBefore) + " (std " +
                     FormatFloat("0.00", s.StdBefore) + " %), after " + Percent(s.MeanAfter) + " (std " +
                     FormatFloat("0.00", s.StdAfter) + " %)");
}

}  // namespace quorvane
