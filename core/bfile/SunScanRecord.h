// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result of one sun scan, gathered per instrument during a run for the sun-scan page.
#include <array>
#include <vector>

#include "bfile/HG.h"
#include "common/DateTime.h"

namespace quorvane {

struct SunScanRecord {
    double MeanOzone = 0;      // mean ozone of the scan's records
    double BestO3Step = 0;     // step of the ozone peak (-999: no fit)
    double O3AtBestStep = 0;
    double BestSO2Step = 0;    // -999 when the SO2 fit has no curvature
    double SO2AtBestStep = 0;
    std::array<double, 3> O3Fit{};   // c1, c2, c3 of the ozone parabola (ozone minus the mean)
    std::array<double, 3> SO2Fit{};  // c1, c2, c3 of the SO2 parabola
    std::vector<double> Steps;       // per record, in scan order
    std::vector<double> Ozone;
    std::vector<double> SO2;
    double Mu = 0;               // air mass of the middle record
    int FilterPosition = 0;      // of the last record
    DateTime Time = 0;           // observation time of the last record
    int RecordCount = 0;
    int KeptCount = 0;           // records kept by the second fit
    int CalStep = 0;             // of the constants in force
    // The first mercury test after the scan; none while its CalibrationStep is 0.
    HG MercuryTest{};

    bool HasMercuryTest() const { return MercuryTest.CalibrationStep != 0; }
};

}  // namespace quorvane
