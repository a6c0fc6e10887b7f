// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcDaily.h"

#include <algorithm>
#include <cmath>

#include "bfile/BFileContent.h"
#include "bfile/ScanMeasurement.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/QualityControl.h"
#include "evaluation/SeriesBuffer.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Printed as the second field of every row.
constexpr int kBrewerWavelengthCode = 9;

// The values of the passing blocks of one list, in block order.
struct PassingBlocks {
    // Each buffer is sized to the block count of its list, which is the most blocks that can pass.
    explicit PassingBlocks(int capacity) : Ozone(capacity), SO2(capacity), Mu(capacity), Hours(capacity) {}
    SeriesBuffer Ozone;
    SeriesBuffer SO2;
    SeriesBuffer Mu;
    SeriesBuffer Hours;
};

// Block times in hours UT with the time correction of the constants the block was evaluated with
// (none for a block the run did not recalculate).
void CollectPassing(const BFileContent::BlockList& blocks, const Options& opt, PassingBlocks& passing) {
    for (int b = 1; b <= blocks.Count(); ++b) {
        const ScanMeasurement& block = blocks[b];
        // The same quality-control test that filters the result-file lines.
        if (!PassesQualityControl(block, opt, block.Computed.OzoneStd)) continue;
        passing.Ozone.Add(block.Computed.Ozone);
        passing.SO2.Add(block.Computed.SO2);
        passing.Mu.Add(block.Computed.Mu);
        const double timeCorrection = opt.Recalculate ? ConstantsInForceFor(block).TimeCorrection : 0.0;
        // Minutes are converted to hours: 750 minutes give 12.5 hours, plus the constants'
        // correction when the run recalculates.
        passing.Hours.Add(block.Computed.Minutes / 60 + timeCorrection);
    }
}

double PopulationStd(const SeriesBuffer& values, double mean) {
    const int n = values.Count();
    // Fewer than two values give 0. The sum is divided by n, not n - 1: for 300 and 302 the mean
    // is 301, and sqrt((1 + 1) / 2) = 1.
    if (n < 2) return 0;
    double squares = 0;
    for (int i = 1; i <= n; ++i) squares += (values[i] - mean) * (values[i] - mean);
    return std::sqrt(squares / n);
}

double Mean(const SeriesBuffer& values) { return MeanAndStd(values.View(), values.Count()).mean; }

WoudcDaily DayOf(const PassingBlocks& passing, const char* obsCode, DateTime date) {
    const int n = passing.Ozone.Count();
    const double ozone = Mean(passing.Ozone);
    // The buffer is indexed from 1, so its view skips slot 0; DayOf is only called with n > 0, so
    // min_element and max_element never see an empty range.
    const std::span<const double> hours = passing.Hours.View().subspan(1, static_cast<std::size_t>(n));
    WoudcDaily day;
    day.Date = DecodeDate(date);
    day.ObsCode = obsCode;
    day.ColumnO3 = RoundedHalfUp(ozone, 1);
    day.StdDevO3 = RoundedHalfUp(PopulationStd(passing.Ozone, ozone), 1);
    day.UtcBegin = RoundedHalfUp(*std::min_element(hours.begin(), hours.end()), 2);
    day.UtcEnd = RoundedHalfUp(*std::max_element(hours.begin(), hours.end()), 2);
    day.UtcMean = RoundedHalfUp(Mean(passing.Hours), 2);
    day.NObs = n;
    day.MMu = RoundedHalfUp(HarmonicMean(passing.Mu.View(), n), 3);
    day.ColumnSO2 = RoundedHalfUp(Mean(passing.SO2), 1);
    return day;
}

}  // namespace

double RoundedHalfUp(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Halves go up: 316.25 at one decimal gives floor(3162.5 + 0.5) / 10 = 316.3, while -0.06
    // gives floor(-0.6 + 0.5) / 10 = -0.1.
    const double rounded = std::floor(value * scale + 0.5) / scale;
    return rounded == 0 ? 0.0 : rounded;  // no "-0.0"
}

std::string IsoDate(const DateParts& date) { return StringPrintf("%04d-%02d-%02d", date.year, date.month, date.day); }

std::string WoudcDaily::Row() const {
    // The fields follow the order of the DAILY columns, each with the decimals it is rounded to.
    return StringPrintf("%s,%d,%s,%.1f,%.1f,%.2f,%.2f,%.2f,%d,%.3f,%.1f", IsoDate(Date).c_str(), kBrewerWavelengthCode,
                        ObsCode.c_str(), ColumnO3, StdDevO3, UtcBegin, UtcEnd, UtcMean, NObs, MMu, ColumnSO2);
}

std::optional<WoudcDaily> WoudcDailyOf(const BFileContent& content, const Options& opt) {
    const DH* header = content.HeaderInForce();
    if (header == nullptr) return std::nullopt;
    PassingBlocks directSun(content.DsCount());
    CollectPassing(content.DsBlocks, opt, directSun);
    // Zenith-sky blocks are only considered when no direct-sun block passes. The ozone range is
    // not checked here; OzoneInRange is a separate test.
    if (directSun.Ozone.Count() > 0) return DayOf(directSun, "DS", header->Date);
    PassingBlocks zenithSky(content.ZsCount());
    CollectPassing(content.ZsBlocks, opt, zenithSky);
    if (zenithSky.Ozone.Count() > 0) return DayOf(zenithSky, "ZS", header->Date);
    return std::nullopt;
}

}  // namespace quorvane
