// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration transfer after a processing run: new extraterrestrial constants (and absorption
// constants) for every instrument of the run from its direct-sun blocks paired with those of the
// reference instrument, and the standard-lamp temperature coefficients.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analyses/ConstantsEstimation.h"
#include "analyses/LampTemperatureCoefficients.h"
#include "analyses/TransferAgreement.h"
#include "analyses/StrayLightFit.h"

namespace quorvane {

class BFileContent;
class FileTable;
struct InstrumentConstants;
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
    // The instrument's ozone against the reference's over the pairs, before and after the new
    // constants (after: each paired block evaluated with the new constants).
    TransferAgreement Agreement;
    // Single-monochromator instruments only: the stray-light model over all pairs (whatever their
    // air mass); with a model, Agreement also holds the ozone with the new constants without and with
    // its correction.
    bool SingleMonochromator = false;
    StrayLightFitResult StrayLight{};
};

// The constants with the transfer's new ETCs and absorption coefficients.
InstrumentConstants WithTransferredConstants(InstrumentConstants constants, const EstimatedConstants& estimate);

// The instrument's ozone with the new constants, one value per row of its measurement table: the
// direct-sun blocks of its day files that enter the transfer (EntersTransfer), in the order of the
// days and blocks, at most rows of them; NaN for a block without a value.
using OzoneAfterTransfer = std::function<std::vector<double>(const std::vector<BFileContent*>& days,
                                                             const EstimatedConstants& estimate, std::size_t rows)>;

// The default "after": each block's ozone with the new constants from its mean double ratio and air
// mass (BlockOzoneWith), for files whose records are no longer held.
std::vector<double> OzoneOfBlocksWithNewConstants(const std::vector<BFileContent*>& days,
                                                  const EstimatedConstants& estimate, std::size_t rows,
                                                  const RunContext& run);

// The pairs as the stray-light fit sees them, the residual with the absorption coefficient a1 the
// new constants hold.
std::vector<StrayLightPair> StrayLightPairsOf(const std::vector<MeasurementPair>& pairs,
                                              const MeasurementTable& reference, const MeasurementTable& instrument,
                                              double a1);

// Runs the transfer over the files of the table (days 1..366) with the reference instrument of the
// options: the new values go into the constants of every processed file of each instrument and
// into the new-constants table. ozoneAfter gives the instrument's ozone with the new constants
// (OzoneOfBlocksWithNewConstants when empty). lastFileDirectory is the directory of the run's last file (for
// the "sl-tc." report beside the result files). Throws std::invalid_argument when the reference
// instrument number is not a number.
std::vector<InstrumentTransfer> RunCalibrationTransfer(const FileTable& files, RunContext& run,
                                                       NewConstantsTable& newConstants,
                                                       const std::string& lastFileDirectory,
                                                       const OzoneAfterTransfer& ozoneAfter = {});

// The transfer over the processed files into their new-constants table; the "sl-tc." report goes
// beside the last file of the latest run when the result files go beside the B-files.
std::vector<InstrumentTransfer> TransferCalibrationOfRun(ProcessedFiles& files, RunContext& run,
                                                         const OzoneAfterTransfer& ozoneAfter = {});

}  // namespace quorvane
