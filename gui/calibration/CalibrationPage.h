// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's "Calibration" page: the new constants a calibration transfer computed for
// each instrument, and "Save" to write them as a new ETC file (from the page's editable absolute
// ETCs) and a new ICF (from the computed record).
#include <QWidget>
#include <array>

class QCheckBox;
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

    QComboBox* NewInstrumentsN = nullptr;
    QGroupBox* Constants = nullptr;
    QCheckBox* SaveNewETCFile = nullptr;
    QCheckBox* SaveNewICFFile = nullptr;
    QPushButton* Save = nullptr;

public slots:
    void NewInstrumentsNChange();
    void SaveClick();

private:
    QWidget* BuildConstants();
    QWidget* BuildPerSlit();
    QWidget* BuildStatistics();
    QLineEdit* Field(const char* name) const;
    void SaveEtcFile(const std::string& instrumentText);
    void SaveIcfFile(const std::string& instrumentText, int instrument);

    const NewConstantsTable& table_;
    const Options& options_;
    FileChooser& files_;
    UserInterface& ui_;
};

}  // namespace quorvane::gui
