// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a calibration's constant files before it enters the database: every file it names
// must be there and read as its format demands, so that a typing mistake in a constant file is
// found when the calibration is entered, not as a wrong ozone value later.
#include <optional>
#include <string>

#include "constants/CalibrationDetails.h"

namespace quorvane {

struct InstrumentConstants;

struct ConstantFileProblem {
    ConstantFileKind Kind = ConstantFileKind::Icf;
    std::string Message;  // names the file and says why it does not read
};

// Reads every file the calibration names, each strictly (ConstantFileValues): the ICF, which every
// calibration needs, and the DCF, ZC, UVRES (rows of a wavelength and a responsivity), DWL, ETC and
// AF files unless they name no file (NamesNoFile). The first that is missing, is no regular file or
// does not read; nothing when all read.
std::optional<ConstantFileProblem> CheckCalibrationFiles(const InstrumentConstants& calibration);

}  // namespace quorvane
