// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration panel of "Instrument constants": the selected instrument's calibrations by start
// date, when the shown one is in force, and the commands that add, edit and remove calibrations.
#include <QGroupBox>

class QListWidget;
class QPushButton;

namespace quorvane::gui {

class CalibrationPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CalibrationPanel(QWidget* parent = nullptr);

    QListWidget* CalDate = nullptr;
    QPushButton* NewCalibr = nullptr;
    QPushButton* RemCal = nullptr;
    QPushButton* EditCalibration = nullptr;
};

}  // namespace quorvane::gui
