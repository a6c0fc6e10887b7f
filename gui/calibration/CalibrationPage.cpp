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
#include <qcustomplot.h>
#include <stdexcept>

#include "analyses/CalibrationPageView.h"
#include "analyses/ConstantFileWriter.h"
#include "analyses/NewCalibrationOffer.h"
#include "constants/ConstantFileValues.h"
#include "constants/NewConstantsTable.h"
#include "files/FileTable.h"
#include "run/UserInterface.h"
#include "common/FileChooser.h"
#include "common/FileWriteError.h"
#include "options/Options.h"
#include "options/GuardedSlot.h"
#include "options/NamedControls.h"
#include "calibration/NewCalibrationOfferDialog.h"
#include "charts/ChartStyleMapping.h"
#include "charts/DateTimeTicker.h"
#include "charts/SeriesPlottable.h"
#include "pages/PagePlot.h"

namespace quorvane::gui {

namespace {

// These are the object names of the per-slit fields, with index k for slit k+2. All five arrays
// use the same order, so one loop index reaches the same slit in every row. kAbsoluteEtcs is also
// compared by address in BuildPerSlit to pick the editable row.
const char* const kAbsoluteEtcs[] = {"NewETCWl2", "NewETCWl3", "NewETCWl4", "NewETCWl5", "NewETCWl6"};
const char* const kOldAbsoluteEtcs[] = {"OldETCWl2", "OldETCWl3", "OldETCWl4", "OldETCWl5", "OldETCWl6"};
const char* const kOzoneXsecs[] = {"O3xwl2", "O3xwl3", "O3xwl4", "O3xwl5", "O3xwl6"};
const char* const kTempCoefficients[] = {"TC1", "TC2", "TC3", "TC4", "TC5"};
const char* const kIcfTempCoefficients[] = {"IcfTC1", "IcfTC2", "IcfTC3", "IcfTC4", "IcfTC5"};
// This width is passed to NamedDisplay and NamedEdit for every value field. The stray-light field
// gets twice this width, because it holds both a and b.
constexpr int kFieldWidth = 8;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The table, options, file chooser and interface are held by reference and must outlive the page.
// The top row is filled last, after the save controls exist, and is then inserted at index 0, so
// it still ends up above everything built before it.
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
    top->addSpacing(24);
    // The saving controls beside the instrument they save.

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildConstants());
    middle->addWidget(BuildStatistics());
    middle->addStretch(1);
    layout->addLayout(middle);
    layout->addWidget(BuildPerSlit());

    SaveNewETCFile = NamedCheckBox("SaveNewETCFile", "Save new ETC file", this);
    SaveNewETCFile->setChecked(true);
    SaveNewICFFile = NamedCheckBox("SaveNewICFFile", "Save new ICF file", this);
    SaveNewICFFile->setChecked(true);
    Save = new QPushButton("Save", this);
    Save->setObjectName("Save");
    top->addWidget(SaveNewETCFile);
    top->addWidget(SaveNewICFFile);
    top->addWidget(Save);
    top->addStretch(1);
    layout->insertLayout(0, top);
    layout->addWidget(BuildAgreement(), 1);

    // Choosing another instrument reloads every field and the charts. Refresh blocks this signal
    // while it refills the list.
    connect(NewInstrumentsN, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(this, [&] { NewInstrumentsNChange(); }); });
    connect(Save, &QPushButton::clicked, this, [this] { RunGuarded(this, [&] { SaveClick(); }); });
}

QWidget* CalibrationPage::BuildConstants() {
    Constants = NamedGroup("NewConstantsGroup", "New constants", this);
    // Column 0 holds the row captions, columns 1–2 the O3 and SO2 values before the transfer, and
    // columns 3–4 the new values.
    auto* grid = new QGridLayout(Constants);
    // The constants before the transfer beside the new ones.
    grid->addWidget(new QLabel("Before", Constants), 0, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel("New", Constants), 0, 3, 1, 2, Qt::AlignHCenter);
    for (int column : {1, 3}) {
        grid->addWidget(new QLabel("O3", Constants), 1, column, Qt::AlignHCenter);
        grid->addWidget(new QLabel("SO2", Constants), 1, column + 1, Qt::AlignHCenter);
    }
    grid->addWidget(new QLabel("ETC", Constants), 2, 0);
    grid->addWidget(NamedDisplay("OldO3ETC", Constants, kFieldWidth), 2, 1);
    grid->addWidget(NamedDisplay("OldSO2ETC", Constants, kFieldWidth), 2, 2);
    grid->addWidget(NamedDisplay("NewO3ETC", Constants, kFieldWidth), 2, 3);
    grid->addWidget(NamedDisplay("NewSO2ETC", Constants, kFieldWidth), 2, 4);
    grid->addWidget(new QLabel("Abs", Constants), 3, 0);
    grid->addWidget(NamedDisplay("OldO3Abs", Constants, kFieldWidth), 3, 1);
    grid->addWidget(NamedDisplay("OldO3SO2Abs", Constants, kFieldWidth), 3, 2);
    grid->addWidget(NamedDisplay("NewO3Abs", Constants, kFieldWidth), 3, 3);
    grid->addWidget(NamedDisplay("NewO3SO2Abs", Constants, kFieldWidth), 3, 4);
    // A single's stray-light model, a and b, when the transfer fitted one.
    grid->addWidget(new QLabel("Stray light a, b", Constants), 4, 0, 1, 3);
    grid->addWidget(NamedDisplay("StrayLight", Constants, 2 * kFieldWidth), 4, 3, 1, 2);
    return Constants;
}

QWidget* CalibrationPage::BuildStatistics() {
    QGroupBox* group = NamedGroup("Statistics", "Statistics", this);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, const char*> rows[] = {
        {"AvgOzone", "Average ozone"}, {"MinMu", "Lowest air mass"}, {"MaxMu", "Highest air mass"},
        {"NumberOfPoints", "Number of points"}};
    int row = 0;
    // The object names in these rows are the ones NewInstrumentsNChange fills through Field.
    for (const auto& [name, caption] : rows) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        grid->addWidget(NamedDisplay(name, group, kFieldWidth), row++, 1);
    }
    return group;
}

QWidget* CalibrationPage::BuildPerSlit() {
    QGroupBox* group = NamedGroup("PerSlit", "By slit (with aerosol or temperature calculation)", this);
    auto* grid = new QGridLayout(group);
    // Column k+1 is headed Slit k+2, so slits 2 to 6 occupy columns 1 to 5 and column 0 keeps the
    // row captions.
    for (int k = 0; k < 5; ++k) {
        auto* heading = new QLabel(QString("Slit %1").arg(k + 2), group);
        heading->setAlignment(Qt::AlignHCenter);
        grid->addWidget(heading, 0, k + 1);
    }
    const std::pair<const char*, const char* const*> rows[] = {{"Absolute ETCs before", kOldAbsoluteEtcs},
                                                               {"New absolute ETCs", kAbsoluteEtcs},
                                                               {"Ozone xsecs", kOzoneXsecs},
                                                               {"Temp. coeff. (lamp fit)", kTempCoefficients},
                                                               {"Temp. coeff. in the ICF", kIcfTempCoefficients}};
    int row = 1;
    for (const auto& [caption, names] : rows) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        for (int k = 0; k < 5; ++k) {
            // The new absolute ETCs may be edited before they are saved as the new ETC file.
            QLineEdit* field = names == kAbsoluteEtcs ? NamedEdit(names[k], group, kFieldWidth)
                                                      : NamedDisplay(names[k], group, kFieldWidth);
            grid->addWidget(field, row, k + 1);
        }
        ++row;
    }
    // The stretch on the empty column 6 keeps the slit columns at their field width, packed to the
    // left.
    grid->setColumnStretch(6, 1);
    return group;
}

QWidget* CalibrationPage::BuildAgreement() {
    QGroupBox* group = NamedGroup("Agreement", "Ozone against the reference instrument", this);
    Agreement = group;
    auto* layout = new QVBoxLayout(group);
    chartTitle_ = new QLabel(group);
    chartTitle_->setObjectName("AgreementTitle");
    chartTitle_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(chartTitle_);
    // The chart grid has two columns of equal stretch. The first two plots are created here, so
    // AgreementByTime and AgreementBySlantOzone exist before any data arrives.
    charts_ = new QGridLayout;
    charts_->setColumnStretch(0, 1);
    charts_->setColumnStretch(1, 1);
    layout->addLayout(charts_, 1);
    AgreementByTime = AgreementPlot(0);
    AgreementBySlantOzone = AgreementPlot(1);
    return group;
}

QCustomPlot* CalibrationPage::AgreementPlot(std::size_t i) {
    // An existing plot is returned. Otherwise a new plot is created and appended. Plots are never
    // deleted; ShowAgreement only hides the ones it does not need. The callers ask for indices in
    // order from 0, so each new plot lands at the index it was asked for.
    if (i < plots_.size()) return plots_[i];
    auto* plot = new QCustomPlot(Agreement);
    AddChartTitle(*plot);
    // The legend in a row of its own under the chart, so that it hides no point.
    plot->axisRect()->insetLayout()->take(plot->legend);
    plot->plotLayout()->addElement(2, 0, plot->legend);
    // The tiny stretch factor keeps the legend row at the legend's own height and leaves the rest
    // to the axes.
    plot->plotLayout()->setRowStretchFactor(2, 0.001);
    plot->legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->setMinimumHeight(320);
    // The two agreement charts side by side, any further one under them at full width.
    if (i < 2)
        charts_->addWidget(plot, 0, static_cast<int>(i));
    else
        charts_->addWidget(plot, static_cast<int>(i) - 1, 0, 1, 2);
    plots_.push_back(plot);
    return plot;
}

// The agreements are keyed by instrument number. They appear only at the next ShowAgreement.
void CalibrationPage::SetAgreements(std::map<int, TransferAgreement> agreements) { agreements_ = std::move(agreements); }

void CalibrationPage::ShowAgreement(int instrument, const std::string& instrumentText) {
    const auto found = agreements_.find(instrument);
    // With no agreement for this instrument, the model is cleared, and the empty default figures
    // below are drawn instead.
    if (found == agreements_.end())
        chart_.Clear();
    else
        chart_.Show(found->second, instrumentText, options_.ReferenceInstrN);
    // Whatever figures the model gives, each with its series and legend; the first title above all.
    std::vector<ChartFigure> figures = chart_.Figures();
    QStringList title;
    // The first figure's title is shown once, above the whole grid. With no figures, the title is
    // empty.
    for (const std::string& line : figures.empty() ? std::vector<std::string>{} : figures.front().Title)
        title << Text(line);
    chartTitle_->setText(title.join('\n'));
    if (figures.empty()) {
        // Empty axes where the two agreement charts go.
        figures = {ChartFigure{"AgreementByTime", {}, AgreementChartModel::kTimeAxis, AgreementChartModel::kRatioAxis, true, {}},
                   ChartFigure{"AgreementBySlantOzone", {}, AgreementChartModel::kSlantOzoneAxis,
                               AgreementChartModel::kRatioAxis, false, {}}};
    }
    for (std::size_t i = 0; i < figures.size(); ++i)
        DrawFigure(*AgreementPlot(i), figures[i], i > 0 && figures[i].Title != figures.front().Title);
    // Plots beyond the number of figures are hidden, not removed, so AgreementPlot can reuse them
    // later.
    for (std::size_t i = 0; i < plots_.size(); ++i) plots_[i]->setVisible(i < figures.size());
    updateGeometry();
}

// Each call resets the whole plot, including its name, plottables, axis labels and ticker, so a
// plot reused for another figure keeps nothing from before.
void CalibrationPage::DrawFigure(QCustomPlot& plot, const ChartFigure& figure, bool ownTitle) {
    plot.setObjectName(Text(figure.Name));
    plot.clearPlottables();
    plot.xAxis->setLabel(Text(figure.XAxis));
    plot.yAxis->setLabel(Text(figure.YAxis));
    if (figure.DateTimeX)
        plot.xAxis->setTicker(QSharedPointer<DateTimeTicker>(new DateTimeTicker(plot.xAxis)));
    else
        plot.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    QStringList title;
    if (ownTitle)
        for (const std::string& line : figure.Title) title << Text(line);
    // The title is written only if the plot's top layout cell holds a text element. An empty list
    // clears it.
    if (auto* element = qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0))) element->setText(title.join('\n'));

    // Only marker series with points are collected here. They alone set the axis range and decide
    // whether the legend shows; line series are drawn but never widen the range.
    std::vector<const std::vector<PagePoint>*> shown;
    for (const FigureSeries& series : figure.Series) {
        SeriesPlottable* drawn = nullptr;
        if (series.Kind == SeriesKind::Line) {
            drawn = AddLineSeries(plot.xAxis, plot.yAxis, series.Colour, 1);
        } else {
            drawn = AddMarkerSeries(plot.xAxis, plot.yAxis, ShapeOf(series.Marker), 6);
            // No line; the colour is kept for the legend's sample.
            QPen legendColour(Qt::NoPen);
            legendColour.setColor(ColourOf(series.Colour));
            drawn->SetLinePen(legendColour);
            if (!series.Points.empty()) shown.push_back(&series.Points);
        }
        drawn->SetPoints(PlotData(series.Points));
        drawn->setName(Text(series.Legend));
        // A series without a legend text, or without points, is kept on the chart but left out of
        // the legend.
        if (series.Legend.empty() || series.Points.empty()) drawn->removeFromLegend();
    }
    QCPRange keys, values;
    // When RangeOf reports no range, for example when no marker series has points, the axes keep
    // whatever range they had.
    if (RangeOf(shown, 0.05, 0.002, keys, values)) {
        plot.xAxis->setRange(keys);
        plot.yAxis->setRange(values);
    }
    plot.legend->setVisible(!shown.empty());
    // The replot is queued, so several redraws in one pass of the event loop collapse into one.
    plot.replot(QCustomPlot::rpQueuedReplot);
}

// The result is null when no QLineEdit has that name. NewInstrumentsNChange uses it without
// checking, so every name it asks for must exist.
QLineEdit* CalibrationPage::Field(const char* name) const { return findChild<QLineEdit*>(name); }

void CalibrationPage::Refresh() {
    {
        // Signals are blocked while the list is refilled, so the change handler runs exactly once,
        // explicitly, after the first instrument is selected.
        const QSignalBlocker quiet(NewInstrumentsN);
        NewInstrumentsN->clear();
        for (const std::string& instrument : table_.Instruments()) NewInstrumentsN->addItem(Text(instrument));
        // With an empty table the index becomes -1. The handler then sees empty text and returns,
        // leaving the previous values on the page.
        NewInstrumentsN->setCurrentIndex(NewInstrumentsN->count() > 0 ? 0 : -1);
    }
    NewInstrumentsNChange();
}

void CalibrationPage::NewInstrumentsNChange() {
    const std::string instrumentText = NewInstrumentsN->currentText().toStdString();
    if (instrumentText.empty()) return;
    // The instrument number is parsed from the combo's text. That text is also passed on for the
    // chart title.
    const CalibrationPageView view = ViewNewConstants(table_, IntegerValueOf(instrumentText), options_);
    Constants->setTitle(Text(view.Caption));
    Field("NewO3ETC")->setText(Text(view.NewO3ETC));
    Field("NewO3Abs")->setText(Text(view.NewO3Abs));
    Field("NewSO2ETC")->setText(Text(view.NewSO2ETC));
    Field("NewO3SO2Abs")->setText(Text(view.NewO3SO2Abs));
    Field("OldO3ETC")->setText(Text(view.OldO3ETC));
    Field("OldO3Abs")->setText(Text(view.OldO3Abs));
    Field("OldSO2ETC")->setText(Text(view.OldSO2ETC));
    Field("OldO3SO2Abs")->setText(Text(view.OldO3SO2Abs));
    Field("StrayLight")->setText(Text(view.StrayLight));
    // Without aerosol or temperature calculation the per-slit fields are left as they are.
    if (view.ShowsAbsoluteEtcs) {
        for (std::size_t k = 0; k < 5; ++k) {
            Field(kAbsoluteEtcs[k])->setText(Text(view.AbsoluteEtcs[k]));
            Field(kOldAbsoluteEtcs[k])->setText(Text(view.OldAbsoluteEtcs[k]));
            Field(kOzoneXsecs[k])->setText(Text(view.OzoneXsecs[k]));
            Field(kTempCoefficients[k])->setText(Text(view.TempCoefficients[k]));
            Field(kIcfTempCoefficients[k])->setText(Text(view.IcfTempCoefficients[k]));
        }
    }
    // The statistics are always overwritten, unlike the per-slit fields above.
    Field("AvgOzone")->setText(Text(view.AvgOzone));
    Field("MinMu")->setText(Text(view.MinMu));
    Field("MaxMu")->setText(Text(view.MaxMu));
    Field("NumberOfPoints")->setText(Text(view.NumberOfPoints));
    ShowAgreement(IntegerValueOf(instrumentText), instrumentText);
}

// The database is held by address and must outlive the page. Until this is called, PrepareOffer
// returns false, so saving writes files but offers no calibration.
void CalibrationPage::OfferCalibrationsTo(AllInstruments& database,
                                          std::function<void(const NewCalibrationOffer&)> saveDatabase) {
    database_ = &database;
    saveDatabase_ = std::move(saveDatabase);
}

NewCalibrationOfferDialog& CalibrationPage::OfferDialog() {
    // The dialog is created on first use, parented to the page, and reused for every later offer.
    if (offerDialog_ == nullptr) offerDialog_ = new NewCalibrationOfferDialog(this);
    return *offerDialog_;
}

void CalibrationPage::SaveClick() {
    const std::string instrumentText = NewInstrumentsN->currentText().toStdString();
    if (instrumentText.empty()) return;
    const int instrument = IntegerValueOf(instrumentText);
    SavedConstantFiles saved;
    // Each file is written only when its box is checked. A cancelled or failed save leaves its
    // path empty.
    if (SaveNewETCFile->isChecked()) saved.EtcPath = SaveEtcFile(instrumentText);
    if (SaveNewICFFile->isChecked()) saved.IcfPath = SaveIcfFile(instrumentText, instrument);
    // The calibration is offered only when an ICF file was actually written. The ETC path may
    // still be empty in the offer.
    if (!saved.IcfPath.empty()) OfferCalibration(instrument, saved);
}

std::string CalibrationPage::SaveEtcFile(const std::string& instrumentText) {
    const std::string path = files_.ChooseSaveFile(NewEtcFileRequest(table_, instrumentText));
    // An empty path means the user cancelled the save dialog. No file is written.
    if (path.empty()) return {};
    // A field left empty (the page shows no absolute ETCs without aerosol or temperature calculation)
    // stands for the computed record's value, as quorvane-cli --save-constants writes it.
    std::array<std::string, 5> etcs;
    // With no table entry, the computed texts are empty, so an empty field stays empty in the
    // written file.
    const NewConstantsTable::Entry* entry = table_.At(IntegerValueOf(instrumentText));
    const std::array<std::string, 5> computed =
        entry != nullptr ? AbsoluteEtcTexts(entry->Constants) : std::array<std::string, 5>{};
    for (std::size_t k = 0; k < 5; ++k) {
        etcs[k] = Field(kAbsoluteEtcs[k])->text().trimmed().toStdString();
        if (etcs[k].empty()) etcs[k] = computed[k];
    }
    // Both kinds of failure are reported and return an empty path, which the caller treats as not
    // saved.
    try {
        WriteNewEtcFile(path, etcs);
    } catch (const ConstantFileError& error) {
        ui_.ShowMessage("Error", std::string("The new ETC file was not written: ") + error.what(), MessageIcon::Error);
        return {};
    } catch (const FileWriteError& error) {
        ui_.ShowMessage("Error", "The ETC file " + path + " could not be written: " + error.Reason(), MessageIcon::Error);
        return {};
    }
    return path;
}

std::string CalibrationPage::SaveIcfFile(const std::string& instrumentText, int instrument) {
    const NewConstantsTable::Entry* entry = table_.At(instrument);
    // With no computed record for the instrument, nothing is written and no save dialog appears.
    if (entry == nullptr) return {};
    const std::string path = files_.ChooseSaveFile(NewIcfFileRequest(table_, instrumentText));
    if (path.empty()) return {};
    // The ICF is written from the computed record, not from the page's fields. It keeps the
    // instrument's temperature coefficients ("in the ICF" on the page): the new ETCs were found
    // with them, so the lamp fit's coefficients would not agree with the new ETCs.
    try {
        WriteIcfFile(entry->Constants, path);
    } catch (const FileWriteError& error) {
        ui_.ShowMessage("Error", "The ICF file " + path + " could not be written: " + error.Reason(), MessageIcon::Error);
        return {};
    }
    return path;
}

bool CalibrationPage::PrepareOffer(int instrument, const SavedConstantFiles& saved, NewCalibrationOffer& offer) {
    // The offer is filled in and loaded into the dialog, which is not yet shown. A refusal from
    // OfferNewCalibration is reported and stops the offer.
    if (database_ == nullptr) return false;
    try {
        offer = OfferNewCalibration(table_, instrument, saved, *database_);
    } catch (const std::invalid_argument& refusal) {
        ui_.ShowMessage("Error", std::string("The new calibration cannot be added to the database: ") + refusal.what(),
                        MessageIcon::Error);
        return false;
    }
    // The check captures a copy of the offer, so it stays valid after this method returns. For
    // each start the user picks, it moves the copy to that start and asks the database for a
    // calibration starting at the same moment. An empty string means there is no conflict.
    OfferDialog().ShowOffer(offer, [this, offer](DateTime start) {
        NewCalibrationOffer moved = offer;
        moved.Record.StartingDate = start;
        const InstrumentConstants* replaced = CalibrationReplacedBy(*database_, moved);
        if (replaced == nullptr) return std::string();
        return "Adding it replaces the calibration of instrument " + offer.InstrumentText +
               " that starts at the same moment (ICF file " + replaced->IcfFile.Str() + ").";
    });
    return true;
}

void CalibrationPage::OfferCalibration(int instrument, const SavedConstantFiles& saved) {
    NewCalibrationOffer offer;
    // The dialog runs only when the offer was prepared. If it is rejected, the database is left
    // unchanged.
    if (!PrepareOffer(instrument, saved, offer) || OfferDialog().exec() != QDialog::Accepted) return;
    // The start chosen in the dialog replaces the one the offer was built with.
    offer.Record.StartingDate = OfferDialog().Start();
    AddNewCalibration(*database_, offer);
    // The save callback is optional. Without it, the calibration is added to the database in
    // memory only.
    if (saveDatabase_) saveDatabase_(offer);
}

QWidget* CalibrationPage::PrepareOfferPicture() {
    const std::string instrumentText = NewInstrumentsN->currentText().toStdString();
    if (instrumentText.empty()) return nullptr;
    // The offer is prepared with the proposed file names instead of saved ones. Nothing is
    // written, and the dialog is returned without being executed.
    const SavedConstantFiles proposed{NewIcfFileRequest(table_, instrumentText).ProposedName,
                                      NewEtcFileRequest(table_, instrumentText).ProposedName};
    NewCalibrationOffer offer;
    return PrepareOffer(IntegerValueOf(instrumentText), proposed, offer) ? &OfferDialog() : nullptr;
}

}  // namespace quorvane::gui
