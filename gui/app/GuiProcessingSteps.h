// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of processing a B-file that the desktop window provides: the results-table row after
// each file (a failed file's too; a file processed again renews its row), the graph page (unless
// quick), forgetting what the graph page showed before every file is processed again, and after the
// run the calibration transfer with the Calibration page.
#include <functional>

#include "app/ProcessingSteps.h"
#include "app/TableRow.h"

namespace quorvane::gui {

class ResultsTablePage;

class GuiProcessingSteps : public ProcessingSteps {
public:
    explicit GuiProcessingSteps(ResultsTablePage& table) : table_(table) {}

    void ShowOnGraphPage(BFileContent& content, RunContext& run) override;
    void BeginReprocessing(RunContext& run) override;
    void EndReprocessing(RunContext& run) override;
    void AddTableRow(const BFileContent& content, RunContext& run) override;
    void FileFailed(const std::string& path, const std::string& reason) override;
    void TransferCalibration(ProcessedFiles& files, RunContext& run) override;

    // Filled by the pages once they exist; empty hooks do nothing.
    // The graph page draws a processed file.
    std::function<void(BFileContent&, RunContext&)> GraphPage;
    // The graph page forgets which instruments it has shown (and so their legend entries).
    std::function<void(RunContext&)> ForgetShownInstruments;
    // The Calibration page shows the new constants after a transfer (its first instrument chosen).
    std::function<void(ProcessedFiles&, RunContext&)> CalibrationPage;

private:
    void PlaceRow(const TableRow& row);

    ResultsTablePage& table_;
};

}  // namespace quorvane::gui
