// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New extraterrestrial (and absorption) constants of an instrument from its direct-sun blocks
// paired with those of the reference instrument, with iterative outlier rejection.
#include <array>
#include <optional>
#include <vector>

#include "analyses/MeasurementPairing.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

struct MeasurementTable;

struct EstimationOptions {
    double MaxMu = 3.5;           // pairs whose instrument air mass is higher take no part
    bool ZeroSO2 = false;         // take the reference's SO2 as 0
    bool DoNotChangeAbs = false;  // keep A1 and A3; the ETCs are the means of the estimates
    bool AbsoluteEtcs = false;    // estimate the absolute ETC of every slit (aerosol or temperature on)
};

struct EstimatedConstants {
    double B1 = 0;  // ozone ETC
    double B2 = 0;  // SO2 ETC
    double A1 = 0;  // ozone absorption coefficient
    double A3 = 0;  // ozone absorption in the SO2 combination
    int NumberOfPoints = 0;  // pairs accepted in the last pass
    double MinMu = 100;
    double MaxMu = 0;
    double AvgOzone = 0;  // mean reference ozone of the accepted pairs; 0 with fewer than 2
    double OzoneEtcStd = 0;  // scatter of the accepted ozone ETC estimates
    double SO2EtcStd = 0;
    // Slits 2..6 when AbsoluteEtcs, over the accepted pairs whose reference block has an aerosol
    // optical depth; 0 with fewer than 2 such pairs.
    std::array<double, 7> AbsEtc{};
    int Passes = 0;
    // The stray-light model the new constants hold; unset: the one of the calibration in force (the
    // estimate itself never sets it; the transfer does, to compare a single with and without one).
    std::optional<StrayLightModel> StrayLight;
};

// The pairs index reference.DirectSun and instrument.DirectSun; each pair is estimated with the
// constants its two blocks were evaluated with. The instrument's day constants
// (instrument.Constants) are the starting values and stay when nothing can be estimated.
EstimatedConstants EstimateConstants(const std::vector<MeasurementPair>& pairs, const MeasurementTable& reference,
                                     const MeasurementTable& instrument, const EstimationOptions& options);

}  // namespace quorvane
