// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/TransferAgreement.h"

#include <cmath>

#include "analyses/MeasurementTable.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/StrayLightCorrection.h"

namespace quorvane {

namespace {

double RelativeDifference(double ozone, double reference) { return 100 * (ozone - reference) / reference; }

// MeanAndStd counts its values from 1.
MeanStd MeanAndStdOf(const std::vector<double>& values) {
    std::vector<double> fromOne(values.size() + 1);
    std::copy(values.begin(), values.end(), fromOne.begin() + 1);
    return MeanAndStd(fromOne, static_cast<int>(values.size()));
}

}  // namespace

TransferAgreement::TransferAgreement(std::span<const MeasurementPair> pairs, const MeasurementTable& reference,
                                     const MeasurementTable& instrument, std::span<const double> ozoneAfter) {
    std::vector<double> before;
    std::vector<double> after;
    for (const MeasurementPair& pair : pairs) {
        const auto r = static_cast<std::size_t>(pair.Reference);
        const auto v = static_cast<std::size_t>(pair.Instrument);
        if (r >= reference.DirectSun.size() || v >= instrument.DirectSun.size() || v >= ozoneAfter.size()) continue;
        const double referenceOzone = reference.DirectSun[r].Ozone;
        if (!(referenceOzone > 0) || !std::isfinite(ozoneAfter[v])) continue;
        const DirectSunMeasurement& block = instrument.DirectSun[v];
        AgreementPoint point;
        point.Time = block.Time;
        point.Mu = block.Mu;
        point.ReferenceOzone = referenceOzone;
        point.SlantOzone = block.Mu * referenceOzone;
        point.OzoneBefore = block.Ozone;
        point.OzoneAfter = ozoneAfter[v];
        point.DifferenceBefore = RelativeDifference(point.OzoneBefore, referenceOzone);
        point.DifferenceAfter = RelativeDifference(point.OzoneAfter, referenceOzone);
        point.UncorrectedOzone = block.UncorrectedOzone;
        point.StrayLightCorrectedOzone = block.UncorrectedOzone;
        point.DifferenceUncorrected = RelativeDifference(block.UncorrectedOzone, referenceOzone);
        point.DifferenceStrayLightCorrected = point.DifferenceUncorrected;
        points_.push_back(point);
        absorption_.push_back(block.Constants.A1);
        before.push_back(point.DifferenceBefore);
        after.push_back(point.DifferenceAfter);
    }
    const MeanStd b = MeanAndStdOf(before);
    const MeanStd a = MeanAndStdOf(after);
    statistics_ = {static_cast<int>(points_.size()), b.mean, b.std, a.mean, a.std};
}

void TransferAgreement::CorrectStrayLight(const StrayLightModel& model) {
    if (!model.Present()) return;
    strayLight_ = model;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        AgreementPoint& point = points_[i];
        point.StrayLightCorrectedOzone = StrayLightCorrectedOzone(model, point.UncorrectedOzone, point.Mu, absorption_[i]);
        point.DifferenceStrayLightCorrected = RelativeDifference(point.StrayLightCorrectedOzone, point.ReferenceOzone);
    }
}

std::vector<StrayLightAgreementPoint> TransferAgreement::StrayLightPoints() const {
    std::vector<StrayLightAgreementPoint> result;
    result.reserve(points_.size());
    for (const AgreementPoint& p : points_)
        result.push_back({p.SlantOzone, p.DifferenceUncorrected, p.DifferenceStrayLightCorrected});
    return result;
}

}  // namespace quorvane
