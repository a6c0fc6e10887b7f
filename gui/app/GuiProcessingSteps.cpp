// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiProcessingSteps.h"

#include "app/ResultsTablePage.h"
#include "app/TableRow.h"

namespace quorvane::gui {

void GuiProcessingSteps::ShowOnGraphPage(BFileContent& content, RunContext& run) {
    // An unset hook is skipped, so processing goes on without a graph page.
    if (GraphPage) GraphPage(content, run);
}

void GuiProcessingSteps::BeginReprocessing(RunContext& run) {
    // Between BeginRenewal and EndRenewal, PlaceRow renews existing rows instead of appending new
    // ones.
    if (ForgetShownInstruments) ForgetShownInstruments(run);
    table_.BeginRenewal();
}

void GuiProcessingSteps::EndReprocessing(RunContext&) {
    table_.EndRenewal();
}

void GuiProcessingSteps::AddTableRow(const BFileContent& content, RunContext&) {
    PlaceRow(TableRow::Of(content));
}

void GuiProcessingSteps::FileFailed(const std::string& path, const std::string& reason) {
    PlaceRow(TableRow::OfFailedFile(path, reason));
}

void GuiProcessingSteps::PlaceRow(const TableRow& row) {
    // While the table is renewing, a file processed again replaces its row; otherwise a new row is
    // appended.
    if (table_.Renewing()) table_.RenewTableRow(row);
    else table_.AddTableRow(row);
}

void GuiProcessingSteps::TransferCalibration(ProcessedFiles& files, RunContext& run) {
    // The base class's transfer runs before the page hook, which then shows what it produced.
    ProcessingSteps::TransferCalibration(files, run);
    if (CalibrationPage) CalibrationPage(files, run);
}

}  // namespace quorvane::gui
