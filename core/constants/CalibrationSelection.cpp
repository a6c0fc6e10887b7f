// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationSelection.h"

#include "constants/AllInstruments.h"
#include "constants/CalibrationLoader.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

InstrumentConstants* SelectCalibrationForDay(RunContext& run, int instrumentNumber, DateTime date) {
    if (!run.Opt.Recalculate || run.Database == nullptr) return nullptr;
    const CalibrationChoice choice = run.Database->SelectCalibration(instrumentNumber, date);
    if (choice.InForce == nullptr) return nullptr;
    if (run.BeforeCalibrationLoad) run.BeforeCalibrationLoad();
    if (LoadCalibrationFiles(run, *choice.InForce)) run.ConstantsReady = true;
    if (LoadCalibrationFiles(run, *choice.Next)) run.ConstantsReady = true;
    run.Opt.NextCalibration = choice.Next;
    return choice.InForce;
}

}  // namespace quorvane
