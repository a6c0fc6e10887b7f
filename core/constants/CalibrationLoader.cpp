// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationLoader.h"

#include <array>
#include <string>

#include "common/InputStream.h"
#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileLookup.h"
#include "constants/CrossSectionStore.h"
#include "constants/InstrumentConstants.h"
#include "constants/SlitCoefficients.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

constexpr std::array<double, 8> kStandardO3Weights{0, 0, 0, -1, 0.5, 2.2, -1.7, 0};
constexpr std::array<double, 8> kStandardSO2Weights{0, 0, -1, 0, 0, 4.2, -3.2, 0};

bool AerosolOrTemperature(const Options& opt) { return opt.CalculateAerosol || opt.CalculateTemperature; }

void Warn(RunContext& run, const std::string& text) {
    if (run.WarningsEnabled) run.Ui.Report(RunMessage{Severity::Warning, text, "", "", ""});
}

// Opens the constant file a record names (its name matched without regard to case).
bool OpenConstantFile(const std::string& path, InputStream& stream) {
    const std::string found = FindConstantFile(path);
    return !found.empty() && stream.Open(found);
}

bool LoadIcf(RunContext& run, InstrumentConstants& record) {
    const std::string path = record.IcfFile.Str();
    const std::string found = FindConstantFile(path);
    if (!found.empty() && ReadIcfFile(record, found)) return true;
    Warn(run, "Can't open ICF file " + path);
    return false;
}

bool LoadDcf(RunContext& run, InstrumentConstants& record) {
    InputStream stream;
    if (OpenConstantFile(record.DcfFile.Str(), stream)) {
        ReadDispersion(record, stream);
        return true;
    }
    Warn(run, "Can't open DCF file " + record.DcfFile.Str());
    return false;
}

bool LoadDwl(RunContext& run, InstrumentConstants& record) {
    InputStream stream;
    if (OpenConstantFile(record.DwlFile.Str(), stream)) {
        ReadSlitWidths(record, stream);
        return true;
    }
    // Told as a warning, not asked: the run goes on with the standard slit widths either way.
    if (run.Opt.DwlWarning && AerosolOrTemperature(run.Opt))
        Warn(run, "Can't open DWL file " + record.DwlFile.Str() + ". Will use 1.1 nm slit widths.");
    return false;
}

bool LoadZenithCoefficients(RunContext& run, InstrumentConstants& record) {
    InputStream stream;
    if (OpenConstantFile(record.ZsFile.Str(), stream)) {
        ReadZenithCoefficients(record, stream);
        return true;
    }
    Warn(run, "Can't open ZC file " + record.ZsFile.Str() + ". Will use standard values.");
    return false;
}

void LoadActualAF(const RunContext& run, InstrumentConstants& record) {
    if (!run.Opt.UseActualAF) return;
    InputStream stream;
    if (OpenConstantFile(record.AfFile.Str(), stream)) ReadActualAF(record, stream);
}

bool LoadEtc(RunContext& run, InstrumentConstants& record) {
    InputStream stream;
    if (OpenConstantFile(record.EtcFile.Str(), stream)) {
        ReadEtc(record, stream);
        return true;
    }
    for (int i = 1; i <= 6; ++i) record.AbsETC[i] = 0;
    if (AerosolOrTemperature(run.Opt)) {
        Warn(run, "Can't open ETC file " + record.EtcFile.Str() + ". Will not calculate aerosol or temperature.");
    }
    return false;
}

void RestoreStandardWeights(InstrumentConstants& record) {
    for (int i = 2; i <= 6; ++i) {
        record.O3Weight[i] = record.NewO3Weight[i] = kStandardO3Weights[i];
        record.SO2Weight[i] = record.NewSO2Weight[i] = kStandardSO2Weights[i];
    }
}

void ComputeCrossSectionCoefficients(RunContext& run, InstrumentConstants& record) {
    const Options& opt = run.Opt;
    if (!AerosolOrTemperature(opt) && !opt.UseNewWeightings) return;
    const CrossSectionTables tables = CrossSectionTablesForRun(run);
    if (AerosolOrTemperature(opt)) ComputeSlitCoefficients(record, tables, false, opt.UseNewWeightings);
    if (opt.UseNewWeightings) {
        ComputeSlitCoefficients(record, tables, true, true);
        ComputeNewWeights(record);
        ComputeSlitCoefficients(record, tables, true, true);
    }
}

}  // namespace

bool LoadCalibrationFiles(RunContext& run, InstrumentConstants& record) {
    bool allFound = LoadIcf(run, record);
    allFound = LoadDcf(run, record) && allFound;
    allFound = LoadDwl(run, record) && allFound;
    allFound = LoadZenithCoefficients(run, record) && allFound;
    LoadActualAF(run, record);
    allFound = LoadEtc(run, record) && allFound;
    RestoreStandardWeights(record);
    ComputeCrossSectionCoefficients(run, record);
    return allFound;
}

}  // namespace quorvane
