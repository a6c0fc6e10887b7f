// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processing steps of a campaign report's run: the files are processed and their result files
// written as the Process command does, with the calibration transfer; besides, the results-table
// row of each file and each instrument's constants from before the transfer are kept for the report.
#include <map>
#include <string>
#include <vector>

#include "app/ProcessingSteps.h"
#include "app/TableRow.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

class CampaignSteps : public ProcessingSteps {
public:
    void AddTableRow(const BFileContent& content, RunContext& run) override;
    void FileFailed(const std::string& path, const std::string& reason) override;
    void TransferCalibration(ProcessedFiles& files, RunContext& run) override;

    // The rows in the order of the run, failed files included.
    const std::vector<TableRow>& Rows() const { return rows_; }
    // By instrument number: the constants the Calibration page starts from (those most of the first
    // day's ds blocks were evaluated with), as they were before the transfer changed them.
    const std::map<int, InstrumentConstants>& ConstantsBefore() const { return constantsBefore_; }

private:
    std::vector<TableRow> rows_;
    std::map<int, InstrumentConstants> constantsBefore_;
};

}  // namespace quorvane
