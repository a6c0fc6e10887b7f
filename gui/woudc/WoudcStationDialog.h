// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > "WOUDC station…": the station metadata a WOUDC submission needs for one instrument (agency,
// station id, country, GAW id, height, scientific authority, data version), read from the settings
// file when an instrument is chosen and written back to it at OK. The checks live in the core
// (CheckWoudcStationTexts); the dialog shows and forwards.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace quorvane::gui {

class WoudcStationDialog : public QDialog {
    Q_OBJECT
public:
    explicit WoudcStationDialog(QWidget* parent = nullptr);

    // The settings file the metadata lives in, and the instruments offered (ascending, no repeats);
    // shows the metadata of `selected` (the first when it is not offered).
    void Open(const std::string& settingsPath, const std::vector<int>& instruments, int selected);

    // Where a refused entry or a failed save is told (a message box unless replaced).
    std::function<void(const QString& title, const QString& text)> ShowProblem;

    QComboBox* WoudcInstrument = nullptr;
    QLineEdit* Agency = nullptr;
    QLineEdit* StationId = nullptr;
    QLineEdit* Country = nullptr;
    QLineEdit* GawId = nullptr;
    QLineEdit* Height = nullptr;
    QLineEdit* ScientificAuthority = nullptr;
    QLineEdit* Version = nullptr;
    QLabel* Missing = nullptr;

public slots:
    void WoudcInstrumentChange();
    void OKClick();

private:
    QLineEdit* Field(const char* name, const char* caption, int row, QGridLayout* grid);
    int Instrument() const;

    std::string settingsPath_;
};

}  // namespace quorvane::gui
