// SPDX-License-Identifier: GPL-3.0-or-later
#include "woudc/WoudcExportCommand.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "app/GuiSession.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "options/SettingsFile.h"
#include "constants/AllInstruments.h"
#include "files/FileTable.h"
#include "files/ProcessedFiles.h"
#include "output/WoudcExport.h"
#include "woudc/WoudcStationDialog.h"

namespace quorvane::gui {

namespace {

// Adds the WOUDC station and export entries to the main window's File menu and runs the export.
// Export builds a plan from the processed files, the settings file and today's date. While the
// plan names an instrument without station metadata, it asks the user, opens the station dialog
// through EditStation and plans again, so metadata just saved is read back. Problems stop the
// export before any file is written, and existing month files need confirmation before
// WriteWoudcExport runs. ChooseDirectory and EditStation are function members so that other
// callables can replace the dialogs.
constexpr const char* kTitle = "Export WOUDC TotalOzone";

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    // Each line is preceded by a newline, so the result can follow a heading directly; an empty
    // vector gives an empty string.
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

}  // namespace

WoudcExportCommand::WoudcExportCommand(GuiSession& session) : session_(session) {
    MainForm& form = session.MainWindow();
    ExportWoudc1 = new QAction(QString::fromUtf8("Export WOUDC TotalOzone\u2026"), this);
    ExportWoudc1->setObjectName("ExportWoudc1");
    form.File1->insertAction(form.Exit1, ExportWoudc1);
    // The export action goes just above Exit, then a separator between it and Exit.
    form.File1->insertSeparator(form.Exit1);
    connect(ExportWoudc1, &QAction::triggered, this, &WoudcExportCommand::ExportWoudc1Click);
    WoudcStation1 = new QAction(QString::fromUtf8("WOUDC station\u2026"), this);
    WoudcStation1->setObjectName("WoudcStation1");
    // The station entry is inserted above the export entry.
    form.File1->insertAction(ExportWoudc1, WoudcStation1);
    connect(WoudcStation1, &QAction::triggered, this, &WoudcExportCommand::WoudcStation1Click);
    StationDialog = new WoudcStationDialog(&form);
    ChooseDirectory = [this] { return AskForDirectory(); };
    EditStation = [this](int instrument) { return PrepareStationDialog(instrument).exec() == QDialog::Accepted; };
}

QString WoudcExportCommand::AskForDirectory() const {
    return QFileDialog::getExistingDirectory(&session_.MainWindow(), kTitle, session_.MainWindow().CurrentDirectory());
}

void WoudcExportCommand::ExportWoudc1Click() {
    // Does nothing while a run is active.
    if (session_.RunActive()) return;
    try {
        const QString directory = ChooseDirectory();
        if (!directory.isEmpty()) Export(directory);
    } catch (const std::exception& error) {
        session_.Ui().ShowMessage("Error", error.what(), MessageIcon::Error);
    }
}

WoudcStationDialog& WoudcExportCommand::PrepareStationDialog(int instrument) {
    std::set<int> instruments;
    const AllInstruments& database = session_.Database();
    // The set drops duplicates and keeps the numbers ascending, so the dialog lists each
    // instrument once and in order.
    for (int p = 0; p < database.Count(); ++p) instruments.insert(database.NumberAt(p));
    const ProcessedFiles& files = session_.Files();
    int selected = 0;
    // Files are numbered from 1 to Count; empty slots are skipped.
    for (int number = 1; number <= files.List.Count(); ++number) {
        const BFileContent* content = files.List.At(number);
        if (content == nullptr) continue;
        try {
            // A file whose instrument text does not parse, or lies outside 1..999, adds nothing.
            const int instrument = IntegerValueOf(content->InstrumentText);
            if (instrument < 1 || instrument > 999) continue;
            instruments.insert(instrument);
            // The first valid processed instrument becomes the default selection.
            if (selected == 0) selected = instrument;
        } catch (const std::exception&) {
        }
    }
    // A given instrument overrides that default and is listed even if no file or database entry
    // has it.
    if (instrument > 0) {
        instruments.insert(instrument);
        selected = instrument;
    }
    StationDialog->Open(session_.SettingsPath(), std::vector<int>(instruments.begin(), instruments.end()), selected);
    return *StationDialog;
}

void WoudcExportCommand::WoudcStation1Click() {
    if (session_.RunActive()) return;
    PrepareStationDialog().exec();
}

WoudcExportPlan WoudcExportCommand::Plan(const QString& directory) const {
    std::vector<const BFileContent*> contents;
    const ProcessedFiles& files = session_.Files();
    for (int number = 1; number <= files.List.Count(); ++number) contents.push_back(files.List.At(number));
    // The settings file is read again at each plan, so station metadata saved since the last plan
    // counts.
    const SettingsFile settings(session_.SettingsPath());
    return PlanWoudcExport(contents, settings, session_.Opt(), directory.toStdString(), Today());
}

bool WoudcExportCommand::AskForStation(const WoudcMissingMetadata& missing) {
    const Answer answer = session_.Ui().AskOkCancel(
        "WOUDC station", missing.Text + ".\n\nEnter the station metadata of the instrument now?", MessageIcon::Warning);
    // The dialog opens only after OK; Cancel, or closing the dialog without saving, gives false.
    return answer == Answer::Ok && EditStation(missing.Instrument);
}

void WoudcExportCommand::Export(const QString& directory) {
    UserInterface& ui = session_.Ui();
    WoudcExportPlan plan = Plan(directory);
    // Each instrument that lacks station metadata is offered the station dialog, until the metadata
    // is complete or the user gives up.
    while (!plan.MissingMetadata.empty()) {
        // Copied, because plan is replaced further down.
        const WoudcMissingMetadata missing = plan.MissingMetadata.front();
        if (!AskForStation(missing)) {
            ui.ShowMessage("Error", "No file was written.\n" + missing.Text + " (File > WOUDC station\u2026).",
                           MessageIcon::Error);
            return;
        }
        // The loop ends only when no instrument lacks metadata or the user declines.
        plan = Plan(directory);
    }
    // Computed before the checks so the left-out days appear both in the nothing-to-export message
    // and in the written-files message.
    const std::string notes = plan.Notes.empty() ? "" : "\n\nLeft out:" + Lines(plan.Notes);
    if (!plan.Problems.empty()) {
        ui.ShowMessage("Error", "No file was written." + Lines(plan.Problems), MessageIcon::Error);
        return;
    }
    if (plan.Files.empty()) {
        ui.ShowMessage("Information", "No processed day has total ozone to export." + notes, MessageIcon::Information);
        return;
    }
    // Declining the replacement question writes nothing.
    const std::vector<std::string> existing = ExistingWoudcFiles(plan);
    if (!existing.empty() &&
        ui.AskOkCancel("Warning!",
                       "Files of these months exist already:" + Lines(existing) +
                           "\n\nA resubmission must raise the data version. Replace them?",
                       MessageIcon::Warning) != Answer::Ok) {
        return;
    }
    const std::vector<std::string> written = WriteWoudcExport(plan, true);
    ui.ShowMessage("Information", "WOUDC TotalOzone files written:" + Lines(written) + notes, MessageIcon::Information);
}

}  // namespace quorvane::gui
