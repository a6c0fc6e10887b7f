// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inner pages of "Instrument constants" for the calibration shown: "ICF file", "DCF file",
// "ZS file", "UVRES file", "Advanced" and "History".
#include <QTabWidget>
#include <array>
#include <string>

class QTableWidget;

namespace quorvane::gui {

class CalibrationHistoryChart;

class ConstantsPages : public QTabWidget {
    Q_OBJECT
public:
    explicit ConstantsPages(QWidget* parent = nullptr);

    // The dispersion coefficients c0, c1, c2 (rows) of slits 0..5 (columns).
    void ShowDispersion(const std::array<std::array<std::string, 6>, 3>& rows);

    QTableWidget* DcfTable = nullptr;
    CalibrationHistoryChart* History = nullptr;

private:
    QWidget* BuildIcfPage();
    QWidget* BuildDcfPage();
    QWidget* BuildZsPage();
    QWidget* BuildUvResPage();
    QWidget* BuildAdvancedPage();
};

}  // namespace quorvane::gui
