// SPDX-License-Identifier: GPL-3.0-or-later
#include "woudc/WoudcStationDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "common/TextFormat.h"
#include "options/SettingsFile.h"
#include "output/WoudcStation.h"
#include "output/WoudcStationEntry.h"

namespace quorvane::gui {

namespace {

// Dialog that edits one instrument's WOUDC station metadata in the settings file. Open stores the
// settings path, fills the instrument combo and loads the chosen instrument's values. Each change
// of instrument reloads the fields from the settings file and lists what an export still lacks. OK
// checks the texts with CheckWoudcStationTexts, focuses the first bad field, saves on success and
// only then accepts. Open must run before the dialog is shown, because every load and save uses
// the path it sets.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WoudcStationDialog::WoudcStationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("WoudcStation");
    setWindowTitle("WOUDC station");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Instrument", this), 0, 0);
    WoudcInstrument = new QComboBox(this);
    WoudcInstrument->setObjectName("WoudcInstrument");
    WoudcInstrument->setMinimumContentsLength(4);
    grid->addWidget(WoudcInstrument, 0, 1, Qt::AlignLeft);
    // Each Field call puts a caption and an edit on its grid row; the object names are what
    // OKClick later searches for.
    Agency = Field("Agency", "Agency", 1, grid);
    StationId = Field("StationId", "WOUDC station id (001..999)", 2, grid);
    Country = Field("Country", "Country (ISO 3166 alpha-3, e.g. ESP)", 3, grid);
    GawId = Field("GawId", "GAW id (may stay empty)", 4, grid);
    Height = Field("Height", "Height above sea level (m)", 5, grid);
    ScientificAuthority = Field("ScientificAuthority", "Scientific authority (may stay empty)", 6, grid);
    Version = Field("Version", "Data version (raise it for a resubmission)", 7, grid);
    // Column 1 takes the spare width, so the edits grow with the dialog.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    Missing = new QLabel(this);
    Missing->setObjectName("Missing");
    Missing->setWordWrap(true);
    layout->addWidget(Missing);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
    layout->addWidget(buttons);
    // accepted goes to OKClick rather than accept, so the dialog closes only after the values are
    // checked and saved.
    connect(buttons, &QDialogButtonBox::accepted, this, &WoudcStationDialog::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(WoudcInstrument, &QComboBox::currentIndexChanged, this, &WoudcStationDialog::WoudcInstrumentChange);
    // A function member, so the warning box can be replaced by another handler.
    ShowProblem = [this](const QString& title, const QString& text) { QMessageBox::warning(this, title, text); };
    setMinimumWidth(520);
}

QLineEdit* WoudcStationDialog::Field(const char* name, const char* caption, int row, QGridLayout* grid) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    grid->addWidget(edit, row, 1);
    return edit;
}

void WoudcStationDialog::Open(const std::string& settingsPath, const std::vector<int>& instruments, int selected) {
    settingsPath_ = settingsPath;
    {
        const QSignalBlocker quiet(WoudcInstrument);
        WoudcInstrument->clear();
        // Items show the number zero-padded to three digits, such as "007" for 7, and carry the
        // plain number as item data.
        for (int instrument : instruments) WoudcInstrument->addItem(Text(StringPrintf("%03d", instrument)), instrument);
        const int index = WoudcInstrument->findData(selected);
        // The requested instrument when it is listed, else the first one, else no selection (-1)
        // for an empty list.
        WoudcInstrument->setCurrentIndex(index >= 0 ? index : (instruments.empty() ? -1 : 0));
    }
    // Called directly, because the blocker kept the combo's own signal from loading the fields.
    WoudcInstrumentChange();
}

// 0 stands for no instrument: an empty combo or no selection.
int WoudcStationDialog::Instrument() const { return WoudcInstrument->currentIndex() < 0 ? 0 : WoudcInstrument->currentData().toInt(); }

void WoudcStationDialog::WoudcInstrumentChange() {
    std::optional<WoudcStation> station;
    // Without an instrument, station stays empty and the fields show TextsOfWoudcStation's texts
    // for no station.
    if (Instrument() > 0) {
        const SettingsFile settings(settingsPath_);
        station = LoadWoudcStation(settings, Instrument());
    }
    const WoudcStationTexts texts = TextsOfWoudcStation(station);
    Agency->setText(Text(texts.Agency));
    StationId->setText(Text(texts.StationId));
    Country->setText(Text(texts.Country));
    GawId->setText(Text(texts.GawId));
    Height->setText(Text(texts.Height));
    ScientificAuthority->setText(Text(texts.ScientificAuthority));
    Version->setText(Text(texts.Version));
    // With no stored station, the missing list is that of a default-built WoudcStation.
    const std::vector<std::string> missing = station ? station->MissingValues() : WoudcStation{}.MissingValues();
    QStringList names;
    for (const std::string& name : missing) names << Text(name);
    Missing->setText(names.isEmpty() ? QString("Everything an export needs is set.")
                                     : "An export still needs: " + names.join(", ") + ".");
    // The edits are disabled while no instrument is chosen.
    for (QWidget* edit : std::initializer_list<QWidget*>{Agency, StationId, Country, GawId, Height, ScientificAuthority, Version})
        edit->setEnabled(Instrument() > 0);
}

void WoudcStationDialog::OKClick() {
    // With no instrument there is nothing to save, so OK acts as Cancel.
    if (Instrument() <= 0) {
        reject();
        return;
    }
    WoudcStationTexts texts;
    texts.Agency = Agency->text().toStdString();
    texts.StationId = StationId->text().toStdString();
    texts.Country = Country->text().toStdString();
    texts.GawId = GawId->text().toStdString();
    texts.Height = Height->text().toStdString();
    texts.ScientificAuthority = ScientificAuthority->text().toStdString();
    texts.Version = Version->text().toStdString();
    const WoudcStationEntry entry = CheckWoudcStationTexts(texts);
    if (!entry.Station) {
        ShowProblem("WOUDC station", Text(entry.Field + ": the value " + entry.Problem + "."));
        // The check names a field by its caption. The three captions that differ from the object
        // names are mapped to them, e.g. "Station id" to "StationId", and other captions are used
        // as they stand. A name with no matching edit simply sets no focus.
        if (auto* edit = findChild<QLineEdit*>(Text(entry.Field == "Station id"             ? "StationId"
                                                    : entry.Field == "GAW id"               ? "GawId"
                                                    : entry.Field == "Scientific authority" ? "ScientificAuthority"
                                                                                            : entry.Field)))
            edit->setFocus();
        return;
    }
    // A save error keeps the dialog open with a message, so the user can try again or cancel.
    try {
        SettingsFile settings(settingsPath_);
        SaveWoudcStation(settings, Instrument(), *entry.Station);
    } catch (const std::exception& error) {
        ShowProblem("WOUDC station", Text(std::string("The station metadata could not be saved: ") + error.what()));
        return;
    }
    accept();
}

}  // namespace quorvane::gui
