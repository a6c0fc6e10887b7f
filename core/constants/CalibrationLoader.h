// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading the constant files a calibration names into its record.
namespace quorvane {

class RunContext;
struct InstrumentConstants;

// Reads the ICF, DCF, DWL, ZC, AF (only with UseActualAF) and ETC files the record names, each
// strictly (ConstantFileValues), restores the standard weighting coefficients, and computes the
// cross-section coefficients (with CalculateAerosol or CalculateTemperature) and the new weightings
// (with UseNewWeightings, for a calibration with a new ETC). A companion file that is not named
// (NamesNoFile) is no file: nothing is read and nothing said, its fields keep their values (the
// standard zenith coefficients, the 1.1 nm slits), except AbsETC[1..6], which become 0.
//
// Throws (the record as it was) when the calibration names no ICF, when a file it names is
// missing, is not a regular file or does not read (ConstantFileError, naming the file, the row and
// the text found), or when the new weightings it needs cannot be computed: the constants of such a
// calibration are never evaluated.
void LoadCalibrationFiles(RunContext& run, InstrumentConstants& record);

}  // namespace quorvane
