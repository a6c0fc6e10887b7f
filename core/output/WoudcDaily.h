// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of the DAILY table of a WOUDC TotalOzone file: the day's total ozone of one instrument
// from the observation blocks that pass quality control, direct sun when there are any, else zenith
// sky. The values are held rounded as they are printed.
#include <optional>
#include <string>

#include "common/DateTime.h"

namespace quorvane {

class BFileContent;
class Options;

struct WoudcDaily {
    static constexpr double kLowestOzone = 100;   // DU; a day outside the range is left out
    static constexpr double kHighestOzone = 700;

    DateParts Date{};
    std::string ObsCode;     // "DS" or "ZS"
    double ColumnO3 = 0;     // DU, 0.1: mean over the blocks used
    double StdDevO3 = 0;     // DU, 0.1: their population standard deviation
    double UtcBegin = 0;     // hours, 0.01: the first block time
    double UtcEnd = 0;       // hours, 0.01: the last block time
    double UtcMean = 0;      // hours, 0.01: the mean block time
    int NObs = 0;            // blocks used
    double MMu = 0;          // 0.001: harmonic mean of their air mass mu
    double ColumnSO2 = 0;    // DU, 0.1: their mean SO2, possibly negative

    bool OzoneInRange() const { return ColumnO3 >= kLowestOzone && ColumnO3 <= kHighestOzone; }

    // "2019-06-19,9,DS,316.2,1.4,6.85,18.40,12.61,35,2.104,0.3"
    std::string Row() const;
};

// The day of a processed B-file; nothing when neither a direct-sun nor a zenith-sky block passes
// quality control. Block times are the B-file's times in UT plus the time correction of the
// constants each block was evaluated with (none when the run does not recalculate). The ozone mean rounds exactly
// as the day's statistics do, so ColumnO3 equals the results table's day ozone.
std::optional<WoudcDaily> WoudcDailyOf(const BFileContent& content, const Options& opt);

// floor(value x 10^decimals + 0.5) / 10^decimals: half up, as the day's statistics round.
double RoundedHalfUp(double value, int decimals);

// "YYYY-MM-DD".
std::string IsoDate(const DateParts& date);

}  // namespace quorvane
