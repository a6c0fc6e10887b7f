// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/BlockEvaluator.h"

#include <cstdlib>
#include <string>

#include "bfile/DH.h"
#include "bfile/ScanMeasurement.h"
#include "constants/AllInstruments.h"
#include "evaluation/AerosolEvaluation.h"
#include "evaluation/SeriesBuffer.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Blocks of these kinds carry a first record that is neither evaluated nor counted in the
// statistics.
bool IsFzOrFl(std::string_view kind) { return kind == "fz" || kind == "fl"; }

// Aerosol and ozone temperature of a direct-sun record when the options ask for them; otherwise
// the record's values are cleared so that the block notes zeros.
void EvaluateAerosolAndTemperature(Scans& record, const EvaluationConstants& in, const DH& header) {
    // Aerosol needs a direct-sun record, the option and a non-zero slit-2 ETC. In every other case
    // the depths are zeroed, so the block statistics average zeros rather than earlier values.
    const bool direct = record.Kind.View() == "ds";
    if (direct && in.Opt.CalculateAerosol && in.Constants.AbsETC[2] != 0)
        ComputeAerosol(record, in.Constants, in.Opt, header.DayNumber);
    else
        record.AerosolOpticalDepth.fill(0);
    // The temperature fit runs for direct-sun records only. The other branch zeroes all four
    // outputs for the same reason.
    if (direct && in.Opt.CalculateTemperature) {
        ComputeOzoneTemperature(record, in.Constants, header.DayNumber);
    } else {
        record.OzoneTemperature = 0;
        record.TemperatureRetrievalOzone = 0;
        record.TemperatureRetrievalSO2 = 0;
        record.TemperatureRetrievalAerosol = 0;
    }
}

// Mean and standard deviation of one record quantity over records first..last.
template <typename Value>
MeanStd StatisticsOf(const ScanMeasurement& block, int first, int last, SeriesBuffer& series, Value value) {
    // The buffer is shared between calls, so it is emptied before each quantity is loaded.
    series.Clear();
    for (int i = first; i <= last; ++i) series.Add(value(block.Record(i)));
    return MeanAndStd(series.View(), series.Count());
}

template <typename Value>
double HarmonicMeanOf(const ScanMeasurement& block, int first, int last, SeriesBuffer& series, Value value) {
    series.Clear();
    for (int i = first; i <= last; ++i) series.Add(value(block.Record(i)));
    return HarmonicMean(series.View(), series.Count());
}

void ComputeOzoneStatistics(ScanMeasurement& block, int first, int last, SeriesBuffer& series) {
    BlockSummary& s = block.Computed;
    const MeanStd ozone = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.Ozone; });
    s.Ozone = ozone.mean;
    s.OzoneStd = ozone.std;
    // Must follow the ozone StatisticsOf call directly: the series still holds the ozone values,
    // and the next call refills it.
    const LeaveOneOut best = LeaveOneOutStatistics(series);
    s.LeaveOneOutOzone = best.Mean;
    s.LeaveOneOutOzoneStd = best.Std;
    // Maps the series position back to a record number. With first = 2 (fz or fl block) and
    // LeftOut = 3 the record is 4, and 0 stays 0.
    s.LeftOutRecord = best.LeftOut == 0 ? 0 : best.LeftOut + first - 1;
    s.UncorrectedOzone =
        StatisticsOf(block, first, last, series, [](const Scans& r) { return r.UncorrectedOzone; }).mean;
}

void ComputeRatioStatistics(ScanMeasurement& block, int first, int last, SeriesBuffer& series) {
    BlockSummary& s = block.Computed;
    MeanStd v = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.SpecialWeighting; });
    s.SpecialWeighting = v.mean;
    s.SpecialWeightingStd = v.std;
    v = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.SO2; });
    s.SO2 = v.mean;
    s.SO2Std = v.std;
    v = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.MS8; });
    s.MS8 = v.mean;
    s.MS8Std = v.std;
    v = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.MS9; });
    s.MS9 = v.mean;
    s.MS9Std = v.std;
    for (std::size_t k = 0; k < 4; ++k) {
        v = StatisticsOf(block, first, last, series, [k](const Scans& r) { return r.Ratios[k]; });
        s.Ratios[k] = v.mean;
        s.RatiosStd[k] = v.std;
    }
}

void ComputeGeometryAndRateMeans(ScanMeasurement& block, int first, int last, SeriesBuffer& series) {
    BlockSummary& s = block.Computed;
    // Air masses are harmonic means, so a record with air mass 0 adds nothing to the sum but still
    // counts in n.
    s.Mu = HarmonicMeanOf(block, first, last, series, [](const Scans& r) { return r.Geometry.OzoneAirMass; });
    // Taken from record 1 alone, whatever first is.
    s.LunarPhase = block.Record(1).Geometry.LunarPhase;
    s.RayleighAirMass =
        HarmonicMeanOf(block, first, last, series, [](const Scans& r) { return r.Geometry.RayleighAirMass; });
    s.Azimuth = StatisticsOf(block, first, last, series, [](const Scans& r) { return r.Geometry.Azimuth; }).mean;
    // Rates are averaged for slit 0 and slits 2..6. Slit 1 is skipped, and slit 0 gets only the
    // without-filter rate.
    for (std::size_t slit = 0; slit <= 6; ++slit) {
        if (slit == 1) continue;
        if (slit >= 2) {
            s.LogCountRate[slit] =
                StatisticsOf(block, first, last, series, [slit](const Scans& r) { return r.LogCountRate[slit]; }).mean;
        }
        s.LogCountRateWithoutFilter[slit] =
            StatisticsOf(block, first, last, series, [slit](const Scans& r) {
                return r.LogCountRateWithoutFilter[slit];
            }).mean;
    }
}

void ComputeAerosolStatistics(ScanMeasurement& block, const Options& opt, SeriesBuffer& series) {
    BlockSummary& s = block.Computed;
    const int n = block.RecordCount;
    // Reads records 1..n. This runs only for ds blocks, where first is always 1, so no skipped
    // record enters.
    if (opt.CalculateAerosol) {
        const auto slit = static_cast<std::size_t>(AerosolPlotSlit(opt));
        const MeanStd v = StatisticsOf(block, 1, n, series, [slit](const Scans& r) {
            return r.AerosolOpticalDepth[slit];
        });
        s.AerosolOpticalDepth = v.mean;
        s.AerosolOpticalDepthStd = v.std;
    }
    if (opt.CalculateTemperature) {
        MeanStd v = StatisticsOf(block, 1, n, series, [](const Scans& r) { return r.OzoneTemperature; });
        s.OzoneTemperature = v.mean;
        s.OzoneTemperatureStd = v.std;
        v = StatisticsOf(block, 1, n, series, [](const Scans& r) { return r.TemperatureRetrievalOzone; });
        s.TemperatureRetrievalOzone = v.mean;
        s.TemperatureRetrievalOzoneStd = v.std;
        v = StatisticsOf(block, 1, n, series, [](const Scans& r) { return r.TemperatureRetrievalSO2; });
        s.TemperatureRetrievalSO2 = v.mean;
        s.TemperatureRetrievalSO2Std = v.std;
        v = StatisticsOf(block, 1, n, series, [](const Scans& r) { return r.TemperatureRetrievalAerosol; });
        s.TemperatureRetrievalAerosol = v.mean;
        s.TemperatureRetrievalAerosolStd = v.std;
    }
}

}  // namespace

int AerosolPlotSlit(const Options& opt) {
    // Buttons 1..5 map to slits 2..6, so 3 gives slit 4. Any other value, including 0, gives 7.
    return opt.PlotAodSlit >= 1 && opt.PlotAodSlit <= 5 ? opt.PlotAodSlit + 1 : 7;
}

EvaluationConstants ResolveEvaluationConstants(const ScanMeasurement& block, const RunContext& run) {
    const DH& header = *block.Header;
    const bool fromDatabase = header.CalibratedFromDatabase();
    // The next calibration is passed only when the day's constants come from the database, and
    // NdEtc starts empty.
    EvaluationConstants in{ConstantsInForceFor(block), fromDatabase ? run.Opt.NextCalibration : nullptr, {}, run.Opt};
    if (run.Database != nullptr) {
        // The instrument number is read with atoi from the header text, so text that does not
        // start with digits gives 0.
        const int number = std::atoi(std::string(header.InstrumentText.View()).c_str());
        if (run.Database->Contains(number)) in.NdEtc = run.Database->FindInstrument(number).NdETC;
        // Element 0 is zeroed whenever a database is attached, whether or not the instrument was
        // found.
        in.NdEtc[0] = 0;
    }
    return in;
}

LeaveOneOut LeaveOneOutStatistics(const SeriesBuffer& values) {
    const int n = values.Count();
    SeriesBuffer others(n);
    LeaveOneOut best;
    // Each position is removed once. The strict comparison keeps the first of equal deviations.
    for (int c = 1; c <= n; ++c) {
        others.Clear();
        for (int i = 1; i <= n; ++i) {
            if (i != c) others.Add(values[i]);
        }
        const MeanStd v = MeanAndStd(others.View(), others.Count());
        // For 300, 302, 350: leaving out 350 gives mean 301 and the smallest deviation, so LeftOut
        // is 3.
        if (v.std < best.Std) {
            best.Std = v.std;
            best.Mean = v.mean;
            best.LeftOut = c;
        }
    }
    // Here best.Std stayed at 1000, and the mean of all n values is used.
    if (best.LeftOut == 0) best.Mean = MeanAndStd(values.View(), n).mean;
    return best;
}

void WriteBlockDayValues(ScanMeasurement& block, const EvaluationConstants& in) {
    if (block.Header == nullptr) return;
    DH& header = *block.Header;
    header.TimeCorrection = in.Constants.TimeCorrection;
    const Scans* last = nullptr;
    for (int i = 1; i <= block.RecordCount; ++i) {
        const Scans& record = block.Record(i);
        // Skips the same records EvaluateBlockRecords skips, and lamp records never become the
        // last.
        if (i == 1 && IsFzOrFl(record.Kind.View())) continue;
        if (record.Kind.View() != "sl") last = &record;
    }
    // Each record overwrites the day values, so the last one's are what an evaluation leaves.
    if (last != nullptr) ComputeEffectiveEtc(*last, in, header);
}

void EvaluateBlockRecords(ScanMeasurement& block, const EvaluationConstants& in) {
    if (block.Header == nullptr) return;
    DH& header = *block.Header;
    header.TimeCorrection = in.Constants.TimeCorrection;
    const int n = block.RecordCount;
    for (int i = 1; i <= n; ++i) {
        Scans& record = block.Record(i);
        if (i == 1 && IsFzOrFl(record.Kind.View())) continue;
        EvaluateRecord(record, in, header, block.Moon);
        // Sun-scan records get no aerosol or temperature values, not even zeros.
        if (record.Kind.View() != "sc") EvaluateAerosolAndTemperature(record, in, header);
    }
    // n < 1 short-circuits before Record(1) is read. Sun scans keep their evaluated records but
    // get no block statistics.
    if (n < 1 || block.Record(1).Kind.View() == "sc") return;

    // The start follows the computed summary's kind, while the skip above follows each record's
    // own kind.
    const int first = IsFzOrFl(block.Computed.KindText.View()) ? 2 : 1;
    // One buffer of n values serves every statistic below, each refilling it.
    SeriesBuffer series(n);
    ComputeOzoneStatistics(block, first, n, series);
    ComputeRatioStatistics(block, first, n, series);
    ComputeGeometryAndRateMeans(block, first, n, series);
    // Aerosol and temperature means are computed only for direct-sun blocks, the only kind whose
    // records got non-zero values.
    if (block.Computed.KindText.View() == "ds") ComputeAerosolStatistics(block, in.Opt, series);
}

}  // namespace quorvane
