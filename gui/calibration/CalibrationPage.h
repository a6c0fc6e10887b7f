// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's "Calibration" page: the new constants a calibration transfer computed for
// each instrument beside the ones it had, a chart of its ozone against the reference's before and
// after the transfer, and "Save" to write them as a new ETC file (from the page's editable absolute
// ETCs) and a new ICF (from the computed record).
#include <QWidget>
#include <array>
#include <cstddef>
#include <map>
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
class FileChooser;
class NewConstantsTable;
class Options;
class UserInterface;
}  // namespace quorvane

namespace quorvane::gui {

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
    void SaveEtcFile(const std::string& instrumentText);
    void SaveIcfFile(const std::string& instrumentText, int instrument);

    const NewConstantsTable& table_;
    const Options& options_;
    FileChooser& files_;
    UserInterface& ui_;
    std::map<int, TransferAgreement> agreements_;
    AgreementChartModel chart_;
    QLabel* chartTitle_ = nullptr;
    QGridLayout* charts_ = nullptr;
    std::vector<QCustomPlot*> plots_;
};

}  // namespace quorvane::gui
