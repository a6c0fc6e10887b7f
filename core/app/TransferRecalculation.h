// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Use a transferred calibration to recalculate data at once": after a calibration transfer, the
// run's files of each instrument that received new constants are read and evaluated again with
// them, in memory only: nothing is written, the results table and the database stay as they are.
#include "analyses/CalibrationTransfer.h"

namespace quorvane {

class RunContext;

// The "after" of the transfer's agreement from the files evaluated again: each day file read from
// its B-file once more, with Recalculate, and evaluated with the constants it was processed with
// (the database calibration in force, else the carried set most of its direct-sun blocks used)
// carrying the new ETCs and absorption coefficients. A block the evaluation does not give again
// (the file is no longer readable) has no value. The run's options, database and cross sections
// are used; the run must outlive the result.
OzoneAfterTransfer OzoneOfFilesEvaluatedAgain(RunContext& run);

}  // namespace quorvane
