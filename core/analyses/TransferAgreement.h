// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an instrument's total ozone agrees with the reference instrument's over the pairs of a
// calibration transfer: with the constants its blocks were processed with ("before") and with the
// transferred constants ("after"), per pair and over all pairs.
#include <span>
#include <vector>

#include "analyses/MeasurementPairing.h"
#include "common/DateTime.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewConstantsTable.h"

namespace quorvane {

struct MeasurementTable;

// One pair of blocks.
struct AgreementPoint {
    DateTime Time = 0;            // of the instrument's block
    double Mu = 0;                // the instrument's ozone air mass
    double ReferenceOzone = 0;    // DU
    double SlantOzone = 0;        // Mu * ReferenceOzone, DU
    double OzoneBefore = 0;       // the instrument's ozone as processed, DU
    double OzoneAfter = 0;        // the instrument's ozone with the new constants, DU
    double DifferenceBefore = 0;  // 100 * (OzoneBefore - ReferenceOzone) / ReferenceOzone, %
    double DifferenceAfter = 0;   // likewise with OzoneAfter
    // A single whose transfer fitted a stray-light model (CorrectStrayLight): its ozone with the new
    // constants without any stray-light correction and with the fitted one, DU; OzoneAfter until then.
    double UncorrectedOzone = 0;
    double StrayLightCorrectedOzone = 0;
    double DifferenceUncorrected = 0;       // 100 * (UncorrectedOzone - ReferenceOzone) / ReferenceOzone, %
    double DifferenceStrayLightCorrected = 0;  // likewise with StrayLightCorrectedOzone
};

// Over the points: the mean and sample standard deviation of the relative differences (the
// standard deviation is 0 with fewer than two points).
struct AgreementStatistics {
    int Pairs = 0;
    double MeanBefore = 0;
    double StdBefore = 0;
    double MeanAfter = 0;
    double StdAfter = 0;
};

class TransferAgreement {
public:
    TransferAgreement() = default;
    // The pairs index reference.DirectSun and instrument.DirectSun; ozoneAfter holds the
    // instrument's ozone with the new constants for every row of instrument.DirectSun, in the same
    // order. A pair whose reference ozone is not positive, or whose instrument row has no value in
    // ozoneAfter, gives no point.
    TransferAgreement(std::span<const MeasurementPair> pairs, const MeasurementTable& reference,
                      const MeasurementTable& instrument, std::span<const double> ozoneAfter);

    // In the order of the pairs (the order of time).
    const std::vector<AgreementPoint>& Points() const { return points_; }
    const AgreementStatistics& Statistics() const { return statistics_; }
    bool Empty() const { return points_.empty(); }

    // A single whose transfer fitted a stray-light model: the instrument's ozone with the new
    // constants for every row of instrument.DirectSun (as for ozoneAfter), evaluated without any
    // stray-light correction and with the model's. A point whose row has no value in either keeps
    // OzoneAfter for both. A model that is not present changes nothing.
    void CorrectStrayLight(const StrayLightModel& model, std::span<const double> uncorrected,
                           std::span<const double> corrected);
    // Whether CorrectStrayLight was given a model, and which.
    bool StrayLightCorrected() const { return strayLight_.Present(); }
    const StrayLightModel& StrayLight() const { return strayLight_; }
    // The points as the stray-light figures take them (slant ozone, difference without and with the
    // correction).
    std::vector<StrayLightAgreementPoint> StrayLightPoints() const;

private:
    std::vector<AgreementPoint> points_;
    std::vector<std::size_t> rows_;  // per point, its row of instrument.DirectSun
    AgreementStatistics statistics_;
    StrayLightModel strayLight_{};
};

}  // namespace quorvane
