// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's "Calibration" page: the new constants a calibration transfer computed for
// each instrument beside the ones it had, a chart of its ozone against the reference's before and
// after the transfer, and "Save" to write them as a new ETC file (from the page's editable absolute
// ETCs) and a new ICF (from the computed record), then to offer the calibration that takes them for
// the database.
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analyses/TransferAgreement.h"
#include "pages/AgreementChartModel.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QCustomPlot;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quorvane {
class AllInstruments;
class FileChooser;
struct NewCalibrationOffer;
struct SavedConstantFiles;
class NewConstantsTable;
class Options;
class UserInterface;
}  // namespace quorvane

namespace quorvane::gui {

class NewCalibrationOfferDialog;

class CalibrationPage : public QWidget {
    Q_OBJECT
public:
    CalibrationPage(const NewConstantsTable& table, const Options& options, FileChooser& files, UserInterface& ui,
                    QWidget* parent = nullptr);

    // Lists the instruments that received new constants and shows the first.
    void Refresh();
    // The agreement with the reference of each instrument of the latest transfer, by number.
    void SetAgreements(std::map<int, TransferAgreement> agreements);
    const AgreementChartModel& Chart() const { return chart_; }
    // After a new ICF is saved, the calibration that takes the saved files is offered for this
    // database; saveDatabase stores the database once the offer is added. Without it nothing is offered.
    void OfferCalibrationsTo(AllInstruments& database, std::function<void(const NewCalibrationOffer&)> saveDatabase);
    // The offer's dialog, made when first needed.
    NewCalibrationOfferDialog& OfferDialog();
    // For the pictures: the offer's dialog for the instrument shown, with the files Save proposes;
    // null when there is nothing to offer.
    QWidget* PrepareOfferPicture();

    QComboBox* NewInstrumentsN = nullptr;
    QGroupBox* Constants = nullptr;
    QCheckBox* SaveNewETCFile = nullptr;
    QCheckBox* SaveNewICFFile = nullptr;
    QPushButton* Save = nullptr;
    QGroupBox* Agreement = nullptr;
    QCustomPlot* AgreementByTime = nullptr;
    QCustomPlot* AgreementBySlantOzone = nullptr;

public slots:
    void NewInstrumentsNChange();
    void SaveClick();

private:
    QWidget* BuildConstants();
    QWidget* BuildPerSlit();
    QWidget* BuildStatistics();
    QWidget* BuildAgreement();
    // The chart of the model's figure i, made when first needed.
    QCustomPlot* AgreementPlot(std::size_t i);
    void ShowAgreement(int instrument, const std::string& instrumentText);
    void DrawFigure(QCustomPlot& plot, const ChartFigure& figure, bool ownTitle);
    QLineEdit* Field(const char* name) const;
    // Each returns the path written; empty when the file was not asked for, chosen or written.
    std::string SaveEtcFile(const std::string& instrumentText);
    std::string SaveIcfFile(const std::string& instrumentText, int instrument);
    // Fills the offer's dialog for the instrument's saved files; false (after saying why, when there
    // is a reason) when no calibration can be offered.
    bool PrepareOffer(int instrument, const SavedConstantFiles& saved, NewCalibrationOffer& offer);
    void OfferCalibration(int instrument, const SavedConstantFiles& saved);

    const NewConstantsTable& table_;
    const Options& options_;
    FileChooser& files_;
    UserInterface& ui_;
    std::map<int, TransferAgreement> agreements_;
    AgreementChartModel chart_;
    QLabel* chartTitle_ = nullptr;
    QGridLayout* charts_ = nullptr;
    std::vector<QCustomPlot*> plots_;
    AllInstruments* database_ = nullptr;
    std::function<void(const NewCalibrationOffer&)> saveDatabase_;
    NewCalibrationOfferDialog* offerDialog_ = nullptr;
};

}  // namespace quorvane::gui
