// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationLoader.h"

#include <array>
#include <string>

#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileLookup.h"
#include "constants/ConstantFileValues.h"
#include "constants/CrossSectionStore.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewWeightings.h"
#include "constants/SlitCoefficients.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Only indexes 2..6 are used; RestoreStandardWeights copies just those.
constexpr std::array<double, 8> kStandardO3Weights{0, 0, 0, -1, 0.5, 2.2, -1.7, 0};
constexpr std::array<double, 8> kStandardSO2Weights{0, 0, -1, 0, 0, 4.2, -3.2, 0};

bool AerosolOrTemperature(const Options& opt) { return opt.CalculateAerosol || opt.CalculateTemperature; }

// The path to read for a file the calibration names: the existing file whatever the case of its
// name, else the name itself, whose reading tells why it is not there.
std::string PathToRead(const InstrumentConstants::FileNameText& name) {
    const std::string found = FindConstantFile(name.Str());
    return found.empty() ? name.Str() : found;
}

// Reads a companion file the record names with read(record, values); nothing when it names none.
template <typename Read>
void ReadNamedFile(const char* kind, const InstrumentConstants::FileNameText& name, InstrumentConstants& record,
                   Read read) {
    if (NamesNoFile(name.View())) return;
    ConstantFileValues values(kind, PathToRead(name));
    read(record, values);
}

// Sets both the current and the new weights to the standard values, so any new weighting is
// computed from the standard values.
void RestoreStandardWeights(InstrumentConstants& record) {
    for (int i = 2; i <= 6; ++i) {
        record.O3Weight[i] = record.NewO3Weight[i] = kStandardO3Weights[i];
        record.SO2Weight[i] = record.NewSO2Weight[i] = kStandardSO2Weights[i];
    }
}

// The first pass tests whether the ozone and SO2 cross sections are available. ComputeNewWeights
// runs only when both are present, and the second pass recomputes the slit coefficients with the
// new weights now in the record.
void ComputeNewWeightings(InstrumentConstants& record, const CrossSectionTables& tables) {
    const SlitCoefficientResult first = ComputeSlitCoefficients(record, tables, true, true);
    const bool computed = first.Ozone && first.SO2 && ComputeNewWeights(record);
    if (!computed) {
        throw ConstantFileError(
            "the new weightings of a calibration with a new ETC need the ozone and SO2 cross sections at "
            "the slits' wavelengths: its DCF file and the cross-section tables");
    }
    ComputeSlitCoefficients(record, tables, true, true);
}

void ComputeCrossSectionCoefficients(RunContext& run, InstrumentConstants& record) {
    const Options& opt = run.Opt;
    const bool newWeightings = NewOzoneWeightsInForce(opt, record) || NewSO2WeightsInForce(opt, record);
    // The cross-section tables are fetched only when one of these computations needs them.
    if (!AerosolOrTemperature(opt) && !newWeightings) return;
    const CrossSectionTables tables = CrossSectionTablesForRun(run);
    if (AerosolOrTemperature(opt)) ComputeSlitCoefficients(record, tables, false, newWeightings);
    if (newWeightings) ComputeNewWeightings(record, tables);
}

}  // namespace

void LoadCalibrationFiles(RunContext& run, InstrumentConstants& record) {
    // Checked before any copy is made or any file is read.
    if (NamesNoFile(record.IcfFile.View())) throw ConstantFileError("the calibration names no ICF file");
    // Into a copy: a calibration whose files do not read keeps the values it had.
    InstrumentConstants loaded = record;
    // The ICF is read first because later readers use its values, such as the step that
    // ReadSlitWidths takes from DispersionStep.
    ReadIcfFile(loaded, PathToRead(loaded.IcfFile));
    ReadNamedFile("DCF", loaded.DcfFile, loaded, [](auto& r, auto& v) { ReadDispersion(r, v); });
    ReadNamedFile("DWL", loaded.DwlFile, loaded, [](auto& r, auto& v) { ReadSlitWidths(r, v); });
    ReadNamedFile("ZC", loaded.ZsFile, loaded, [](auto& r, auto& v) { ReadZenithCoefficients(r, v); });
    if (run.Opt.UseActualAF) {
        ReadNamedFile("AF", loaded.AfFile, loaded, [](auto& r, auto& v) { ReadActualAF(r, v); });
    }
    if (NamesNoFile(loaded.EtcFile.View())) {
        // Without an ETC file, AbsETC[1..6] become 0; AbsETC[0] keeps its value.
        for (int i = 1; i <= 6; ++i) loaded.AbsETC[i] = 0;
    } else {
        ReadNamedFile("ETC", loaded.EtcFile, loaded, [](auto& r, auto& v) { ReadEtc(r, v); });
    }
    // Runs after all files are read, so the coefficient computation below always starts from the
    // standard weights.
    RestoreStandardWeights(loaded);
    ComputeCrossSectionCoefficients(run, loaded);
    // Reached only when nothing above threw.
    record = loaded;
}

}  // namespace quorvane
