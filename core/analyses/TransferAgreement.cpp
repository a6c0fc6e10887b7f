// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/TransferAgreement.h"

#include <cmath>

#include "analyses/MeasurementTable.h"
#include "evaluation/NumericUtils.h"

namespace quorvane {

namespace {

// Gives the difference as a percentage of the reference: ozone 306 against reference 300 gives 100
// * 6 / 300 = 2. The constructor admits only pairs with positive reference ozone, so the division
// never meets zero there.
double RelativeDifference(double ozone, double reference) { return 100 * (ozone - reference) / reference; }

// MeanAndStd counts its values from 1.
MeanStd MeanAndStdOf(const std::vector<double>& values) {
    // Slot 0 stays unused and the values move up by one, so {2, 4} becomes {0, 2, 4} with a count
    // of 2.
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
        // A negative index turns into a very large unsigned value here, so the bounds check below
        // skips it like any other row out of range.
        const auto r = static_cast<std::size_t>(pair.Reference);
        const auto v = static_cast<std::size_t>(pair.Instrument);
        // A pair whose row is missing from either table, or has no entry in ozoneAfter, is dropped
        // without a point.
        if (r >= reference.DirectSun.size() || v >= instrument.DirectSun.size() || v >= ozoneAfter.size()) continue;
        const double referenceOzone = reference.DirectSun[r].Ozone;
        // Written as !(x > 0) so that a NaN reference ozone is rejected along with zero and
        // negative values.
        if (!(referenceOzone > 0) || !std::isfinite(ozoneAfter[v])) continue;
        const DirectSunMeasurement& block = instrument.DirectSun[v];
        AgreementPoint point;
        point.Time = block.Time;
        point.Mu = block.Mu;
        point.ReferenceOzone = referenceOzone;
        // Slant ozone is the air mass times the reference ozone: Mu 2.5 with 300 DU gives 750 DU.
        point.SlantOzone = block.Mu * referenceOzone;
        point.OzoneBefore = block.Ozone;
        point.OzoneAfter = ozoneAfter[v];
        point.DifferenceBefore = RelativeDifference(point.OzoneBefore, referenceOzone);
        point.DifferenceAfter = RelativeDifference(point.OzoneAfter, referenceOzone);
        // Until CorrectStrayLight replaces them, the stray-light fields copy the "after" values,
        // so the figures show the same ozone with and without the correction.
        point.UncorrectedOzone = point.OzoneAfter;
        point.StrayLightCorrectedOzone = point.OzoneAfter;
        point.DifferenceUncorrected = point.DifferenceAfter;
        point.DifferenceStrayLightCorrected = point.DifferenceAfter;
        points_.push_back(point);
        // rows_ runs parallel to points_, so CorrectStrayLight can find each point's row in its
        // own arrays.
        rows_.push_back(v);
        before.push_back(point.DifferenceBefore);
        after.push_back(point.DifferenceAfter);
    }
    // The statistics cover only the pairs that produced a point.
    const MeanStd b = MeanAndStdOf(before);
    const MeanStd a = MeanAndStdOf(after);
    statistics_ = {static_cast<int>(points_.size()), b.mean, b.std, a.mean, a.std};
}

void TransferAgreement::CorrectStrayLight(const StrayLightModel& model, std::span<const double> uncorrected,
                                          std::span<const double> corrected) {
    // Without a model, every point keeps the OzoneAfter copies and strayLight_ stays absent.
    if (!model.Present()) return;
    strayLight_ = model;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        AgreementPoint& point = points_[i];
        const std::size_t row = rows_[i];
        // Both arrays must reach the row and both values must be finite. Otherwise both fields
        // fall back to OzoneAfter, and both differences then equal DifferenceAfter.
        const bool known = row < uncorrected.size() && row < corrected.size() && std::isfinite(uncorrected[row]) &&
                           std::isfinite(corrected[row]);
        point.UncorrectedOzone = known ? uncorrected[row] : point.OzoneAfter;
        point.StrayLightCorrectedOzone = known ? corrected[row] : point.OzoneAfter;
        point.DifferenceUncorrected = RelativeDifference(point.UncorrectedOzone, point.ReferenceOzone);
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
