// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day header's choice of the constants in force from the instrument and calibration database.
#include "common/DateTime.h"

namespace quorvane {

class RunContext;
struct InstrumentConstants;

// With Recalculate on and the database holding the instrument with at least one calibration:
// chooses the calibration in force on `date` and the following one (kept in Opt.NextCalibration),
// loads the constant files of the one in force and, with InterpolCal, of the next one, whose ETCs
// only the interpolation uses (LoadCalibrationFiles), sets run.ConstantsReady and returns the
// calibration in force. Returns nullptr when nothing is chosen; the file's own constants then stay
// in force. Throws, naming the calibration and the reason, when those files do not read:
// the day is then not evaluated with the constants of another calibration or with none.
InstrumentConstants* SelectCalibrationForDay(RunContext& run, int instrumentNumber, DateTime date);

}  // namespace quorvane
