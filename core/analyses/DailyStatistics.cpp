// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/DailyStatistics.h"

#include <cmath>

#include "analyses/PerFileLangley.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "evaluation/LampEvaluation.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/QualityControl.h"
#include "evaluation/SeriesBuffer.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

constexpr double kLowestAerosolStart = 1000;
constexpr double kHighestAerosolStart = -1000;

struct OzoneOfKind {
    double Mean = 0;
    double Std = 0;
    int Blocks = 0;
    double MeanHour = 0;
    double Mu = 0;
};

// Every statistic in this file judges a block by the shared quality control, passing the
// recomputed ozone's standard deviation as the scatter to test.
bool Passes(const ScanMeasurement& block, const Options& opt) {
    return PassesQualityControl(block, opt, block.Computed.OzoneStd);
}

// Both parts go through RoundToTenth, e.g. a mean of 301.25 becomes floor(3012.5 + 0.5) / 10 =
// 301.3.
MeanStd Rounded(MeanStd v) { return {RoundToTenth(v.mean), RoundToTenth(v.std)}; }

// Ozone statistics of the passing blocks of a list: mean and standard deviation (rounded), the
// number of blocks, their mean hour and the harmonic mean of their air masses.
OzoneOfKind OzoneStatistics(const BFileContent::BlockList& blocks, const Options& opt) {
    // Block lists are 1-based, so b runs from 1 to Count(); the buffers are sized for every block,
    // though only the passing ones are added.
    const int count = blocks.Count();
    SeriesBuffer ozone(count);
    SeriesBuffer hours(count);
    SeriesBuffer mu(count);
    for (int b = 1; b <= count; ++b) {
        const ScanMeasurement& block = blocks[b];
        if (!Passes(block, opt)) continue;
        ozone.Add(block.Computed.Ozone);
        mu.Add(block.Computed.Mu);
        hours.Add(DecodeTime(block.Computed.Time).hour);
    }
    // Only the ozone mean and deviation are rounded; the mean hour and the harmonic mean of the
    // air masses are returned as computed, and Blocks is the number of passing blocks.
    const MeanStd mean = Rounded(MeanAndStd(ozone.View(), ozone.Count()));
    return {mean.mean, mean.std, ozone.Count(), MeanAndStd(hours.View(), hours.Count()).mean,
            HarmonicMean(mu.View(), mu.Count())};
}

// Mean and standard deviation (rounded) of one summary value over the passing blocks.
template <typename Value>
MeanStd PassingStatistics(const BFileContent::BlockList& blocks, const Options& opt, Value value) {
    const int count = blocks.Count();
    SeriesBuffer series(count);
    for (int b = 1; b <= count; ++b) {
        if (Passes(blocks[b], opt)) series.Add(value(blocks[b]));
    }
    return Rounded(MeanAndStd(series.View(), series.Count()));
}

// The extremes start at 1000 and -1000, so the first qualifying block sets both; a day with no
// qualifying block keeps those start values.
void DirectSunAerosolExtremes(BFileContent& content, const Options& opt) {
    DayStatistics& day = content.DayStatistics;
    day.LowestAerosol = kLowestAerosolStart;
    day.HighestAerosol = kHighestAerosolStart;
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        const double aerosol = block.Computed.AerosolOpticalDepth;
        // A block counts only if it passes quality control, has a positive aerosol optical depth
        // and sits at a filter position above 1.
        if (!Passes(block, opt) || aerosol <= 0 || block.Computed.FilterPosition <= 1) continue;
        if (aerosol < day.LowestAerosol) day.LowestAerosol = aerosol;
        if (aerosol > day.HighestAerosol) day.HighestAerosol = aerosol;
    }
}

// Lamp intensity (slit-2 count means) and single ratios over the lamp blocks of the day's lamp means.
void LampRatioStatistics(BFileContent& content) {
    DayStatistics& day = content.DayStatistics;
    const int count = content.SlCount();
    SeriesBuffer values(count);
    // One buffer serves every statistic: it is cleared on each call and refilled from the same
    // filtered lamp blocks, so all five results cover the same blocks.
    auto statistics = [&](auto value) {
        values.Clear();
        for (int b = 1; b <= count; ++b) {
            const BlockSummary& s = content.SlBlocks[b].Computed;
            // Lamp blocks are filtered by their own MS9 and MS8 scatter against the lamp limits,
            // not by the Options-based quality control used for the observations, and nothing here
            // is rounded.
            if (s.MS9Std > kLampR6StdLimit || s.MS8Std > kLampR5StdLimit) continue;
            values.Add(value(s));
        }
        return MeanAndStd(values.View(), values.Count());
    };
    // The lamp intensity is taken from the summary's Ozone field.
    MeanStd v = statistics([](const BlockSummary& s) { return s.Ozone; });
    day.SlIntensityMean = v.mean;
    day.SlIntensityStd = v.std;
    v = statistics([](const BlockSummary& s) { return s.Ratios[0]; });
    day.SlR1Mean = v.mean;
    day.SlR1Std = v.std;
    v = statistics([](const BlockSummary& s) { return s.Ratios[1]; });
    day.SlR2Mean = v.mean;
    day.SlR2Std = v.std;
    v = statistics([](const BlockSummary& s) { return s.Ratios[2]; });
    day.SlR3Mean = v.mean;
    day.SlR3Std = v.std;
    v = statistics([](const BlockSummary& s) { return s.Ratios[3]; });
    day.SlR4Mean = v.mean;
    day.SlR4Std = v.std;
}

}  // namespace

// Halves round upward: 2.25 gives floor(23) / 10 = 2.3, and -2.25 gives floor(-22) / 10 = -2.2.
double RoundToTenth(double value) { return std::floor(10 * value + 0.5) / 10; }

void ComputeDailyStatistics(BFileContent& content, RunContext& run) {
    const Options& opt = run.Opt;
    DayStatistics& day = content.DayStatistics;

    const OzoneOfKind ds = OzoneStatistics(content.DsBlocks, opt);
    day.DsOzoneMean = ds.Mean;
    day.DsOzoneStd = ds.Std;
    day.DsBlocks = ds.Blocks;
    day.DsMeanHour = ds.MeanHour;
    day.DsMu = ds.Mu;
    // AcceptedDs is set here, before the per-file Langley analysis runs below.
    content.AcceptedDs = ds.Blocks;

    // The same passing blocks, judged by their recomputed values, but averaging the ozone the
    // instrument itself wrote.
    const MeanStd asRead =
        PassingStatistics(content.DsBlocks, opt, [](const ScanMeasurement& b) { return b.Read.Ozone; });
    day.DsReadOzoneMean = asRead.mean;
    day.DsReadOzoneStd = asRead.std;

    RunPerFileLangleyAnalysis(content, run);

    const MeanStd dsSO2 =
        PassingStatistics(content.DsBlocks, opt, [](const ScanMeasurement& b) { return b.Computed.SO2; });
    day.DsSO2Mean = dsSO2.mean;
    day.DsSO2Std = dsSO2.std;
    DirectSunAerosolExtremes(content, opt);

    const OzoneOfKind zs = OzoneStatistics(content.ZsBlocks, opt);
    day.ZsOzoneMean = zs.Mean;
    day.ZsOzoneStd = zs.Std;
    day.ZsBlocks = zs.Blocks;
    day.ZsMeanHour = zs.MeanHour;
    day.ZsMu = zs.Mu;
    content.AcceptedZs = zs.Blocks;

    const OzoneOfKind fm = OzoneStatistics(content.FmBlocks, opt);
    day.FmOzoneMean = fm.Mean;
    day.FmOzoneStd = fm.Std;
    day.FmBlocks = fm.Blocks;
    day.FmMeanHour = fm.MeanHour;
    day.FmMu = fm.Mu;
    content.AcceptedFm = fm.Blocks;

    const MeanStd zsSO2 =
        PassingStatistics(content.ZsBlocks, opt, [](const ScanMeasurement& b) { return b.Computed.SO2; });
    day.ZsSO2Mean = zsSO2.mean;
    day.ZsSO2Std = zsSO2.std;

    // The lamp means are computed before the lamp ratio statistics, which work over the lamp
    // blocks of those means.
    ComputeDayLampMeans(content);
    LampRatioStatistics(content);
}

}  // namespace quorvane
