// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "run/RunContext.h"
#include "constants/AllInstruments.h"
#include "options/AdvancedPage.h"
#include "options/CalculationsPage.h"
#include "options/ConstantsPages.h"
#include "options/EntryValidation.h"
#include "options/GraphicsPage.h"
#include "options/GuardedSlot.h"
#include "options/InstrumentConstantsPage.h"
#include "options/IntercomparisonPage.h"
#include "options/OptionBinder.h"
#include "options/Options.h"
#include "options/OptionsDialogRules.h"
#include "options/OptionsStore.h"
#include "options/OutputPage.h"
#include "options/ProgramPage.h"
#include "options/SettingsFile.h"

namespace quorvane::gui {

namespace {

// The order matches the order in which the constructor adds the tabs, and ShowPage depends on that
// to turn a name into a tab index: "output" is index 3, the Output tab.
const char* const kPageNames[] = {"program", "calculations", "instrument", "output", "intercomparison", "graphics",
                                  "advanced"};

// Brings forward the pages (and inner pages) that hold the control.
void ShowPageOf(QWidget* control) {
    // Walks every ancestor, not only the nearest one, so each enclosing tab widget, inner ones
    // included, switches to the tab that holds the control.
    for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
    }
}

}  // namespace

// The order of construction matters: all pages and named controls must exist before the binder
// looks them up, and the options must be loaded before they are shown.
OptionsForm::OptionsForm(SettingsFile& settings, AllInstruments& database, RunContext& run, FileChooser& files,
                         OptionsFormHooks hooks, QWidget* parent)
    : QDialog(parent), settings_(settings), db_(database), run_(run), hooks_(std::move(hooks)) {
    setObjectName("OptionsForm");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->addTab(new ProgramPage, "Program");
    PageControl->addTab(new CalculationsPage, "Calculations");
    InstrumentConstants = new InstrumentConstantsPage(database, run, files);
    PageControl->addTab(InstrumentConstants, "Instrument constants");
    Output = new OutputPage;
    PageControl->addTab(Output, "Output");
    PageControl->addTab(new IntercomparisonPage, "Intercomparison");
    PageControl->addTab(new GraphicsPage, "Graphics");
    PageControl->addTab(new AdvancedPage, "Advanced");
    layout->addWidget(PageControl, 1);

    auto* bottom = new QHBoxLayout;
    SaveAsDefault = new QCheckBox("Save these options ", this);
    SaveAsDefault->setObjectName("SaveAsDefault");
    bottom->addWidget(SaveAsDefault);
    bottom->addStretch(1);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setDefault(true);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    bottom->addWidget(OK);
    bottom->addWidget(Cancel);
    layout->addLayout(bottom);

    // Built after every page exists, because its constructor throws when a control of the table is
    // missing under this dialog.
    Binder = new OptionBinder(this, run.Opt);
    // Any switch change, by the user or by the program, re-runs the enabling rules.
    connect(Binder, &OptionBinder::SwitchToggled, this, [this] { ApplyEnablingRules(); });
    connect(Binder, &OptionBinder::SwitchClicked, this, &OptionsForm::SwitchClicked);
    // The "Save these options" box is mirrored into the database's SaveAll flag on every change,
    // including the reset in ShowOptions.
    connect(SaveAsDefault, &QCheckBox::toggled, this, [this](bool checked) { db_.SaveAll = checked; });
    connect(OK, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { OKClick(); }); });
    // Cancel goes through the overridden reject, which Escape and closing the window also reach,
    // so every way out without OK runs CancelClick.
    connect(Cancel, &QPushButton::clicked, this, &OptionsForm::reject);

    // Without the hook nothing is loaded, and the controls show the options as they already are in
    // run.Opt.
    if (hooks_.LoadDatabaseAndOptions) hooks_.LoadDatabaseAndOptions();
    ShowOptions();
    move(30, 30);
    // Selects the first instrument only when the database has one; on an empty database index 0
    // does not exist.
    if (db_.Count() > 0) InstrumentConstants->Editor().InstrumentsChange(0);
    // Opens on the Calculations tab (index 1) and on the first inner page of the instrument
    // constants.
    PageControl->setCurrentIndex(1);
    InstrumentConstants->Pages->setCurrentIndex(0);
}

OptionsForm::~OptionsForm() = default;

void OptionsForm::UseDialogs(NewInstrumentDialog* newInstrument, CalibrationDialog* calibration) {
    InstrumentConstants->UseDialogs(newInstrument, calibration);
}

void OptionsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing refills the controls from the options, so edits to controls that wait for OK
    // are lost after Cancel. Options written at change have already been written and stay.
    RunGuarded(this, [&] { ShowOptions(); });
}

void OptionsForm::ShowOptions() {
    // Unchecking here also clears db_.SaveAll through the toggled connection made in the
    // constructor.
    SaveAsDefault->setChecked(false);
    Binder->ShowAll();
    InstrumentConstants->Editor().RefreshInstrumentList();
    Output->ShowOutputDirectory(QString::fromStdString(run_.Opt.OutputDir));
    // Runs after ShowAll because the rules read the switch states that were just shown.
    ApplyEnablingRules();
    emit CalibrationPageVisibilityChanged(run_.Opt.TransferCalibration);
    emit OptionsShown();
}

void OptionsForm::TakeOptions() {
    Binder->TakeAtOk();
    // The output directory comes from the tree or edit of the Output page rather than through the
    // binder, and is set by the option name "OutputDir".
    run_.Opt.SetByName("OutputDir", Output->OutputDirectory().toStdString());
    InstrumentConstants->Editor().TakeInstrumentOptions();
    emit OptionsShown();
}

void OptionsForm::ApplyEnablingRules() {
    // The rules only receive a check-state query per control name; an unknown name reads as
    // unchecked.
    const auto enabled = EnabledControls([this](std::string_view name) {
        return Binder->IsChecked(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    });
    for (const auto& [name, state] : enabled) {
        // Names that match no control are skipped rather than treated as an error.
        if (QWidget* control = Binder->Control(QString::fromStdString(name))) control->setEnabled(state);
    }
}

void OptionsForm::SwitchClicked(const QString& name, bool checked) {
    // Each consequence is a control name and its value text, set through the binder. These changes
    // raise toggled but not clicked, so they do not come back into this slot.
    for (const auto& [control, value] : ClickConsequences(name.toStdString(), checked))
        Binder->SetControl(QString::fromStdString(control), QString::fromStdString(value));
    if (name == "TransferCalibration") emit CalibrationPageVisibilityChanged(checked);
    if (name == "QuickProcess") emit QuickProcessChanged(checked);
}

// The first entry that does not convert gets the focus, on its page, and its message.
bool OptionsForm::CheckEntries() {
    // Limits are checked before instrument entries, and the first invalid entry found is the only
    // one reported.
    auto invalid = FindInvalidLimit([this](std::string_view name) {
        return Binder->Text(QString::fromLatin1(name.data(), static_cast<int>(name.size()))).toStdString();
    });
    if (!invalid) invalid = InstrumentConstants->Editor().FindInvalidEntry();
    if (!invalid) return true;
    run_.Ui.ShowMessage("Error", invalid->message, MessageIcon::Error);
    // The message is always shown, but focus and selection only happen when a line edit carries
    // the reported name.
    if (auto* edit = findChild<QLineEdit*>(QString::fromStdString(invalid->control))) {
        ShowPageOf(edit);
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

void OptionsForm::OKClick() {
    // The order after the check: edited constants are saved first, then the options are taken,
    // stored as default if asked, shown again in their stored form, and only then is the database
    // offered for saving.
    if (!CheckEntries()) return;  // the dialog stays open
    InstrumentConstants->Editor().SaveEditedConstantsIfChanged();
    TakeOptions();
    if (SaveAsDefault->isChecked()) SaveOptionsAsDefault();
    ShowOptions();
    if (!db_.Unchanged) AskToSaveDatabase();
    accept();
}

void OptionsForm::SaveOptionsAsDefault() {
    emit SavingOptions();
    try {
        SaveOptions(run_.Opt, settings_);
        emit OptionsSaved();
    } catch (const SettingsError& e) {
        run_.Ui.ShowMessage("Warning!", e.what(), MessageIcon::Warning);
    }
}

void OptionsForm::AskToSaveDatabase() {
    if (run_.Ui.AskOkCancel("Warning!", "Some information has been changed. Would you like to save it?",
                            MessageIcon::Warning) != Answer::Ok)
        return;
    // The dialog is disabled while the hook saves, so it takes no input during the save. Only
    // SettingsError is caught, and any other exception skips the re-enable.
    setEnabled(false);
    try {
        if (hooks_.SaveDatabase) hooks_.SaveDatabase();
    } catch (const SettingsError& e) {
        run_.Ui.ShowMessage("Warning!", e.what(), MessageIcon::Warning);
    }
    setEnabled(true);
}

void OptionsForm::CancelClick() {
    // Edits of the database stay in memory, but count as saved unless another edit follows.
    db_.Unchanged = true;
}

void OptionsForm::reject() {
    CancelClick();
    QDialog::reject();
}

QStringList OptionsForm::PageNames() {
    QStringList names;
    for (const char* name : kPageNames) names << name;
    return names;
}

bool OptionsForm::ShowPage(const QString& pageName) {
    // indexOf returns -1 for an unknown name, which the cast keeps negative. For example,
    // "graphics" gives 5.
    const int index = static_cast<int>(PageNames().indexOf(pageName));
    if (index < 0) return false;
    PageControl->setCurrentIndex(index);
    // Refreshes the controls so the chosen page shows the current options.
    ShowOptions();
    return true;
}

}  // namespace quorvane::gui
