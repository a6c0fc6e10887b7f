// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's extraterrestrial-constant check on the passing direct-sun blocks: the whole-day Langley
// intercepts, the morning and afternoon regressions and the per-filter ETC offsets. Filled by the
// per-file Langley analysis, written to the yearly "etc" and "ozoavg" files.
#include <array>

namespace quorvane {

struct DayLangleyResults {
    static constexpr int kFilterCount = 6;       // ND filters 0..5
    static constexpr int kFilterValueCount = 5;  // SO2 result, ozone result, b3, b4, b5

    // One regression of MS8/mu or MS9/mu against 1/mu.
    struct Regression {
        double Etc = 0;       // the slope: the extraterrestrial constant
        double EtcError = 0;  // the slope's standard error
        double Rms = 0;       // standard deviation of the residuals
        double RSquared = 0;  // coefficient of determination
    };

    // The regressions of one half of the day after the outlier passes.
    struct HalfDay {
        int PointsKept = 0;     // blocks used in the last pass
        int PointsStarted = 0;  // passing blocks of the half day
        Regression SO2;         // MS8
        Regression Ozone;       // MS9
    };

    // Whole day: intercepts of MS8 and MS9 against mu and their standard errors.
    double SO2Etc = 0;
    double SO2EtcError = 0;
    double OzoneEtc = 0;
    double OzoneEtcError = 0;
    HalfDay Morning;    // mean azimuth up to 180 degrees
    HalfDay Afternoon;  // mean azimuth from 180 degrees
    // Per filter 0..5 the five values in the order of kFilterValueCount; -1 everywhere when the
    // filter analysis fails.
    std::array<std::array<double, kFilterValueCount>, kFilterCount> FilterEtc{};
};

}  // namespace quorvane
