// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of one observation block: once as the instrument wrote them in the summary line,
// once as recomputed from the block's records.
#include <array>

#include "common/DateTime.h"
#include "common/FixedText.h"

namespace quorvane {

struct BlockSummary {
    using SlitValues = std::array<double, 8>;

    double Temperature = 0;  // degrees C
    double Minutes = 0;      // minutes of the middle record
    DateTime Time = 0;       // the day's date plus Minutes / 1440
    int FilterPosition = 0;
    std::array<double, 4> Ratios{};  // means of R1..R4 in [0]..[3]
    double MS8 = 0;                  // R5 for lamp blocks
    double MS9 = 0;                  // R6 for lamp blocks
    SlitValues LogCountRate{};               // means for slits 2..6 (computed summary only)
    SlitValues LogCountRateWithoutFilter{};  // means for slits 0 and 2..6 (computed summary only)
    double Ozone = 0;  // DU; for lamp summary lines the second mean count
    double UncorrectedOzone = 0;  // DU, mean before the stray-light correction (computed summary only)
    double SO2 = 0;    // DU; for lamp summary lines the first mean count
    double AerosolOpticalDepth = 0;
    double OzoneTemperature = 0;
    double TemperatureRetrievalOzone = 0;
    double TemperatureRetrievalSO2 = 0;
    double TemperatureRetrievalAerosol = 0;
    double LeaveOneOutOzone = 0;
    double LeaveOneOutOzoneStd = 0;
    int LeftOutRecord = 0;
    double SpecialWeighting = 0;
    double SpecialWeightingStd = 0;
    std::array<double, 4> RatiosStd{};
    double MS8Std = 0;
    double MS9Std = 0;
    double OzoneStd = 0;
    double SO2Std = 0;
    double AerosolOpticalDepthStd = 0;
    double OzoneTemperatureStd = 0;
    double TemperatureRetrievalOzoneStd = 0;
    double TemperatureRetrievalSO2Std = 0;
    double TemperatureRetrievalAerosolStd = 0;
    double Mu = 0;               // harmonic mean of the records' ozone air mass
    double RayleighAirMass = 0;  // harmonic mean
    double FifthValue = 0;       // the summary line's fifth value, as read
    double Azimuth = 0;          // mean
    double LunarPhase = 0;       // of the first record
    double LampIntensity = 0;    // lamp blocks not recalculated: from the summary's counts
    FixedText<24> FirstText;     // as read (the time for ds, zs and sl lines)
    FixedText<8> YearText;
    FixedText<8> MonthText;
    FixedText<3> DayText;        // cut after two characters
    FixedText<8> KindText;       // lower case
};

}  // namespace quorvane
