// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading the constant files a calibration names into its record.
namespace quorvane {

class RunContext;
struct InstrumentConstants;

// Reads the ICF, DCF, DWL, ZC, AF (only with UseActualAF and an existing file) and ETC files the
// record names, restores the standard weighting coefficients, and computes the cross-section
// coefficients (with CalculateAerosol or CalculateTemperature) and the new weightings (with
// UseNewWeightings). A missing file is reported through the run's user interface with the warnings
// switch on (the DWL and ETC messages only when aerosol or temperature are asked for; Cancel on the
// DWL message silences it for the run by clearing DwlWarning) and leaves the fields it would fill
// as they were, except a missing ETC file, which clears AbsETC[1..6]. True when the ICF, DCF, DWL,
// ZC and ETC files could all be opened.
bool LoadCalibrationFiles(RunContext& run, InstrumentConstants& record);

}  // namespace quorvane
