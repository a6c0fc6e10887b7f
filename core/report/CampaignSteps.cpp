// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CampaignSteps.h"

#include "bfile/BFileContent.h"
#include "files/FileTable.h"
#include "files/ProcessedFiles.h"

namespace quorvane {

void CampaignSteps::AddTableRow(const BFileContent& content, RunContext& run) {
    (void)run;
    // Rows are appended in the order the run calls this, so the report table follows the run; the
    // run context is not needed for a row.
    rows_.push_back(TableRow::Of(content));
}

void CampaignSteps::FileFailed(const std::string& path, const std::string& reason) {
    rows_.push_back(TableRow::OfFailedFile(path, reason));
}

void CampaignSteps::TransferCalibration(ProcessedFiles& files, RunContext& run) {
    // Emptied first, so an instrument with no file in this transfer keeps no constants from an
    // earlier call.
    constantsBefore_.clear();
    for (int instrument = 1; instrument < FileTable::kInstruments; ++instrument) {
        // Days run from 1 to 366 and the first day that has a file ends the search, so each
        // instrument's entry comes from its earliest day in the table.
        for (int day = 1; day <= 366; ++day) {
            const BFileContent* first = files.Table.At(instrument, day);
            if (first == nullptr) continue;
            const InstrumentConstants* set = first->MostUsedCarriedSet();
            // Without a most used carried set, the file's own constants are taken.
            constantsBefore_[instrument] = set != nullptr ? *set : first->FileConstants;
            break;
        }
    }
    // Called only after the snapshot above, because the base transfer is what changes the
    // constants that ConstantsBefore must show unchanged.
    ProcessingSteps::TransferCalibration(files, run);
}

}  // namespace quorvane
