// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/CalibrationPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/CalibrationPageView.h"
#include "analyses/ConstantFileWriter.h"
#include "constants/NewConstantsTable.h"
#include "files/FileTable.h"
#include "run/UserInterface.h"
#include "common/FileChooser.h"
#include "common/FileWriteError.h"
#include "options/GuardedSlot.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

namespace {

const char* const kAbsoluteEtcs[] = {"NewETCWl2", "NewETCWl3", "NewETCWl4", "NewETCWl5", "NewETCWl6"};
const char* const kOzoneXsecs[] = {"O3xwl2", "O3xwl3", "O3xwl4", "O3xwl5", "O3xwl6"};
const char* const kTempCoefficients[] = {"TC1", "TC2", "TC3", "TC4", "TC5"};
constexpr int kFieldWidth = 8;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CalibrationPage::CalibrationPage(const NewConstantsTable& table, const Options& options, FileChooser& files,
                                 UserInterface& ui, QWidget* parent)
    : QWidget(parent), table_(table), options_(options), files_(files), ui_(ui) {
    setObjectName("CalibrationPageContent");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Instrument", this));
    NewInstrumentsN = new QComboBox(this);
    NewInstrumentsN->setObjectName("NewInstrumentsN");
    NewInstrumentsN->setMinimumWidth(80);
    top->addWidget(NewInstrumentsN);
    top->addStretch(1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildConstants());
    middle->addWidget(BuildStatistics());
    middle->addStretch(1);
    layout->addLayout(middle);
    layout->addWidget(BuildPerSlit());

    auto* saving = new QHBoxLayout;
    SaveNewETCFile = NamedCheckBox("SaveNewETCFile", "Save new ETC file", this);
    SaveNewETCFile->setChecked(true);
    SaveNewICFFile = NamedCheckBox("SaveNewICFFile", "Save new ICF file", this);
    SaveNewICFFile->setChecked(true);
    Save = new QPushButton("Save", this);
    Save->setObjectName("Save");
    saving->addWidget(SaveNewETCFile);
    saving->addWidget(SaveNewICFFile);
    saving->addWidget(Save);
    saving->addStretch(1);
    layout->addLayout(saving);
    layout->addStretch(1);

    connect(NewInstrumentsN, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(this, [&] { NewInstrumentsNChange(); }); });
    connect(Save, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { SaveClick(); }); });
}

QWidget* CalibrationPage::BuildConstants() {
    Constants = NamedGroup("NewConstantsGroup", "New constants", this);
    auto* grid = new QGridLayout(Constants);
    grid->addWidget(new QLabel("O3", Constants), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel("SO2", Constants), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel("ETC", Constants), 1, 0);
    grid->addWidget(NamedDisplay("NewO3ETC", Constants, kFieldWidth), 1, 1);
    grid->addWidget(NamedDisplay("NewSO2ETC", Constants, kFieldWidth), 1, 2);
    grid->addWidget(new QLabel("Abs", Constants), 2, 0);
    grid->addWidget(NamedDisplay("NewO3Abs", Constants, kFieldWidth), 2, 1);
    grid->addWidget(NamedDisplay("NewO3SO2Abs", Constants, kFieldWidth), 2, 2);
    // A single's stray-light model, a and b, when the transfer fitted one.
    grid->addWidget(new QLabel("Stray light a, b", Constants), 3, 0);
    grid->addWidget(NamedDisplay("StrayLight", Constants, 2 * kFieldWidth), 3, 1, 1, 2);
    return Constants;
}

QWidget* CalibrationPage::BuildStatistics() {
    QGroupBox* group = NamedGroup("Statistics", "Statistics", this);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, const char*> rows[] = {
        {"AvgOzone", "Average ozone"}, {"MinMu", "Lowest air mass"}, {"MaxMu", "Highest air mass"},
        {"NumberOfPoints", "Number of points"}};
    int row = 0;
    for (const auto& [name, caption] : rows) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        grid->addWidget(NamedDisplay(name, group, kFieldWidth), row++, 1);
    }
    return group;
}

QWidget* CalibrationPage::BuildPerSlit() {
    QGroupBox* group = NamedGroup("PerSlit", "By slit (with aerosol or temperature calculation)", this);
    auto* grid = new QGridLayout(group);
    for (int k = 0; k < 5; ++k) {
        auto* heading = new QLabel(QString("Slit %1").arg(k + 2), group);
        heading->setAlignment(Qt::AlignHCenter);
        grid->addWidget(heading, 0, k + 1);
    }
    const std::pair<const char*, const char* const*> rows[] = {
        {"Absolute ETCs", kAbsoluteEtcs}, {"Ozone xsecs", kOzoneXsecs}, {"Temp. coeff.", kTempCoefficients}};
    int row = 1;
    for (const auto& [caption, names] : rows) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        for (int k = 0; k < 5; ++k) {
            // The absolute ETCs may be edited before they are saved as the new ETC file.
            QLineEdit* field = row == 1 ? NamedEdit(names[k], group, kFieldWidth) : NamedDisplay(names[k], group, kFieldWidth);
            grid->addWidget(field, row, k + 1);
        }
        ++row;
    }
    grid->setColumnStretch(6, 1);
    return group;
}

QLineEdit* CalibrationPage::Field(const char* name) const { return findChild<QLineEdit*>(name); }

void CalibrationPage::Refresh() {
    {
        const QSignalBlocker quiet(NewInstrumentsN);
        NewInstrumentsN->clear();
        for (const std::string& instrument : table_.Instruments()) NewInstrumentsN->addItem(Text(instrument));
        NewInstrumentsN->setCurrentIndex(NewInstrumentsN->count() > 0 ? 0 : -1);
    }
    NewInstrumentsNChange();
}

void CalibrationPage::NewInstrumentsNChange() {
    const std::string instrumentText = NewInstrumentsN->currentText().toStdString();
    if (instrumentText.empty()) return;
    const CalibrationPageView view = ViewNewConstants(table_, IntegerValueOf(instrumentText), options_);
    Constants->setTitle(Text(view.Caption));
    Field("NewO3ETC")->setText(Text(view.NewO3ETC));
    Field("NewO3Abs")->setText(Text(view.NewO3Abs));
    Field("NewSO2ETC")->setText(Text(view.NewSO2ETC));
    Field("NewO3SO2Abs")->setText(Text(view.NewO3SO2Abs));
    Field("StrayLight")->setText(Text(view.StrayLight));
    // Without aerosol or temperature calculation the per-slit fields are left as they are.
    if (view.ShowsAbsoluteEtcs) {
        for (std::size_t k = 0; k < 5; ++k) {
            Field(kAbsoluteEtcs[k])->setText(Text(view.AbsoluteEtcs[k]));
            Field(kOzoneXsecs[k])->setText(Text(view.OzoneXsecs[k]));
            Field(kTempCoefficients[k])->setText(Text(view.TempCoefficients[k]));
        }
    }
    Field("AvgOzone")->setText(Text(view.AvgOzone));
    Field("MinMu")->setText(Text(view.MinMu));
    Field("MaxMu")->setText(Text(view.MaxMu));
    Field("NumberOfPoints")->setText(Text(view.NumberOfPoints));
}

void CalibrationPage::SaveClick() {
    const std::string instrumentText = NewInstrumentsN->currentText().toStdString();
    if (instrumentText.empty()) return;
    if (SaveNewETCFile->isChecked()) SaveEtcFile(instrumentText);
    if (SaveNewICFFile->isChecked()) SaveIcfFile(instrumentText, IntegerValueOf(instrumentText));
}

void CalibrationPage::SaveEtcFile(const std::string& instrumentText) {
    const std::string path = files_.ChooseSaveFile(NewEtcFileRequest(instrumentText));
    if (path.empty()) return;
    std::array<std::string, 5> etcs;
    for (std::size_t k = 0; k < 5; ++k) etcs[k] = Field(kAbsoluteEtcs[k])->text().toStdString();
    try {
        WriteNewEtcFile(path, etcs);
    } catch (const FileWriteError& error) {
        ui_.ShowMessage("Error", "The ETC file " + path + " could not be written: " + error.Reason(), MessageIcon::Error);
    }
}

void CalibrationPage::SaveIcfFile(const std::string& instrumentText, int instrument) {
    const NewConstantsTable::Entry* entry = table_.At(instrument);
    if (entry == nullptr) return;
    const std::string path = files_.ChooseSaveFile(NewIcfFileRequest(instrumentText));
    if (path.empty()) return;
    // The ICF is written from the computed record, not from the page's fields.
    try {
        WriteIcfFile(entry->Constants, path);
    } catch (const FileWriteError& error) {
        ui_.ShowMessage("Error", "The ICF file " + path + " could not be written: " + error.Reason(), MessageIcon::Error);
    }
}

}  // namespace quorvane::gui
