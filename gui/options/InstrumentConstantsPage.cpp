// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/InstrumentConstantsPage.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "calibration/CalibrationDialog.h"
#include "calibration/NewInstrumentDialog.h"
#include "constants/OneInstrument.h"
#include "charts/ChartStyleMapping.h"
#include "options/CalibrationHistoryChart.h"
#include "options/CalibrationPanel.h"
#include "options/ConstantsPages.h"
#include "options/GuardedSlot.h"
#include "options/InstrumentPanel.h"

namespace quorvane::gui {

namespace {

// A pale red background for a typed field that the editor rejected.
const char* const kInvalidStyle = "background-color: #ffd6d6;";
// A strong red with white text for the PC field when the calibration fields ask for it to be
// highlighted.
const char* const kPcSetStyle = "background-color: #ff4040; color: white;";

// Builds the date and time formatters that the page hands to the editor, so the core gets text
// without depending on Qt itself.
CalibrationDateTexts SystemDateTexts() {
    CalibrationDateTexts texts;
    texts.ShortDate = [](DateTime value) {
        const DateParts d = DecodeDate(value);
        // yyyy-MM-dd, as the calibration dialog's date entry: no day and month to mix up.
        return QDate(d.year, d.month, d.day).toString(Qt::ISODate).toStdString();
    };
    // "HH:mm:ss" gives 24-hour time with leading zeros, so 9:05:03 becomes 09:05:03.
    texts.TimeOfDay = [](DateTime value) {
        const TimeParts t = DecodeTime(value);
        return QTime(t.hour, t.minute, t.second).toString("HH:mm:ss").toStdString();
    };
    return texts;
}

// Selects a row without emitting currentRowChanged. Otherwise setting the row from the editor's
// Show calls would call back into InstrumentsChange or CalDateChange.
void SelectRow(QListWidget* list, int row) {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

}  // namespace

// The panels and pages are built before the editor, which receives this page as its view.
InstrumentConstantsPage::InstrumentConstantsPage(AllInstruments& database, RunContext& run, FileChooser& files,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName("InstrumentConstantsPage");
    auto* layout = new QHBoxLayout(this);
    Instruments = new InstrumentPanel(this);
    Calibrations = new CalibrationPanel(this);
    Pages = new ConstantsPages(this);
    layout->addWidget(Instruments);
    layout->addWidget(Calibrations);
    layout->addWidget(Pages, 1);
    editor_ = std::make_unique<InstrumentEditor>(database, run, files, *this, SystemDateTexts());
    ConnectEvents();
    // Runs last because it connects only the line edits that exist at this moment, all of them
    // created by the panels and pages above.
    ConnectFieldEdits();
}

InstrumentConstantsPage::~InstrumentConstantsPage() = default;

// Either dialog may be null. The buttons that need a dialog read these pointers only when
// UpdateCommands runs next, which happens from ShowInstrumentList and ShowCalibration.
void InstrumentConstantsPage::UseDialogs(NewInstrumentDialog* newInstrument, CalibrationDialog* calibration) {
    newInstrument_ = newInstrument;
    calibration_ = calibration;
    if (newInstrument_ != nullptr) newInstrument_->Attach(*editor_);
    if (calibration_ != nullptr) calibration_->Attach(*editor_);
}

void InstrumentConstantsPage::ConnectEvents() {
    // Each handler runs inside RunGuarded, so an exception from the editor ends as an error box
    // rather than leaving the Qt event loop.
    connect(Instruments->Instruments, &QListWidget::currentRowChanged, this,
            [this](int row) { RunGuarded(this, [&] { editor_->InstrumentsChange(row); }); });
    connect(Calibrations->CalDate, &QListWidget::currentRowChanged, this,
            [this](int row) { RunGuarded(this, [&] { editor_->CalDateChange(row); }); });
    connect(Instruments->AddInstrument, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { AddInstrumentClick(); }); });
    connect(Instruments->RemoveInstrument, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [&] { editor_->RemoveInstrument(); }); });
    connect(Instruments->PickColor, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { PickColorClick(); }); });
    // A change in any of the three style lists sends all three current indices together.
    for (QComboBox* list : {Instruments->PickSymbol, Instruments->PickLine, Instruments->PickNewLine})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { StylesChanged(); });
    connect(Calibrations->NewCalibr, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { NewCalibrClick(); }); });
    connect(Calibrations->EditCalibration, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [&] { EditCalibrationClick(); }); });
    connect(Calibrations->RemCal, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [&] { editor_->RemoveCalibration(); }); });
}

// Every edit the user can type into goes to the editor, which decides what the change means.
void InstrumentConstantsPage::ConnectFieldEdits() {
    // findChildren searches recursively, so it reaches the edits inside the panels and pages.
    // Read-only displays and unnamed edits are skipped, and each remaining edit's object name is
    // the field key the editor receives.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->isReadOnly() || edit->objectName().isEmpty()) continue;
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            RunGuarded(this, [&] {
                const bool valid = editor_->EditField(edit->objectName().toStdString(), text.toStdString());
                // PC keeps the style that ShowCalibration sets from PcHighlighted, so its validity
                // colouring is never applied here.
                if (edit->objectName() != "PC") edit->setStyleSheet(valid ? QString() : kInvalidStyle);
            });
        });
    }
}

void InstrumentConstantsPage::ShowInstrumentList(const std::vector<std::string>& instruments, int selected) {
    QListWidget* list = Instruments->Instruments;
    // Signals are blocked so that clearing and refilling the list sends no row changes to the
    // editor. A selected value of -1 leaves no row selected.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& text : instruments) list->addItem(QString::fromStdString(text));
    list->setCurrentRow(selected);
    UpdateCommands();
}

void InstrumentConstantsPage::ShowInstrument(const InstrumentAttributes& shown) {
    // The five edits are found by the names ndETC1 to ndETC5 that InstrumentPanel gives them. A
    // name that is not found is skipped.
    for (int f = 0; f < 5; ++f) {
        const QString name = QString("ndETC%1").arg(f + 1);
        if (auto* edit = findChild<QLineEdit*>(name)) edit->setText(QString::fromStdString(shown.NdEtc[f]));
    }
    Instruments->ShowColour(shown.Colour);
    {
        // The blockers stop the three index changes from reaching StylesChanged and being sent
        // straight back to the editor. They are released at the end of this block.
        const QSignalBlocker symbol(Instruments->PickSymbol), line(Instruments->PickLine), newLine(Instruments->PickNewLine);
        Instruments->PickSymbol->setCurrentIndex(shown.Symbol);
        Instruments->PickLine->setCurrentIndex(shown.LineOld);
        Instruments->PickNewLine->setCurrentIndex(shown.LineNew);
    }
    QListWidget* dates = Calibrations->CalDate;
    {
        // Only the dates are listed here; which date is selected is left to ShowCalibration.
        const QSignalBlocker quiet(dates);
        dates->clear();
        for (const std::string& date : shown.CalibrationDates) dates->addItem(QString::fromStdString(date));
    }
    Pages->History->ShowHistory(shown.History);
    // Reselects the editor's instrument quietly, so the list matches it without raising
    // InstrumentsChange again.
    SelectRow(Instruments->Instruments, editor_->SelectedInstrument());
}

void InstrumentConstantsPage::ShowHistory(const std::vector<CalibrationHistoryPoint>& history) {
    Pages->History->ShowHistory(history);
}

void InstrumentConstantsPage::ShowCalibration(int selected, const CalibrationFields& fields) {
    SelectRow(Calibrations->CalDate, selected);
    // Each text goes to the line edit with that object name, or else to a label with it. Names
    // matching neither are ignored. The cursor moves to 0 so a long value shows its beginning.
    for (const auto& [name, text] : fields.Texts) {
        const QString objectName = QString::fromStdString(name);
        const QString value = QString::fromStdString(text);
        if (auto* edit = findChild<QLineEdit*>(objectName)) {
            edit->setText(value);
            edit->setStyleSheet(QString());
            edit->setCursorPosition(0);
        } else if (auto* label = findChild<QLabel*>(objectName)) {
            label->setText(value);
        }
    }
    // This must follow the loop, because the loop cleared the style of every edit, including PC.
    if (auto* pc = findChild<QLineEdit*>("PC")) pc->setStyleSheet(fields.PcHighlighted ? kPcSetStyle : QString());
    Pages->ShowDispersion(fields.Dispersion);
    UpdateCommands();
}

// The new and edit calibration commands also need the calibration dialog, while removing a
// calibration needs only a selected calibration.
void InstrumentConstantsPage::UpdateCommands() {
    const bool instrument = editor_->Instrument() != nullptr;
    const bool calibration = editor_->Calibration() != nullptr;
    Instruments->RemoveInstrument->setEnabled(instrument);
    Instruments->PickColor->setEnabled(instrument);
    Calibrations->NewCalibr->setEnabled(instrument && calibration_ != nullptr);
    Calibrations->EditCalibration->setEnabled(calibration && calibration_ != nullptr);
    Calibrations->RemCal->setEnabled(calibration);
    Instruments->AddInstrument->setEnabled(newInstrument_ != nullptr);
}

void InstrumentConstantsPage::PickColorClick() {
    const OneInstrument* instrument = editor_->Instrument();
    if (instrument == nullptr) return;
    // The dialog starts at the instrument's stored colour. A cancelled dialog returns an invalid
    // colour, and then nothing changes.
    const QColor chosen = QColorDialog::getColor(ColourOf(instrument->Colour), this, "Colour");
    if (!chosen.isValid()) return;
    editor_->ColourChosen(ColourValue(chosen));
    Instruments->ShowColour(ColourValue(chosen));
}

void InstrumentConstantsPage::StylesChanged() {
    editor_->StyleChanged(Instruments->PickSymbol->currentIndex(), Instruments->PickLine->currentIndex(),
                          Instruments->PickNewLine->currentIndex());
}

void InstrumentConstantsPage::AddInstrumentClick() {
    // Pending edits are saved before the modal dialog opens.
    editor_->SaveEditedConstantsIfChanged();
    if (newInstrument_ != nullptr) newInstrument_->exec();
}

void InstrumentConstantsPage::NewCalibrClick() {
    if (calibration_ == nullptr) return;
    // The editor fills the dialog's details first; the dialog then shows them and runs modally.
    editor_->PrepareNewCalibration(calibration_->Details());
    calibration_->ShowDetails();
    calibration_->exec();
}

void InstrumentConstantsPage::EditCalibrationClick() {
    // If the editor declines to prepare the edit, the dialog is not opened.
    if (calibration_ == nullptr || !editor_->PrepareEditCalibration(calibration_->Details())) return;
    calibration_->ShowDetails();
    calibration_->exec();
}

}  // namespace quorvane::gui
