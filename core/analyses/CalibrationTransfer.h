// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration transfer after a processing run: new extraterrestrial constants (and absorption
// constants) for every instrument of the run from its direct-sun blocks paired with those of the
// reference instrument, and the standard-lamp temperature coefficients.
#include <string>
#include <vector>

#include "analyses/ConstantsEstimation.h"
#include "analyses/LampTemperatureCoefficients.h"
#include "analyses/StrayLightFit.h"

namespace quorvane {

class FileTable;
struct MeasurementTable;
class NewConstantsTable;
class ProcessedFiles;
class RunContext;

// What the transfer found for one instrument.
struct InstrumentTransfer {
    int Instrument = 0;
    int Pairs = 0;  // pairs of blocks, before the air-mass limit
    EstimatedConstants Estimate{};
    LampTemperatureResult Lamp{};
    // Single-monochromator instruments only: the stray-light model over all pairs (whatever their
    // air mass) and the instrument's agreement with the reference before and after its correction.
    bool SingleMonochromator = false;
    StrayLightFitResult StrayLight{};
    std::vector<StrayLightAgreementPoint> StrayLightAgreement;
};

// The pairs as the stray-light fit sees them, the residual with the absorption coefficient a1 the
// new constants hold.
std::vector<StrayLightPair> StrayLightPairsOf(const std::vector<MeasurementPair>& pairs,
                                              const MeasurementTable& reference, const MeasurementTable& instrument,
                                              double a1);

// Runs the transfer over the files of the table (days 1..366) with the reference instrument of the
// options: the new values go into the constants of every processed file of each instrument and
// into the new-constants table. lastFileDirectory is the directory of the run's last file (for
// the "sl-tc." report beside the result files). Throws std::invalid_argument when the reference
// instrument number is not a number.
std::vector<InstrumentTransfer> RunCalibrationTransfer(const FileTable& files, RunContext& run,
                                                       NewConstantsTable& newConstants,
                                                       const std::string& lastFileDirectory);

// The transfer over the processed files into their new-constants table; the "sl-tc." report goes
// beside the last file of the latest run when the result files go beside the B-files.
std::vector<InstrumentTransfer> TransferCalibrationOfRun(ProcessedFiles& files, RunContext& run);

}  // namespace quorvane
