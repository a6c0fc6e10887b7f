// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "analyses/NewCalibrationOffer.h"
#include "files/BFilePaths.h"
#include "app/MessagesPage.h"
#include "app/ResultsTablePage.h"
#include "app/TableRow.h"
#include "app/WindowPlacement.h"
#include "bfile/BFileContent.h"
#include "bfile/SunScanCollections.h"
#include "common/FileReplacement.h"
#include "common/FileWriteError.h"
#include "constants/CrossSectionStore.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "browser/BFileChangeWatcher.h"
#include "browser/BrowserPanel.h"
#include "browser/RecentDirsMenu.h"
#include "app/SettingsFileWatcher.h"
#include "app/StatusPanelBar.h"
#include "constants/InstrumentEditor.h"
#include "options/InstrumentConstantsPage.h"
#include "charts/SlTcPage.h"
#include "pages/LangleyPage.h"
#include "pages/SunScanPage.h"
#include "woudc/WoudcExportCommand.h"
#include "woudc/WoudcStationDialog.h"
#include "options/OptionsStore.h"
#include "options/SettingsPaths.h"

namespace quorvane::gui {

namespace {

// "error: PATH: B-file not processed: not found"
std::string MessageLineWithLevel(const RunMessage& message) {
    return std::string(SeverityWord(message.Level)) + ": " + MessageLine(message);
}

// Messages of a run without anyone at the screen: written to standard error, questions answered OK.
Answer WriteToStandardError(const std::string& title, const std::string& text, MessageIcon, bool) {
    std::cerr << "quorvane: " << title << ": " << text << "\n";
    return Answer::Ok;
}

std::vector<std::string> ToStdStrings(const QStringList& texts) {
    std::vector<std::string> result;
    for (const QString& text : texts) result.push_back(text.toStdString());
    return result;
}

// The directory the browser opens for a command-line path: a directory itself, else the file's.
QString BrowserDirectoryOf(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

}  // namespace

GuiSession::GuiSession(std::string settingsPath) : GuiSession(SessionSetup{std::move(settingsPath), {}, false}) {}

GuiSession::GuiSession(const SessionSetup& setup)
    : settingsPath_(setup.SettingsPath), errorLog_(ErrorLogPath(setup.SettingsPath)), unattended_(setup.Unattended) {
    settings_.Load(settingsPath_);
    reload_ = std::make_unique<SettingsReload>(settings_, database_, options_);

    // 1. The main window.
    mainForm_ = std::make_unique<MainForm>();
    // 2. The wait window.
    waitWindow_ = std::make_unique<WaitWindow>(mainForm_.get());
    ui_ = std::make_unique<GuiUserInterface>(mainForm_.get(), *waitWindow_);
    if (unattended_) ui_->SetMessageSink(WriteToStandardError);
    run_ = std::make_unique<RunContext>(options_, *ui_);
    run_->Database = &database_;

    // 3. The options dialog. Creating it loads the database and then the options.
    fileChooser_ = std::make_unique<DialogFileChooser>(mainForm_.get());
    CreateOptionsDialog(setup.Assignments);

    // 4. The progress window; from now on the database code may warn.
    progressWindow_ = std::make_unique<ProgressWindow>(mainForm_.get());
    ui_->AttachProgressWindow(*progressWindow_);
    ui_->QuickProcessOption = [this] { return options_.QuickProcess; };
    run_->WarningsEnabled = true;

    // 5. and 6. The new-calibration and new-instrument dialogs.
    newCalibration_ = std::make_unique<CalibrationDialog>(optionsForm_.get());
    newInstrument_ = std::make_unique<NewInstrumentDialog>(optionsForm_.get());
    optionsForm_->UseDialogs(newInstrument_.get(), newCalibration_.get());

    // 7. The axis-limits dialog: the graph page made it with the main window (step 1) and keeps it,
    //    since it edits that page's axes.

    steps_ = std::make_unique<GuiProcessingSteps>(*mainForm_->TablePage);
    ConnectGraphPage();
    ConnectMessagesPage();
    ConnectAnalysisPages();
    CreateCalibrationPage();
    steps_->CalibrationPage = [this](ProcessedFiles&, RunContext&) { ShowCalibrationPage(); };
    driver_ = std::make_unique<ProcessingDriver>(*run_, files_, errorLog_, *steps_);

    ConnectWindow();
    RegisterSnapshots();
    woudcExport_ = std::make_unique<WoudcExportCommand>(*this);
    snapshots_.Register("woudc-station", [this]() -> QWidget* { return &woudcExport_->PrepareStationDialog(); });

    // Saves of quorvane-cli and other windows reach this window without a restart.
    settingsWatcher_ = new SettingsFileWatcher(QString::fromStdString(settingsPath_), mainForm_.get());
    QObject::connect(settingsWatcher_, &SettingsFileWatcher::Changed, mainForm_.get(), [this] { SettingsFileChanged(); });
}

GuiSession::~GuiSession() = default;

void GuiSession::LoadDatabase() {
    waitWindow_->Begin("Loading...");
    for (const std::string& problem : database_.LoadDatabase(settings_, *ui_))
        optionWarnings_.push_back(settingsPath_ + ": " + problem);
    waitWindow_->End();
}

void GuiSession::SaveDatabase() {
    waitWindow_->Begin("Saving...");
    InstrumentEditor& editor = optionsForm_->InstrumentConstants->Editor();
    const int shownInstrument = editor.ShownInstrumentNumber();
    std::vector<std::string> problems;
    try {
        problems = database_.SaveDatabase(settings_, *ui_);
    } catch (...) {
        waitWindow_->End();
        throw;
    }
    waitWindow_->End();
    // The save took in instruments and calibrations other programs had saved: the panels show them.
    if (database_.TookInChanges) editor.ShowReloadedDatabase(shownInstrument);
    for (std::string& problem : problems) problem = settingsPath_ + ": " + problem;
    ShowWarnings(problems);
}

void GuiSession::ShowWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    std::string text;
    for (const std::string& warning : warnings) text += (text.empty() ? "" : "\n") + warning;
    if (unattended_) {
        for (const std::string& warning : warnings) std::cerr << "quorvane: warning: " << warning << "\n";
        return;
    }
    ui_->ShowMessage("Warning!", text, MessageIcon::Warning);
}

void GuiSession::SettingsFileChanged() {
    switch (reload_->Decide(running_, optionsForm_->isVisible())) {
        case SettingsReload::Decision::Nothing: return;
        case SettingsReload::Decision::ReloadWhenIdle: reloadPending_ = true; return;
        case SettingsReload::Decision::ReloadNow: ReloadSettings(); return;
    }
}

void GuiSession::ReloadIfPending() {
    if (!reloadPending_) return;
    reloadPending_ = false;
    SettingsFileChanged();
}

void GuiSession::ReloadSettings() {
    InstrumentEditor& editor = optionsForm_->InstrumentConstants->Editor();
    const int shownInstrument = editor.ShownInstrumentNumber();
    const SettingsReload::Outcome outcome = reload_->Reload();
    if (outcome.DatabaseChanged) editor.ShowReloadedDatabase(shownInstrument);
    if (!outcome.OptionsTaken.empty()) {
        mainForm_->ShowOptions();
        SetCalibrationPageVisible(options_.TransferCalibration);
    }
    const std::string status = outcome.StatusText();
    if (!status.empty()) mainForm_->MainStatusBar->showMessage(QString::fromStdString(status));
    ShowWarnings(outcome.Problems);
}

void GuiSession::LoadOptions(const std::vector<std::string>& assignments) {
    for (const std::string& problem : quorvane::LoadOptions(options_, settings_))
        optionWarnings_.push_back(settingsPath_ + ": " + problem);
    reload_->RememberOptionsAsRead(optionWarnings_);
    for (const std::string& assignment : assignments) options_.SetAssignment(assignment, OptionSource::SetByName);
    WindowPlacement placement;
    placement.Load(settings_);
    // The pictures of --snapshot show the window at its own size, whatever screen there is.
    mainForm_->UseOptions(options_, placement, unattended_ ? ScreenRect{} : MainForm::AvailableScreenArea());
    mainForm_->RecentDirectories->Load(settings_);
}

QStringList GuiSession::SettingsWarnings() const {
    QStringList warnings;
    if (!settings_.LoadProblem().empty()) warnings << QString::fromStdString(settings_.LoadProblem());
    for (const std::string& warning : optionWarnings_) warnings << QString::fromStdString(warning);
    return warnings;
}

void GuiSession::ShowSettingsWarnings() {
    const QStringList warnings = SettingsWarnings();
    if (warnings.isEmpty()) return;
    if (unattended_) {
        for (const QString& warning : warnings) std::cerr << "quorvane: warning: " << warning.toStdString() << "\n";
        return;
    }
    ui_->ShowMessage("Warning!", warnings.join("\n").toStdString(), MessageIcon::Warning);
}

void GuiSession::CreateOptionsDialog(const std::vector<std::string>& assignments) {
    OptionsFormHooks hooks;
    hooks.LoadDatabaseAndOptions = [this, assignments] {
        LoadDatabase();
        LoadOptions(assignments);
    };
    hooks.SaveDatabase = [this] { SaveDatabase(); };
    optionsForm_ = std::make_unique<OptionsForm>(settings_, database_, *run_, *fileChooser_, hooks, mainForm_.get());
    OptionsForm* form = optionsForm_.get();
    QObject::connect(form, &OptionsForm::OptionsShown, mainForm_.get(), &MainForm::ShowOptions);
    QObject::connect(form, &OptionsForm::CalibrationPageVisibilityChanged, mainForm_.get(),
                     [this](bool visible) { SetCalibrationPageVisible(visible); });
    QObject::connect(form, &OptionsForm::SavingOptions, mainForm_.get(), [this] { StorePlacement(); });
    QObject::connect(form, &OptionsForm::OptionsSaved, mainForm_.get(), [this] { reload_->RememberOptionsSaved(); });
    // The progress window's Quick and the dialog's "Quick process" are one switch.
    QObject::connect(form, &OptionsForm::QuickProcessChanged, mainForm_.get(),
                     [this](bool quick) { ui_->SetQuickRequested(quick); });
    SetCalibrationPageVisible(options_.TransferCalibration);
}

void GuiSession::CreateCalibrationPage() {
    auto* layout = new QVBoxLayout(mainForm_->CalibrationPage);
    layout->setContentsMargins(0, 0, 0, 0);
    // Scrolls when the window is too low for the constants and the chart together.
    auto* scroll = new QScrollArea(mainForm_->CalibrationPage);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    calibrationPage_ = new CalibrationPage(files_.NewConstants, options_, *fileChooser_, *ui_, scroll);
    // A calibration added from the page is in the instrument panels at once and saved like theirs.
    calibrationPage_->OfferCalibrationsTo(database_, [this](const NewCalibrationOffer& added) {
        InstrumentEditor& editor = optionsForm_->InstrumentConstants->Editor();
        editor.ShowReloadedDatabase(editor.ShownInstrumentNumber());
        SaveDatabase();
        mainForm_->MainStatusBar->showMessage(QString::fromStdString(added.AddedText()));
    });
    scroll->setWidget(calibrationPage_);
    layout->addWidget(scroll);
}

void GuiSession::SetCalibrationPageVisible(bool visible) {
    QTabWidget* pages = mainForm_->PageControl1;
    pages->setTabVisible(pages->indexOf(mainForm_->CalibrationPage), visible);
}

void GuiSession::ShowCalibrationPage() {
    std::map<int, TransferAgreement> agreements;
    for (const InstrumentTransfer& transfer : steps_->Transfers) agreements[transfer.Instrument] = transfer.Agreement;
    calibrationPage_->SetAgreements(std::move(agreements));
    calibrationPage_->Refresh();
    SetCalibrationPageVisible(true);
    mainForm_->PageControl1->setCurrentWidget(mainForm_->CalibrationPage);
}

void GuiSession::OptionsClick() {
    optionsForm_->exec();
    mainForm_->ShowOptions();
    ReloadIfPending();
}

void GuiSession::ConnectWindow() {
    QObject::connect(mainForm_.get(), &MainForm::ProcessRequested, mainForm_.get(), [this] { ProcessClick(); });
    QObject::connect(mainForm_.get(), &MainForm::OptionsRequested, mainForm_.get(), [this] { OptionsClick(); });
    mainForm_->CloseRequested = [this] { return MayClose(); };
    // "Watch for changes in these b-files": a processed file that grew is processed again with all others.
    QObject::connect(&Watcher(), &BFileChangeWatcher::ReprocessRequested, mainForm_.get(), [this] { ReprocessAll(); });
}

BFileChangeWatcher& GuiSession::Watcher() { return *mainForm_->LeftBrowser->DirChange; }

// The watcher follows the files processed so far, file number 1 first.
void GuiSession::WatchProcessedFiles() {
    QStringList paths;
    for (int number = 1; number <= files_.List.Count(); ++number) {
        const BFileContent* content = files_.List.At(number);
        if (content != nullptr)
            paths << QDir(QString::fromStdString(content->Directory)).filePath(QString::fromStdString(content->FileName));
    }
    Watcher().SetProcessedFiles(paths);
}

void GuiSession::ConnectGraphPage() {
    gui::GraphPage& graph = *mainForm_->Charts;
    steps_->GraphPage = [&graph](BFileContent& content, RunContext& run) {
        graph.ShowFileResults(content, run.Opt, run.Database);
    };
    steps_->ForgetShownInstruments = [&graph](RunContext&) { graph.Model().ForgetShownInstruments(); };
    graph.UseOptions(&options_, &database_);
    graph.SetBusy([this] { return running_; });
    // The note of AOD and O3T without their cross-section tables comes from the run's tables.
    CrossSectionsOf(*run_);
    graph.SetCrossSections(run_->CrossSections);
    graph.SetStartDirectory([this] { return mainForm_->CurrentDirectory(); });
    graph.SetWaitWindow([this] { waitWindow_->Begin("Drawing..."); }, [this] { waitWindow_->End(); });
    // "Clear graph" empties the run's file list and the sun-scan collections with the page.
    QObject::connect(&graph, &gui::GraphPage::Cleared, mainForm_.get(), [this] {
        files_.ClearGraph();
        SunScansOf(*run_).Clear();
        Watcher().Forget();
        WatchProcessedFiles();
    });
}

void GuiSession::ConnectMessagesPage() {
    ui_->MessagesPage = [this](const RunMessage& message) {
        // Outside a run a message comes as a message box too, which unattended goes to standard
        // error anyway.
        if (ui_->RunActive()) AddToMessages(message);
        else mainForm_->Messages->Add(message);
    };
}

MessageTally GuiSession::RunTally() const { return mainForm_->Messages->Messages().Tally(); }

// Unattended, standard error hears of every error and of a warning or note the first time its
// cause comes up in the run, as with quorvane-cli.
void GuiSession::AddToMessages(const RunMessage& message) {
    const MessageList::Added added = mainForm_->Messages->Add(message);
    if (unattended_ && (added.New || message.Level == Severity::Error))
        std::cerr << "quorvane: " << MessageLineWithLevel(message) << "\n";
}

void GuiSession::ConnectAnalysisPages() {
    MainForm& form = *mainForm_;
    SunScansOf(*run_);
    form.SunScans->Attach(run_->SunScans);
    // The reader asks for the Sun Scan page after every file, also with Quick.
    ui_->SunScanPage = [this, &form] { ShowTab(form.ScSheet, form.SunScans->Refresh()); };
    // Langley passes come with the ETCs option.
    ui_->LangleyPage = [this, &form](const LangleyPagePass& pass) {
        form.Langley->ShowLangleyPass(pass);
        ShowTab(form.LangleySheet, form.Langley->HasContent());
    };
    // After "Clear graph" (the collections and the files are empty by now).
    QObject::connect(form.Charts, &gui::GraphPage::Cleared, &form, [this, &form] {
        ShowTab(form.ScSheet, form.SunScans->Refresh());
        ShowTab(form.LangleySheet, form.Langley->HasContent());
        RefreshSlTcPage();
    });
}

// The SL TC page holds the lamp tests of the processed files when the sl_tc option is on.
void GuiSession::RefreshSlTcPage() {
    MainForm& form = *mainForm_;
    if (options_.sl_tc) {
        ShowTab(form.SlTcSheet, form.SlTc->Refresh(files_.Table));
    } else {
        form.SlTc->Clear();
        ShowTab(form.SlTcSheet, false);
    }
}

void GuiSession::ShowTab(QWidget* page, bool shown) {
    QTabWidget& tabs = *mainForm_->PageControl1;
    tabs.setTabVisible(tabs.indexOf(page), shown);
}

// The graph page once for each choice of its right axis (graph-nothing.png ... graph-hg.png), and
// graph.png with the choice in force, each pictured once its queued replot is done.
void GuiSession::RegisterGraphSnapshots() {
    MainForm& form = *mainForm_;
    gui::GraphPage& graph = *form.Charts;
    snapshots_.Register("graph", [&form, &graph]() -> QWidget* {
        form.PageControl1->setCurrentWidget(form.GraphPage);
        return &form;
    });
    for (int choice = 0; choice < kToPlotChoiceCount; ++choice) {
        const QString name = "graph-" + QString(ToPlotText(static_cast<ToPlotChoice>(choice))).toLower();
        snapshots_.Register(name, [&form, &graph, choice]() -> QWidget* {
            form.PageControl1->setCurrentWidget(form.GraphPage);
            graph.ToPlot->setCurrentIndex(choice);
            return &graph;
        });
    }
}

void GuiSession::RegisterSnapshots() {
    MainForm& form = *mainForm_;
    const std::pair<const char*, QWidget*> pages[] = {
        {"table", form.TabSheet1},     {"graph", form.GraphPage},  {"messages", form.MessagesSheet},
        {"calibration", form.CalibrationPage},
        {"sunscan", form.ScSheet},     {"langley", form.LangleySheet}, {"ndf", form.NdfSheet},
        {"sltc", form.SlTcSheet},
    };
    for (const auto& [name, page] : pages) snapshots_.RegisterTab(name, *form.PageControl1, *page, form);
    // The agreement chart whole, wherever the page is scrolled.
    snapshots_.Register("calibration-chart", [this]() -> QWidget* {
        return mainForm_->PageControl1->isTabVisible(mainForm_->PageControl1->indexOf(mainForm_->CalibrationPage))
                   ? calibrationPage_->Agreement
                   : nullptr;
    });
    // The offer of a calibration for the database that follows Save, with the names Save proposes.
    snapshots_.Register("calibration-offer", [this]() -> QWidget* {
        return mainForm_->PageControl1->isTabVisible(mainForm_->PageControl1->indexOf(mainForm_->CalibrationPage))
                   ? calibrationPage_->PrepareOfferPicture()
                   : nullptr;
    });
    RegisterGraphSnapshots();
    for (const QString& page : OptionsForm::PageNames()) {
        snapshots_.Register("options-" + page, [this, page]() -> QWidget* {
            return optionsForm_->ShowPage(page) ? optionsForm_.get() : nullptr;
        });
    }
}

RunSummary GuiSession::ProcessClick() {
    mainForm_->RecentDirectories->Add(mainForm_->CurrentDirectory());
    return Process(ToStdStrings(mainForm_->SelectedFilePaths()));
}

RunSummary GuiSession::Process(const std::vector<std::string>& paths) {
    RunSummary summary;
    if (running_) return summary;
    RunGuarded([&] { summary = driver_->ProcessFiles(paths); });
    return summary;
}

RunSummary GuiSession::OpenAndProcess(const QStringList& paths) {
    if (paths.isEmpty()) return {};
    const ExpandedPaths expanded = ExpandBFilePaths(ToStdStrings(paths));
    // The paths that name no B-file belong to the run's messages and its tally; a missing file has
    // its table row as a file the driver does not find.
    mainForm_->Messages->BeginRun();
    for (const std::string& missing : expanded.Missing) {
        AddToMessages(RunMessage{Severity::Error, kFileNotProcessedText, missing, kNotFoundReason});
        mainForm_->TablePage->AddTableRow(TableRow::OfFailedFile(missing, kNotFoundReason));
    }
    for (const std::string& empty : expanded.Empty)
        AddToMessages(RunMessage{Severity::Error, kNoBFilesText, empty});
    for (const ExpandedPaths::Problem& unreadable : expanded.Unreadable)
        AddToMessages(RunMessage{Severity::Error, kDirectoryUnreadableText, unreadable.Path, unreadable.Reason});

    const QString browserDirectory = BrowserDirectoryOf(paths.first());
    QStringList selected;
    for (const std::string& file : expanded.Files) {
        const QFileInfo info(QString::fromStdString(file));
        if (info.absolutePath() == browserDirectory) selected << info.fileName();
    }
    mainForm_->ShowFiles(browserDirectory, selected);

    RunSummary summary = Process(expanded.Files);
    mainForm_->Messages->EndRun();
    const int unusable =
        static_cast<int>(expanded.Missing.size() + expanded.Empty.size() + expanded.Unreadable.size());
    summary.Selected += unusable;
    summary.Failed += unusable;
    return summary;
}

void GuiSession::ReprocessAll() {
    if (running_) return;
    RunGuarded([&] { driver_->ReprocessAll(); });
}

template <typename Command>
void GuiSession::RunGuarded(Command&& command) {
    // A run that recalculates shows the recalculated values.
    if (options_.Recalculate) mainForm_->Charts->ShowNewValues();
    running_ = true;
    mainForm_->SetRunActive(true);
    Watcher().SetHeld(true);
    MessagesPage& messages = *mainForm_->Messages;
    messages.BeginRun();
    try {
        command();
        RefreshSlTcPage();
    } catch (const std::exception& error) {
        ui_->ShowMessage("Error", error.what(), MessageIcon::Error);
    } catch (...) {
        ui_->ShowMessage("Error", "An unknown error stopped the run.", MessageIcon::Error);
    }
    messages.EndRun();
    // Once per run, not once per file: the operator is shown what failed.
    if (messages.Messages().Tally().HasFailures()) mainForm_->ShowMessagesPage();
    running_ = false;
    mainForm_->SetRunActive(false);
    mainForm_->Charts->Redraw();  // what the run added since the last drawing
    WatchProcessedFiles();
    Watcher().SetHeld(false);
    ReloadIfPending();
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        QTimer::singleShot(0, mainForm_.get(), [this] { mainForm_->close(); });
    }
}

bool GuiSession::MayClose() {
    if (running_) {
        ui_->RequestAbort();
        closeAfterRun_ = true;
        return false;
    }
    SaveOptionsAtClose();
    SavePlacementAtClose();
    return true;
}

// The window opens the next time as it closes now: placed, sized, its browser as wide and on the
// same directory.
void GuiSession::SavePlacementAtClose() {
    try {
        mainForm_->CurrentPlacement().Save(settings_);
    } catch (const std::exception& error) {
        ui_->ShowMessage("Warning!", error.what(), MessageIcon::Warning);
    }
}

void GuiSession::StorePlacement() {
    options_.WinLeft = mainForm_->x();
    options_.WinTop = mainForm_->y();
    options_.WinWidth = mainForm_->width();
    options_.WinHeight = mainForm_->height();
    options_.DirectoryShown = mainForm_->CurrentDirectory().toStdString();
}

// With SaveOnExit every option is saved; without, what the user chose on the graph page's "Old",
// "New" and kind boxes is, so the page shows it again at the next start.
void GuiSession::SaveOptionsAtClose() {
    const bool graphChoices = mainForm_->Charts->ShownValuesChosen();
    if (!options_.SaveOnExit && !graphChoices) return;
    try {
        if (options_.SaveOnExit) {
            StorePlacement();
            SaveOptions(options_, settings_);
        } else {
            SaveGraphPageChoices(options_, settings_);
        }
    } catch (const std::exception& error) {
        ui_->ShowMessage("Warning!", error.what(), MessageIcon::Warning);
    }
}

QStringList GuiSession::WriteSnapshot(const QString& directory) {
    if (!QDir().mkpath(directory)) return {"cannot create the directory " + directory};
    QStringList problems;
    // The table of this run, replacing the one of an earlier snapshot whole.
    const QString table = QDir(directory).filePath("table.txt");
    try {
        ReplaceFile(QFile::encodeName(table).toStdString(), mainForm_->TablePage->Rows().ExportText());
    } catch (const FileWriteError& error) {
        problems << QString::fromLocal8Bit(error.what());
    }
    const QString messages = QDir(directory).filePath("messages.txt");
    try {
        ReplaceFile(QFile::encodeName(messages).toStdString(), mainForm_->Messages->Messages().Lines());
    } catch (const FileWriteError& error) {
        problems << QString::fromLocal8Bit(error.what());
    }
    problems << snapshots_.WriteAll(directory).Failed;
    return problems;
}

}  // namespace quorvane::gui
