// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ETC offsets per neutral-density filter: one joint least-squares solution over every record of
// the day's good direct-sun blocks, solved by singular value decomposition, with one pass of
// outlier removal.
#include <array>
#include <vector>

#include "bfile/DayLangleyResults.h"

namespace quorvane {

// One direct-sun record as the filter analysis sees it.
struct FilterEtcRecord {
    double RayleighAirMass = 0;  // of the record's block
    int Filter = 0;              // 0..5
    // Groups 1..5 in [1]..[5]: the record's log count rates of slits 2..6 with the temperature
    // correction and without filter attenuation or Rayleigh correction.
    std::array<double, 6> Values{};
};

using FilterEtcValues = std::array<std::array<double, DayLangleyResults::kFilterValueCount>,
                                   DayLangleyResults::kFilterCount>;

// Per filter in use: SO2 result, ozone result, b3, b4, b5; filters not in use keep their values.
// b1 and b2 are the ozone and SO2 ETCs (truncated to integers here). When the solution fails
// (too few equations, a non-finite result) every value is -1 and the result is false.
bool FilterEtcAnalysis(const std::vector<FilterEtcRecord>& records, double b1, double b2, FilterEtcValues& result);

}  // namespace quorvane
