// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the desktop application. It owns what processing needs, built in start-up order: the
// settings file, the instrument and calibration database (loaded before the options), the options,
// the run context, the processed files, the error log and the processing driver; and the windows,
// created in the order main window, wait window, options dialog, progress window, new-calibration
// dialog, new-instrument dialog, axis-limits dialog. Warnings are shown once the progress window
// exists. Process, re-processing and the pictures of --snapshot start here.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/ErrorLog.h"
#include "app/GuiProcessingSteps.h"
#include "app/GuiUserInterface.h"
#include "app/MainForm.h"
#include "files/ProcessedFiles.h"
#include "app/ProcessingDriver.h"
#include "app/ProgressWindow.h"
#include "app/SettingsReload.h"
#include "run/RunContext.h"
#include "app/SnapshotWriter.h"
#include "app/WaitWindow.h"
#include "calibration/CalibrationDialog.h"
#include "calibration/CalibrationPage.h"
#include "calibration/DialogFileChooser.h"
#include "calibration/NewInstrumentDialog.h"
#include "options/OptionsForm.h"
#include "constants/AllInstruments.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "run/MessageList.h"

namespace quorvane::gui {

class WoudcExportCommand;

class BFileChangeWatcher;
class SettingsFileWatcher;

struct SessionSetup {
    std::string SettingsPath;              // resolved settings file
    std::vector<std::string> Assignments;  // "NAME=VALUE" options of this run, applied after loading
    bool Unattended = false;               // messages go to standard error, questions are answered OK
};

class GuiSession {
public:
    // Throws OptionError for a bad assignment.
    explicit GuiSession(const SessionSetup& setup);
    explicit GuiSession(std::string settingsPath);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    MainForm& MainWindow() { return *mainForm_; }
    WaitWindow& Wait() { return *waitWindow_; }
    OptionsForm& OptionsDialog() { return *optionsForm_; }
    CalibrationDialog& NewCalibrationDialog() { return *newCalibration_; }
    NewInstrumentDialog& NewInstrument() { return *newInstrument_; }
    CalibrationPage& Calibration() { return *calibrationPage_; }
    ProgressWindow& Progress() { return *progressWindow_; }
    GuiUserInterface& Ui() { return *ui_; }
    GuiProcessingSteps& Steps() { return *steps_; }
    Options& Opt() { return options_; }
    SettingsFile& Settings() { return settings_; }
    AllInstruments& Database() { return database_; }
    RunContext& Run() { return *run_; }
    ProcessedFiles& Files() { return files_; }
    const ErrorLog& Log() const { return errorLog_; }
    SnapshotWriter& Snapshots() { return snapshots_; }
    WoudcExportCommand& WoudcExport() { return *woudcExport_; }
    const std::string& SettingsPath() const { return settingsPath_; }
    // Why the settings file could not be read completely; empty when it was.
    QString LoadProblem() const { return QString::fromStdString(settings_.LoadProblem()); }
    // What start-up could not take from the settings file: why it could not be read completely, and
    // each option value that could not be read (its default is used), one line each.
    QStringList SettingsWarnings() const;
    // Shows them, when there are any, in one "Warning!" message over the window; an unattended run
    // writes them to standard error, a line each.
    void ShowSettingsWarnings();

    // The Process command over the files selected in the browser.
    RunSummary ProcessClick();
    // Processes the files (full paths) in the given order; nothing while a run is active.
    RunSummary Process(const std::vector<std::string>& paths);
    // Opens the browser on the first path's directory with the named files selected (a directory's
    // B-files all) and processes the files of every path in the order given. Paths that name
    // nothing and directories without B-files are reported and count as failed.
    RunSummary OpenAndProcess(const QStringList& paths);
    // Processes every file processed so far again from disk (a watched file changed).
    void ReprocessAll();
    bool RunActive() const { return running_; }
    // The change watcher of "Watch for changes in these b-files", which follows the processed files.
    BFileChangeWatcher& Watcher();

    // What the last run had to tell, summed up ("2 files failed, 14 warnings").
    MessageTally RunTally() const;

    // Saves the database with the wait window shown ("Saving..."). Throws SettingsError.
    void SaveDatabase();

    // The settings file may have changed on disk: when another program saved into it, the database
    // and the options not changed here are reloaded (now, or after the run or the options dialog),
    // and the status bar says so.
    void SettingsFileChanged();
    SettingsFileWatcher& SettingsWatcher() { return *settingsWatcher_; }

    // Writes the pictures of every page shown, the results table (DIR/table.txt, the rows of the
    // table export) and the messages (DIR/messages.txt, one a line) into directory, each file
    // replacing the earlier one whole. What could not be written, one "cannot write PATH: REASON" a
    // file; empty when everything was written.
    QStringList WriteSnapshot(const QString& directory);

private:
    void LoadDatabase();
    void LoadOptions(const std::vector<std::string>& assignments);
    void ReloadSettings();
    // A reload that waited for the run or the options dialog to end.
    void ReloadIfPending();
    void ShowWarnings(const std::vector<std::string>& warnings);
    void CreateOptionsDialog(const std::vector<std::string>& assignments);
    void CreateCalibrationPage();
    // "&Options": the options dialog, modal; the status panels then show what it left.
    void OptionsClick();
    // After a calibration transfer: the Calibration page lists the new constants and comes forward.
    void ShowCalibrationPage();
    void SetCalibrationPageVisible(bool visible);
    // The main window's placement and directory into the options, before they are saved.
    void StorePlacement();
    void ConnectWindow();
    void WatchProcessedFiles();
    void RegisterSnapshots();
    void ConnectGraphPage();
    // The run's messages go to the Messages page (and, unattended, to standard error).
    void ConnectMessagesPage();
    // A message of the run that the session itself finds (a path naming nothing).
    void AddToMessages(const RunMessage& message);
    // The Sun Scan, Langley and SL TC pages: filled during a run, shown while they hold something.
    void ConnectAnalysisPages();
    void RefreshSlTcPage();
    void ShowTab(QWidget* page, bool shown);
    void RegisterGraphSnapshots();
    // Asked when the main window closes: an active run is asked to abort and the window closes
    // after it; otherwise the options are saved when SaveOnExit is set.
    bool MayClose();
    void SaveOptionsAtClose();
    void SavePlacementAtClose();
    // Runs a command of the driver with the window in its run state; exceptions become a message.
    template <typename Command>
    void RunGuarded(Command&& command);

    std::string settingsPath_;
    SettingsFile settings_;
    std::vector<std::string> optionWarnings_;  // "PATH: [Options] KEY=VALUE cannot be read; ..."
    std::unique_ptr<MainForm> mainForm_;
    std::unique_ptr<WaitWindow> waitWindow_;
    std::unique_ptr<GuiUserInterface> ui_;
    std::unique_ptr<DialogFileChooser> fileChooser_;
    AllInstruments database_;
    Options options_;
    std::unique_ptr<RunContext> run_;
    ProcessedFiles files_;
    ErrorLog errorLog_;
    std::unique_ptr<OptionsForm> optionsForm_;
    std::unique_ptr<ProgressWindow> progressWindow_;
    std::unique_ptr<CalibrationDialog> newCalibration_;
    std::unique_ptr<NewInstrumentDialog> newInstrument_;
    CalibrationPage* calibrationPage_ = nullptr;  // owned by the main window's Calibration tab
    std::unique_ptr<GuiProcessingSteps> steps_;
    std::unique_ptr<ProcessingDriver> driver_;
    std::unique_ptr<WoudcExportCommand> woudcExport_;
    std::unique_ptr<SettingsReload> reload_;
    SettingsFileWatcher* settingsWatcher_ = nullptr;  // owned by the main window
    bool reloadPending_ = false;
    SnapshotWriter snapshots_;
    bool running_ = false;
    bool closeAfterRun_ = false;
    bool unattended_ = false;
};

}  // namespace quorvane::gui
