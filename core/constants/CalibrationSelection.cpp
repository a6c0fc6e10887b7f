// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationSelection.h"

#include <stdexcept>
#include <string>

#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/CalibrationLoader.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Loads the calibration's files; a failure names the calibration.
void LoadFilesOf(RunContext& run, int instrumentNumber, InstrumentConstants& calibration) {
    try {
        LoadCalibrationFiles(run, calibration);
    } catch (const std::exception& error) {
        // The message pads the instrument number to three digits, so 18 appears as 018, and adds
        // the start date and the loader's reason.
        throw std::runtime_error(StringPrintf("the calibration of instrument %03d from ", instrumentNumber) +
                                 FormatDateTime("yyyy-mm-dd hh:nn", calibration.StartingDate) +
                                 " cannot be used: " + error.what());
    }
}

}  // namespace

InstrumentConstants* SelectCalibrationForDay(RunContext& run, int instrumentNumber, DateTime date) {
    if (!run.Opt.Recalculate || run.Database == nullptr) return nullptr;
    const CalibrationChoice choice = run.Database->SelectCalibration(instrumentNumber, date);
    if (choice.InForce == nullptr) return nullptr;
    // An optional hook, called only when a calibration has been chosen and is about to be loaded.
    if (run.BeforeCalibrationLoad) run.BeforeCalibrationLoad();
    LoadFilesOf(run, instrumentNumber, *choice.InForce);
    // The next calibration's constants enter only the interpolation between the two.
    if (run.Opt.InterpolCal && choice.Next != choice.InForce) LoadFilesOf(run, instrumentNumber, *choice.Next);
    // Set only after every load succeeded; a throw leaves both ConstantsReady and NextCalibration
    // as they were.
    run.ConstantsReady = true;
    run.Opt.NextCalibration = choice.Next;
    return choice.InForce;
}

}  // namespace quorvane
