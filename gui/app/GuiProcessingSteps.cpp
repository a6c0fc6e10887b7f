// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiProcessingSteps.h"

#include "app/ResultsTablePage.h"
#include "app/TableRow.h"

namespace quorvane::gui {

void GuiProcessingSteps::ShowOnGraphPage(BFileContent& content, RunContext& run) {
    if (GraphPage) GraphPage(content, run);
}

void GuiProcessingSteps::BeginReprocessing(RunContext& run) {
    if (ForgetShownInstruments) ForgetShownInstruments(run);
}

void GuiProcessingSteps::AddTableRow(const BFileContent& content, RunContext&) {
    table_.AddTableRow(TableRow::Of(content));
}

void GuiProcessingSteps::FileFailed(const std::string& path, const std::string& reason) {
    table_.AddTableRow(TableRow::OfFailedFile(path, reason));
}

void GuiProcessingSteps::TransferCalibration(ProcessedFiles& files, RunContext& run) {
    ProcessingSteps::TransferCalibration(files, run);
    if (CalibrationPage) CalibrationPage(files, run);
}

}  // namespace quorvane::gui
