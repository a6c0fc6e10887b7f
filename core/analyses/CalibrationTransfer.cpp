// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/CalibrationTransfer.h"

#include <cmath>
#include <utility>

#include "analyses/MeasurementCollection.h"
#include "analyses/MeasurementPairing.h"
#include "analyses/MeasurementTable.h"
#include "bfile/BFileContent.h"
#include "common/FileWriteError.h"
#include "constants/NewConstantsTable.h"
#include "evaluation/BlockEvaluator.h"
#include "evaluation/EarthSunTerm.h"
#include "evaluation/StrayLightCorrection.h"
#include "files/FileTable.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "output/OutputDirectory.h"
#include "run/RunContext.h"
#include "run/RunMessage.h"

namespace quorvane {

namespace {

// Days 1..366 cover leap years. kMinutesPerDay turns opt.Tolerance, given in minutes, into days
// for pairing: 5 gives 5/1440 ≈ 0.00347.
constexpr int kFirstDay = 1;
constexpr int kLastDay = 366;
constexpr double kMinutesPerDay = 1440;

// Files come back in ascending day order, so front() is the earliest file and back() the latest;
// StoreResults relies on this for FirstDay, LastDay and the page's starting constants.
std::vector<BFileContent*> DayFilesOf(const FileTable& files, int instrument) {
    std::vector<BFileContent*> days;
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        if (BFileContent* content = files.At(instrument, day)) days.push_back(content);
    }
    return days;
}

// Clearing comes first because RunCalibrationTransfer reuses one table for every instrument.
void CollectAll(MeasurementTable& table, const std::vector<BFileContent*>& days) {
    table.Clear();
    for (const BFileContent* content : days) CollectMeasurements(table, *content);
}

// The times follow the DirectSun row order, so the indices PairMeasurements returns are rows of
// the tables, as StrayLightPairsOf uses them.
std::vector<DateTime> TimesOf(const MeasurementTable& table) {
    std::vector<DateTime> times;
    times.reserve(table.DirectSun.size());
    for (const DirectSunMeasurement& row : table.DirectSun) times.push_back(row.Time);
    return times;
}

EstimationOptions EstimationOptionsOf(const Options& opt) {
    EstimationOptions options;
    options.MaxMu = opt.MaxMu;
    options.ZeroSO2 = opt.ZeroSO2;
    options.DoNotChangeAbs = opt.DoNotChangeAbs;
    options.AbsoluteEtcs = opt.CalculateAerosol || opt.CalculateTemperature;
    return options;
}

int DayOf(const BFileContent& content) {
    const auto position = FileTable::PositionOf(content);
    return position ? position->Day : 0;
}

// Overwrites the four transferred constants and the transfer statistics. StrayLightFit becomes the
// fitted model or an empty one, so a model left over from before is cleared when none was fitted
// now.
void StoreInto(InstrumentConstants& c, const InstrumentTransfer& transfer, bool absoluteEtcs, int day) {
    const EstimatedConstants& e = transfer.Estimate;
    c = WithTransferredConstants(std::move(c), e);
    c.TransferStats.NumberOfPoints = e.NumberOfPoints;
    c.TransferStats.MinMu = e.MinMu;
    c.TransferStats.MaxMu = e.MaxMu;
    c.TransferStats.AvgOzone = e.AvgOzone;
    c.StrayLightFit = transfer.StrayLight.Fitted ? transfer.StrayLight.Model : StrayLightModel{};
    const LampTemperatureResult& lamp = transfer.Lamp;
    c.SLTempPoints = lamp.PointsUsed;
    c.SLTempResult2.LowestTemperature = lamp.LowestTemperature;
    c.SLTempResult2.HighestTemperature = lamp.HighestTemperature;
    // Only slits 2..6 change. An absolute ETC is truncated twice, once before and once after the
    // day's Earth-Sun term is taken off: AbsEtc 3456.8 with term 12.3 gives trunc(3456 − 12.3) =
    // 3443.
    for (int i = 2; i <= 6; ++i) {
        c.SLTempResult.TC[i] = lamp.TC[i];
        c.SLTempResult.TCError[i] = lamp.TCError[i];
        c.SLTempResult2.RSquared[i] = lamp.RSquared[i];
        // The day's own ETC: the estimate without the Earth-Sun distance of that day.
        if (absoluteEtcs) c.AbsETC[i] = static_cast<int>(std::trunc(std::trunc(e.AbsEtc[i]) - EarthSunTerm(day)));
    }
}

// days must not be empty, because front() and back() are read. RunCalibrationTransfer calls this
// only for instruments with at least one file.
void StoreResults(const std::vector<BFileContent*>& days, const InstrumentTransfer& transfer, const Options& opt,
                  NewConstantsTable& newConstants) {
    // The Calibration page starts from the constants the first day's ds blocks were measured with
    // (the set most of them used when the day carries several), with the new values; taken before
    // the new values go into the files' constants, so that the page can show both.
    const BFileContent& first = *days.front();
    const InstrumentConstants* daySet = first.MostUsedCarriedSet();
    NewConstantsTable::Entry entry;
    // Without a carried set, the page starts from the constants the file itself holds.
    entry.Constants = daySet != nullptr ? *daySet : first.FileConstants;
    // Previous is copied before StoreInto changes Constants, so it keeps the values from before
    // the transfer.
    entry.Previous = entry.Constants;
    entry.Directory = first.Directory;
    const bool absoluteEtcs = opt.CalculateAerosol || opt.CalculateTemperature;
    // Each file's absolute ETCs use that file's own day for the Earth-Sun term. The table entry
    // uses the first file's day.
    for (BFileContent* content : days) StoreInto(content->FileConstants, transfer, absoluteEtcs, DayOf(*content));
    StoreInto(entry.Constants, transfer, absoluteEtcs, DayOf(first));
    entry.InstrumentText = first.InstrumentText;
    const DH* firstHeader = first.HeaderInForce();
    entry.FirstDay = firstHeader != nullptr ? firstHeader->Date : 0;
    const DH* lastHeader = days.back()->HeaderInForce();
    // A last file with no header in force gives LastDay 0, and ProposedName then proposes only the
    // bare "ETC" or "ICF".
    entry.LastDay = lastHeader != nullptr ? lastHeader->Date : 0;
    entry.NoStrayLightFit = transfer.StrayLight.NoFitReason;
    newConstants.Set(transfer.Instrument, entry);
}

// Only a single-monochromator instrument gets a fit. For others, StrayLight keeps its default
// value.
void FitStrayLightOfSingle(InstrumentTransfer& transfer, const std::vector<MeasurementPair>& pairs,
                           const MeasurementTable& reference, const MeasurementTable& instrument,
                           const std::string& instrumentText, RunContext& run) {
    transfer.SingleMonochromator = instrument.SingleMonochromator;
    if (!transfer.SingleMonochromator) return;
    // This uses the new A1 from EstimateConstants, so it must run after the estimate is made.
    const std::vector<StrayLightPair> strayPairs =
        StrayLightPairsOf(pairs, reference, instrument, transfer.Estimate.A1);
    transfer.StrayLight = FitStrayLight(strayPairs);
    if (!transfer.StrayLight.Fitted) {
        run.Ui.Report({Severity::Note, "no stray-light fit", "instrument " + instrumentText,
                       transfer.StrayLight.NoFitReason});
    }
}

// Whether a block entering the transfer was evaluated with a stray-light correction; the ozone with
// the new constants ("after") then holds that correction too.
bool CorrectedForStrayLightWhenProcessed(const std::vector<BFileContent*>& days) {
    // Returns at the first entering block whose constants correct for stray light.
    for (const BFileContent* day : days) {
        for (int b = 1; b <= day->DsCount(); ++b) {
            const ScanMeasurement& block = day->DsBlocks[b];
            if (EntersTransfer(block) && CorrectsStrayLight(ConstantsInForceFor(block))) return true;
        }
    }
    return false;
}

// A single with a fitted model: its ozone with the new constants without any stray-light correction
// and with the fitted one, as a calibration holding the new files and the model will give it. The
// first is the "after" ozone itself unless the calibration in force corrected for stray light.
void CompareStrayLightCorrection(InstrumentTransfer& transfer, const std::vector<BFileContent*>& days, std::size_t rows,
                                 const std::vector<double>& after, const OzoneAfterTransfer& ozoneAfter,
                                 RunContext& run) {
    if (!transfer.StrayLight.Fitted) return;
    // Computes the ozone with a copy of the estimate carrying the given model, from the same
    // source as "after": ozoneAfter when one is set, otherwise the default evaluation.
    const auto ozoneWith = [&](const StrayLightModel& model) {
        EstimatedConstants estimate = transfer.Estimate;
        estimate.StrayLight = model;
        return ozoneAfter ? ozoneAfter(days, estimate, rows) : OzoneOfBlocksWithNewConstants(days, estimate, rows, run);
    };
    // If processing already corrected for stray light, "after" includes that correction. The
    // uncorrected ozone is then computed again with an empty model; otherwise "after" is reused.
    const std::vector<double> uncorrected =
        CorrectedForStrayLightWhenProcessed(days) ? ozoneWith(StrayLightModel{}) : after;
    transfer.Agreement.CorrectStrayLight(transfer.StrayLight.Model, uncorrected, ozoneWith(transfer.StrayLight.Model));
}

}  // namespace

// Mapping: B1→O3ETC, B2→SO2ETC, A1→O3Abs, A3→O3SO2Abs. StrayLightFit changes only when the
// estimate carries a model; otherwise the input's model stays.
InstrumentConstants WithTransferredConstants(InstrumentConstants constants, const EstimatedConstants& estimate) {
    constants.O3ETC = estimate.B1;
    constants.SO2ETC = estimate.B2;
    constants.O3Abs = estimate.A1;
    constants.O3SO2Abs = estimate.A3;
    if (estimate.StrayLight) constants.StrayLightFit = *estimate.StrayLight;
    return constants;
}

std::vector<double> OzoneOfBlocksWithNewConstants(const std::vector<BFileContent*>& days,
                                                  const EstimatedConstants& estimate, std::size_t rows,
                                                  const RunContext& run) {
    std::vector<double> ozone;
    ozone.reserve(rows);
    for (const BFileContent* content : days) {
        // Blocks are numbered from 1 up to DsCount. The size check in the condition stops the list
        // at rows values.
        for (int b = 1; b <= content->DsCount() && ozone.size() < rows; ++b) {
            const ScanMeasurement& block = content->DsBlocks[b];
            if (!EntersTransfer(block)) continue;
            // Each block is evaluated with the constants in force for it, with only the
            // transferred values replaced.
            ozone.push_back(BlockOzoneWith(block, WithTransferredConstants(ConstantsInForceFor(block), estimate), run));
        }
    }
    return ozone;
}

// The pair indices are DirectSun rows of each table. With MS9 2100, a1 0.34, mu 2 and reference
// ozone 300, the residual is 2100 − 10·0.34·2·300 = 60 and the slant ozone is 600.
std::vector<StrayLightPair> StrayLightPairsOf(const std::vector<MeasurementPair>& pairs,
                                              const MeasurementTable& reference, const MeasurementTable& instrument,
                                              double a1) {
    std::vector<StrayLightPair> result;
    result.reserve(pairs.size());
    for (const MeasurementPair& pair : pairs) {
        const DirectSunMeasurement& inst = instrument.DirectSun[static_cast<std::size_t>(pair.Instrument)];
        const DirectSunMeasurement& ref = reference.DirectSun[static_cast<std::size_t>(pair.Reference)];
        StrayLightPair p;
        p.SlantOzone = ref.Ozone * inst.Mu;
        p.Residual = inst.MS9 - 10 * a1 * inst.Mu * ref.Ozone;
        p.Ozone = inst.UncorrectedOzone;
        p.ReferenceOzone = ref.Ozone;
        p.Mu = inst.Mu;
        // A1 here is the value the instrument's block was measured with, not the new a1 passed in.
        p.A1 = inst.Constants.A1;
        result.push_back(p);
    }
    return result;
}

std::vector<InstrumentTransfer> RunCalibrationTransfer(const FileTable& files, RunContext& run,
                                                       NewConstantsTable& newConstants,
                                                       const std::string& lastFileDirectory,
                                                       const OzoneAfterTransfer& ozoneAfter) {
    const Options& opt = run.Opt;
    // This is where a reference number that is not a number throws, before any constants change.
    const int referenceNumber = IntegerValueOf(opt.ReferenceInstrN);
    MeasurementTable reference;
    CollectAll(reference, DayFilesOf(files, referenceNumber));
    std::vector<InstrumentTransfer> transfers;
    // Without reference measurements nothing is paired: the result is empty, and no file or table
    // entry changes.
    if (reference.Empty()) return transfers;
    const std::vector<DateTime> referenceTimes = TimesOf(reference);

    MeasurementTable instrument;
    // Instruments 1..kInstruments−1 are tried in turn. The reference itself gets no transfer.
    for (int number = 1; number < FileTable::kInstruments; ++number) {
        if (number == referenceNumber) continue;
        const std::vector<BFileContent*> days = DayFilesOf(files, number);
        if (days.empty()) continue;
        CollectAll(instrument, days);
        if (instrument.Empty()) continue;

        InstrumentTransfer transfer;
        transfer.Instrument = number;
        const std::vector<MeasurementPair> pairs =
            PairMeasurements(referenceTimes, TimesOf(instrument), opt.Tolerance / kMinutesPerDay);
        transfer.Pairs = static_cast<int>(pairs.size());
        transfer.Estimate = EstimateConstants(pairs, reference, instrument, EstimationOptionsOf(opt));
        transfer.Lamp = FitLampTemperatureCoefficients(instrument.Lamp);
        // Before the new values go into the files' constants, which blocks may be evaluated with.
        const std::size_t rows = instrument.DirectSun.size();
        // Both sources are asked for rows values, so "after" lines up with the instrument's
        // DirectSun rows.
        const std::vector<double> after = ozoneAfter ? ozoneAfter(days, transfer.Estimate, rows)
                                                     : OzoneOfBlocksWithNewConstants(days, transfer.Estimate, rows, run);
        transfer.Agreement = TransferAgreement(pairs, reference, instrument, after);
        FitStrayLightOfSingle(transfer, pairs, reference, instrument, days.front()->InstrumentText, run);
        CompareStrayLightCorrection(transfer, days, rows, after, ozoneAfter, run);
        // A failed report write is reported as an error, but the transfer goes on and its results
        // are still stored.
        if (opt.sl_tc) {
            try {
                WriteLampTemperatureReport(transfer.Lamp, instrument.Constants.TC, instrument.Constants.OzoneWeight,
                                           number, ResultOutputDirectory(lastFileDirectory, opt));
            } catch (const FileWriteError& error) {
                run.Ui.Report({Severity::Error, "the lamp temperature report could not be appended", error.Path(),
                               error.Reason()});
            }
        }
        // Files' constants and the new-constants table change only here, after every analysis for
        // this instrument has used the old constants.
        StoreResults(days, transfer, opt, newConstants);
        transfers.push_back(transfer);
    }
    return transfers;
}

std::vector<InstrumentTransfer> TransferCalibrationOfRun(ProcessedFiles& files, RunContext& run,
                                                         const OzoneAfterTransfer& ozoneAfter) {
    // The processed files' own table, new-constants table and last-file directory are passed on.
    return RunCalibrationTransfer(files.Table, run, files.NewConstants, files.LastFileDirectory, ozoneAfter);
}

}  // namespace quorvane
