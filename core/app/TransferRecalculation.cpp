// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TransferRecalculation.h"

#include <limits>
#include <string>

#include "analyses/MeasurementCollection.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {

namespace {

// Reads and evaluates; writes nothing, adds no row and transfers nothing.
class EvaluationOnly : public ProcessingSteps {
public:
    // Only the two steps that act in the base class are emptied; the others already do nothing
    // there.
    void WriteResultFiles(BFileContent&, RunContext&) override {}
    void TransferCalibration(ProcessedFiles&, RunContext&) override {}
};

// The files were read once in the run and told the operator what was wrong with them then.
class Quiet : public UserInterface {
public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    // Every question is answered with Cancel, and nothing is shown.
    Answer AskOkCancel(const std::string&, const std::string&, MessageIcon) override { return Answer::Cancel; }
    void Report(const RunMessage&) override {}
};

std::string PathOf(const BFileContent& content) {
    if (content.Directory.empty()) return content.FileName;
    return content.Directory + "/" + content.FileName;
}

// Order of choice: constants calibrated from the database in force, else the carried set used
// most, else the day's own constants.
const InstrumentConstants& ConstantsOfDay(const BFileContent& content) {
    const DH* header = content.HeaderInForce();
    if (header != nullptr && header->CalibratedFromDatabase()) return *header->ConstantsInForce;
    if (const InstrumentConstants* set = content.MostUsedCarriedSet()) return *set;
    return content.DayConstants();
}

std::vector<const ScanMeasurement*> TransferBlocksOf(const BFileContent& content) {
    std::vector<const ScanMeasurement*> blocks;
    // DsBlocks is indexed from 1 up to DsCount inclusive.
    for (int b = 1; b <= content.DsCount(); ++b) {
        if (EntersTransfer(content.DsBlocks[b])) blocks.push_back(&content.DsBlocks[b]);
    }
    return blocks;
}

std::vector<double> OzoneOfDaysEvaluatedAgain(const std::vector<BFileContent*>& days, const EstimatedConstants& estimate,
                                              std::size_t rows, RunContext& run) {
    // The run's options are copied, so run.Opt is unchanged. Recalculate is forced on so the
    // blocks are evaluated again with the override's constants, and quick processing skips the
    // graph page.
    Options options = run.Opt;
    options.Recalculate = true;
    options.QuickProcess = true;
    options.TransferCalibration = false;
    options.sl_tc = false;
    options.UVFiles = false;
    Quiet quiet;
    RunContext again(options, quiet);
    again.Database = run.Database;
    again.CrossSections = run.CrossSections;
    InstrumentConstants constants{};
    // The lambda returns the address of the local constants, which is captured by reference and
    // reassigned before each day is processed. Every header of that day is therefore evaluated
    // with that day's transferred constants.
    again.ConstantsOverride = [&constants](const DH&) { return &constants; };
    const ErrorLog noLog("");
    EvaluationOnly steps;

    std::vector<double> ozone;
    ozone.reserve(rows);
    for (const BFileContent* day : days) {
        if (ozone.size() >= rows) break;
        constants = WithTransferredConstants(ConstantsOfDay(*day), estimate);
        // A fresh list for each day puts the day's only file in slot 1, which At(1) reads below.
        ProcessedFiles scratch;
        ProcessingDriver driver(again, scratch, noLog, steps);
        // When the file fails, after stays empty and every block of the day gets NaN.
        const bool evaluated = driver.ProcessFiles({PathOf(*day)}).Processed == 1;
        const std::vector<const ScanMeasurement*> before = TransferBlocksOf(*day);
        const std::vector<const ScanMeasurement*> after =
            evaluated ? TransferBlocksOf(*scratch.List.At(1)) : std::vector<const ScanMeasurement*>{};
        for (std::size_t i = 0; i < before.size() && ozone.size() < rows; ++i) {
            // Blocks are paired by position and kept only when their read times match. Otherwise
            // NaN holds the row's place. Example: 3 blocks before and 2 matching after give [o1,
            // o2, NaN].
            const bool same = i < after.size() && after[i]->Read.Time == before[i]->Read.Time;
            ozone.push_back(same ? after[i]->Computed.Ozone : std::numeric_limits<double>::quiet_NaN());
        }
    }
    return ozone;
}

}  // namespace

OzoneAfterTransfer OzoneOfFilesEvaluatedAgain(RunContext& run) {
    // The callable holds run by reference, so run must outlive every call made to it.
    return [&run](const std::vector<BFileContent*>& days, const EstimatedConstants& estimate, std::size_t rows) {
        return OzoneOfDaysEvaluatedAgain(days, estimate, rows, run);
    };
}

}  // namespace quorvane
