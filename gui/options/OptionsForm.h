// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog "Options": every option on its pages, the instrument and calibration
// database, "Save these options ", OK and Cancel. Created once at start-up (creating it loads the
// database, then the options) and shown modally; it lives until the program ends, so the options
// it carries keep their controls for the whole run.
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace quorvane {
class AllInstruments;
class FileChooser;
class Options;
class RunContext;
class SettingsFile;
}  // namespace quorvane

namespace quorvane::gui {

class CalibrationDialog;
class InstrumentConstantsPage;
class NewInstrumentDialog;
class OptionBinder;
class OutputPage;

// What the dialog leaves to the program around it.
struct OptionsFormHooks {
    // At creation: loads the database, then the options (and applies what the command line sets).
    std::function<void()> LoadDatabaseAndOptions;
    // At OK, after the user agreed: saves the database. Throws SettingsError.
    std::function<void()> SaveDatabase;
};

class OptionsForm : public QDialog {
    Q_OBJECT
public:
    // Builds the pages, has the database and the options loaded and shows them.
    OptionsForm(SettingsFile& settings, AllInstruments& database, RunContext& run, FileChooser& files,
                OptionsFormHooks hooks, QWidget* parent = nullptr);
    ~OptionsForm() override;

    // The new-instrument and calibration dialogs, created after this one.
    void UseDialogs(NewInstrumentDialog* newInstrument, CalibrationDialog* calibration);

    // The options into the controls (each time the dialog is shown), and back at OK.
    void ShowOptions();
    void TakeOptions();

    // The pages by the names of their pictures: "program", "calculations", "instrument",
    // "output", "intercomparison", "graphics", "advanced".
    static QStringList PageNames();
    // Shows the options on that page, ready to be pictured; false for an unknown name.
    bool ShowPage(const QString& pageName);

    QTabWidget* PageControl = nullptr;
    InstrumentConstantsPage* InstrumentConstants = nullptr;
    OutputPage* Output = nullptr;
    OptionBinder* Binder = nullptr;
    QCheckBox* SaveAsDefault = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

signals:
    // The options were shown or taken: the main window refreshes its status panels.
    void OptionsShown();
    // "Calculate calibration information" was switched: the Calibration page shows exactly then.
    void CalibrationPageVisibilityChanged(bool visible);
    // The options are about to be saved: the main window puts its placement and directory in.
    void SavingOptions();
    // The options were saved into the settings file.
    void OptionsSaved();
    // "Quick process" was switched.
    void QuickProcessChanged(bool quick);

public slots:
    void OKClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ApplyEnablingRules();
    void SwitchClicked(const QString& name, bool checked);
    bool CheckEntries();
    void SaveOptionsAsDefault();
    void AskToSaveDatabase();

    SettingsFile& settings_;
    AllInstruments& db_;
    RunContext& run_;
    OptionsFormHooks hooks_;
};

}  // namespace quorvane::gui
