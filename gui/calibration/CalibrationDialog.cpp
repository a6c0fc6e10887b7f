// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/CalibrationDialog.h"
#include "calibration/IsoDateEdit.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "constants/InstrumentEditor.h"
#include "constants/OneInstrument.h"
#include "run/UserInterface.h"
#include "options/GuardedSlot.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

namespace {

// A day fraction becomes a time of day by rounding to whole milliseconds. For example, 0.5 gives
// 43 200 000 ms, which is 12:00:00. QTime::addMSecs wraps past midnight, so 1.0 shows as 00:00:00.
QTime TimeOf(DateTime fraction) {
    return QTime(0, 0).addMSecs(static_cast<int>(std::lround(fraction * 86400000.0)));
}

// This is the inverse of TimeOf. For example, 06:00:00 gives 21 600 000 / 86 400 000 = 0.25.
DateTime FractionOf(const QTime& time) { return QTime(0, 0).msecsTo(time) / 86400000.0; }

// Each row of the constant-files group holds the file kind its edit belongs to, the caption shown
// beside it and the object name given to its Browse button.
struct FileRow {
    ConstantFileKind kind;
    const char* caption;
    const char* browseName;
};

// In the order the dialog shows them; the Browse buttons keep their names.
constexpr FileRow kFileRows[] = {
    {ConstantFileKind::Icf, "ICF file to use", "Browse"},   {ConstantFileKind::Dcf, "DCF file to use", "Button1"},
    {ConstantFileKind::Dwl, "DWL file to use", "Button5"},  {ConstantFileKind::Zs, "ZS file to use", "Button2"},
    {ConstantFileKind::UvRes, "UVRES file", "Button3"},     {ConstantFileKind::Etc, "ETC file", "Button4"},
    {ConstantFileKind::Af, "Neutral filters", "Button6"},
};

}  // namespace

// An empty CalibrationDetails exists from the start, so ShowDetails and TakeControls always have
// an object to work on, even before Attach.
CalibrationDialog::CalibrationDialog(QWidget* parent) : QDialog(parent), details_(std::make_unique<CalibrationDetails>()) {
    setObjectName("NewCal");
    setWindowTitle("Calibration details");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(BuildStart());
    top->addWidget(BuildValues());
    layout->addLayout(top);
    layout->addWidget(BuildFiles());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* clear = buttons->addButton("Clear", QDialogButtonBox::ResetRole);
    clear->setObjectName("Clear");
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("OK");
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("Cancel");
    layout->addWidget(buttons);
    // Clear and OK go through RunGuarded. Cancel rejects the dialog directly.
    connect(clear, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { ClearClick(); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunGuarded(this, [&] { OKClick(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    move(60, 60);
}

// The details are rebuilt from the editor's date texts and shown. Anything held before Attach is
// discarded.
void CalibrationDialog::Attach(InstrumentEditor& editor) {
    editor_ = &editor;
    details_ = std::make_unique<CalibrationDetails>(editor.DateTexts());
    ShowDetails();
}

QWidget* CalibrationDialog::BuildStart() {
    auto* group = new QGroupBox("This calibration start date", this);
    auto* grid = new QGridLayout(group);
    StartDate = new IsoDateEdit(group);
    StartDate->setObjectName("StartDate");
    StartTime = new QTimeEdit(group);
    StartTime->setObjectName("StartTime");
    StartTime->setDisplayFormat("HH:mm:ss");
    grid->addWidget(StartDate, 0, 0);
    grid->addWidget(StartTime, 0, 1);
    grid->addWidget(new QLabel("Julian days", group), 1, 0);
    grid->addWidget(NamedDisplay("StartJD", group, 5), 1, 1);
    grid->addWidget(new QLabel("It is effective until", group), 2, 0, 1, 2);
    grid->addWidget(NamedDisplay("EndDate", group), 3, 0);
    grid->addWidget(NamedDisplay("EndTime", group), 3, 1);
    grid->addWidget(new QLabel("Julian days", group), 4, 0);
    grid->addWidget(NamedDisplay("EndJD", group, 5), 4, 1);
    // Only a change of the start date triggers a recalculation; a change of the time does not.
    // While showing_ is set, the dateChanged raised by ShowDetails itself is ignored, which keeps
    // StartDateChange from running again inside its own ShowDetails.
    connect(StartDate, &QDateEdit::dateChanged, this, [this] {
        if (!showing_) RunGuarded(this, [&] { StartDateChange(); });
    });
    return group;
}

QWidget* CalibrationDialog::BuildValues() {
    auto* group = new QGroupBox("At the time of the calibration:  ", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("R6 (O3)", group), 0, 0);
    grid->addWidget(NamedEdit("CalR6", group, 7), 0, 1);
    grid->addWidget(new QLabel("R5 (SO2)", group), 1, 0);
    grid->addWidget(NamedEdit("CalR5", group, 7), 1, 1);
    grid->addWidget(new QLabel("New O3 ETC", group), 2, 0);
    grid->addWidget(NamedEdit("NewO3ETC", group, 7), 2, 1);
    grid->addWidget(new QLabel("New SO2 ETC", group), 3, 0);
    grid->addWidget(NamedEdit("NewSO2ETC", group, 7), 3, 1);
    grid->addWidget(new QLabel("Time correction in hours", group), 4, 0);
    grid->addWidget(NamedEdit("TimeCorrection", group, 7), 4, 1);
    return group;
}

// Each edit is stored in FileNames at the index of its kind. The array therefore follows the
// ConstantFileKind values, not the order of the rows on screen.
QWidget* CalibrationDialog::BuildFiles() {
    auto* group = new QGroupBox("Constant files", this);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const FileRow& file : kFileRows) {
        grid->addWidget(new QLabel(file.caption, group), row, 0);
        QLineEdit* edit = NamedEdit(FileNameEdit(file.kind), group);
        edit->setMinimumWidth(360);
        FileNames[static_cast<std::size_t>(file.kind)] = edit;
        grid->addWidget(edit, row, 1);
        auto* browse = new QPushButton("Browse", group);
        browse->setObjectName(file.browseName);
        const ConstantFileKind kind = file.kind;
        connect(browse, &QPushButton::clicked, this, [this, kind] { RunGuarded(this, [&] { BrowseClick(kind); }); });
        grid->addWidget(browse, row, 2);
        ++row;
    }
    return group;
}

// The lookup searches all descendants by object name and returns null when none matches. The
// callers below rely on every name they pass having been created by the Build methods.
QLineEdit* CalibrationDialog::Edit(const char* name) const { return findChild<QLineEdit*>(name); }

void CalibrationDialog::ShowDetails() {
    // showing_ stays raised for the whole update, so the dateChanged emitted by SetDay does not
    // reach StartDateChange.
    showing_ = true;
    const CalibrationDetails& d = *details_;
    // Set again only when it differs, so that a date being typed keeps its cursor.
    if (StartDate->Day() != d.StartDate) StartDate->SetDay(d.StartDate);
    if (StartTime->time() != TimeOf(d.StartTime)) StartTime->setTime(TimeOf(d.StartTime));
    // The Julian days and end fields are display-only. TakeControls never reads them back; they
    // come from the details.
    Edit("StartJD")->setText(QString::fromStdString(d.StartJD));
    Edit("EndDate")->setText(QString::fromStdString(d.EndDate));
    Edit("EndTime")->setText(QString::fromStdString(d.EndTime));
    Edit("EndJD")->setText(QString::fromStdString(d.EndJD));
    Edit("TimeCorrection")->setText(QString::fromStdString(d.TimeCorrection));
    Edit("CalR6")->setText(QString::fromStdString(d.CalR6));
    Edit("CalR5")->setText(QString::fromStdString(d.CalR5));
    Edit("NewO3ETC")->setText(QString::fromStdString(d.NewO3ETC));
    Edit("NewSO2ETC")->setText(QString::fromStdString(d.NewSO2ETC));
    for (std::size_t k = 0; k < FileNames.size(); ++k) FileNames[k]->setText(QString::fromStdString(d.FileNames[k]));
    showing_ = false;
}

// Only the editable controls are copied back. The derived start and end fields stay as the details
// computed them.
void CalibrationDialog::TakeControls() {
    CalibrationDetails& d = *details_;
    d.StartDate = StartDate->Day();
    d.StartTime = FractionOf(StartTime->time());
    d.TimeCorrection = Edit("TimeCorrection")->text().toStdString();
    d.CalR6 = Edit("CalR6")->text().toStdString();
    d.CalR5 = Edit("CalR5")->text().toStdString();
    d.NewO3ETC = Edit("NewO3ETC")->text().toStdString();
    d.NewSO2ETC = Edit("NewSO2ETC")->text().toStdString();
    for (std::size_t k = 0; k < FileNames.size(); ++k) d.FileNames[k] = FileNames[k]->text().toStdString();
}

void CalibrationDialog::StartDateChange() {
    // Without an attached editor that has an instrument, a date change is ignored and the derived
    // fields are not updated. Otherwise the sequence is: take the controls, recompute from the
    // instrument, then show the result.
    if (editor_ == nullptr || editor_->Instrument() == nullptr) return;
    TakeControls();
    details_->StartDateChange(*editor_->Instrument());
    ShowDetails();
}

void CalibrationDialog::ClearClick() {
    // The editor decides what clearing does to the details. The controls are refreshed from the
    // result.
    if (editor_ == nullptr) return;
    TakeControls();
    editor_->ClearCalibrationDetails(*details_);
    ShowDetails();
}

void CalibrationDialog::BrowseClick(ConstantFileKind kind) {
    QLineEdit* edit = FileNames[static_cast<std::size_t>(kind)];
    // The file pattern depends on the instrument text, which is empty when no editor is attached.
    const QString pattern = QString::fromStdString(BrowsePattern(kind, editor_ ? editor_->InstrumentText() : ""));
    const QFileInfo current(edit->text());
    // The emptiness test is needed because an empty path would resolve to the working directory,
    // which always exists. With an empty start, Qt picks the folder.
    const QString start = current.absoluteDir().exists() && !edit->text().isEmpty() ? current.absolutePath() : QString();
    // Qt's own dialog matches the pattern without regard to case: stations write ICF17019.033.
    const QString chosen = QFileDialog::getOpenFileName(this, "Browse", start, pattern + ";;All files (*)", nullptr,
                                                        QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty name and leaves the field unchanged.
    if (!chosen.isEmpty()) edit->setText(chosen);
}

void CalibrationDialog::OKClick() {
    if (editor_ == nullptr) return;
    TakeControls();
    // A value that tests true means the details were refused. It carries the message and the
    // object name of the control at fault.
    if (const auto invalid = editor_->ApplyCalibrationDetails(*details_)) {
        // Nothing was taken: the dialog stays open with what the user typed.
        editor_->Ui().ShowMessage("Error", invalid->message, MessageIcon::Error);
        // The named control may not be a QLineEdit, for example the date or time control. In that
        // case only the message is shown and focus is not moved.
        if (QLineEdit* edit = Edit(invalid->control.c_str())) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    // The dialog closes only after the editor has taken the details.
    accept();
}

}  // namespace quorvane::gui
