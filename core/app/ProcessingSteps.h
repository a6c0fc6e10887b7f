// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of processing a B-file that other parts of the program provide: showing the file on
// the graph page, writing its result files, the results-table row, and after the run the
// calibration transfer. Every step but the result files and the transfer does nothing unless a front end or a
// subsystem fills it in.
#include <string>
#include <vector>

#include "analyses/CalibrationTransfer.h"
#include "app/TransferRecalculation.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "output/ResultFileWriter.h"

namespace quorvane {

class BFileContent;
class ProcessedFiles;
class RunContext;

class ProcessingSteps {
public:
    virtual ~ProcessingSteps() = default;

    // Shows the file's results on the graph page (skipped with quick processing).
    virtual void ShowOnGraphPage(BFileContent& content, RunContext& run) { (void)content, (void)run; }
    // Writes the file's result files, logs and daily average files as the options ask.
    virtual void WriteResultFiles(BFileContent& content, RunContext& run) {
        quorvane::WriteResultFiles(content, run);
    }
    // Before every file is processed again: the graph page forgets which instruments it showed.
    virtual void BeginReprocessing(RunContext& run) { (void)run; }
    // After every file was processed again (also when that stopped early).
    virtual void EndReprocessing(RunContext& run) { (void)run; }
    // Appends the file's row to the results table (TableRow::Of gives its cells).
    virtual void AddTableRow(const BFileContent& content, RunContext& run) { (void)content, (void)run; }
    // After the run, when the transfer is switched on and a file of the reference instrument was
    // processed: transfers the calibration to the other instruments' files (keeping what it found
    // in Transfers) and shows the result. With AutoCalibration the instruments' files are evaluated
    // again with their new constants for the agreement after the transfer. May throw; the driver
    // reports it.
    virtual void TransferCalibration(ProcessedFiles& files, RunContext& run) {
        Transfers = TransferCalibrationOfRun(files, run,
                                             run.Opt.AutoCalibration ? OzoneOfFilesEvaluatedAgain(run) : OzoneAfterTransfer{});
    }
    // A selected file failed (it was logged and reported): the results table gets a row that says
    // so with the reason (TableRow::Failed gives its cells).
    virtual void FileFailed(const std::string& path, const std::string& reason) { (void)path, (void)reason; }

    // What the latest calibration transfer found, per instrument that received new constants.
    std::vector<InstrumentTransfer> Transfers;
};

}  // namespace quorvane
