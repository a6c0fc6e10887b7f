// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/LampEvaluation.h"

#include <cmath>

#include "bfile/BFileContent.h"
#include "constants/InstrumentConstants.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/SeriesBuffer.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Clamping the mean count to 2..10^7 keeps log10 and the dead-time exponential finite.
constexpr double kHighestIntensity = 10000000;
constexpr double kLowestIntensity = 2;
constexpr int kDeadTimeIterations = 8;
constexpr int kLampSlit = 5;
constexpr int kFilterStep = 64;

}  // namespace

void ComputeLampIntensity(BlockSummary& summary, const InstrumentConstants& c, const Options& opt) {
    double intensity = summary.Ozone;
    if (intensity > kHighestIntensity) intensity = kHighestIntensity;
    if (intensity < kLowestIntensity) intensity = kLowestIntensity;
    double n = intensity;
    // Fixed-point iteration of n = I·exp(n·DeadTime), started from the observed count I, for eight
    // steps.
    for (int i = 0; i < kDeadTimeIterations; ++i) n = intensity * std::exp(n * c.DeadTime);
    double value = 10000 * std::log10(n) + c.TC[kLampSlit] * summary.Temperature;
    if (summary.FilterPosition != 0) {
        // The filter index comes from the position, e.g. 192 / 64 = 3, and is clamped to 0..5.
        int filter = summary.FilterPosition / kFilterStep;
        filter = filter < 0 ? 0 : (filter > 5 ? 5 : filter);
        const NdFilterConstants& nd = c.NdFilter[static_cast<std::size_t>(filter)];
        // Uses either the measured slit-5 attenuation or the filter's AF constant, as the option
        // chooses.
        value += opt.UseActualAF ? nd.NdAtten[kLampSlit] : nd.AF;
    }
    summary.LampIntensity = value;
}

void ComputeDayLampMeans(BFileContent& content) {
    DayStatistics& day = content.DayStatistics;
    const int count = content.SlCount();
    SeriesBuffer r6(count);
    SeriesBuffer r5(count);
    // These start values are replaced by any accepted block. With no accepted block they stay 100
    // and -100.
    day.SlLowestTemperature = 100;
    day.SlHighestTemperature = -100;
    // Lamp blocks are indexed from 1.
    for (int b = 1; b <= count; ++b) {
        const BlockSummary& s = content.SlBlocks[b].Computed;
        // Unsteady blocks are left out entirely, including from the temperature range.
        if (s.MS9Std > kLampR6StdLimit || s.MS8Std > kLampR5StdLimit) continue;
        r6.Add(s.MS9);
        r5.Add(s.MS8);
        if (s.Temperature < day.SlLowestTemperature) day.SlLowestTemperature = s.Temperature;
        if (s.Temperature > day.SlHighestTemperature) day.SlHighestTemperature = s.Temperature;
    }
    const MeanStd meanR6 = MeanAndStd(r6.View(), r6.Count());
    const MeanStd meanR5 = MeanAndStd(r5.View(), r5.Count());
    day.SlR6Mean = meanR6.mean;
    day.SlR6Std = meanR6.std;
    day.SlR5Mean = meanR5.mean;
    day.SlR5Std = meanR5.std;
    // r5 and r6 get the same adds, so either count is the number of accepted blocks.
    day.SlBlocks = r6.Count();
    content.AcceptedSl = r6.Count();
}

}  // namespace quorvane
