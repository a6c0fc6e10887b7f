// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/CalibrationPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "options/NamedControls.h"

namespace quorvane::gui {

// A two-column grid: the list of calibration dates across both columns, label and display pairs
// below it, then the three command buttons across both columns. The buttons are not connected to
// anything in this constructor.
CalibrationPanel::CalibrationPanel(QWidget* parent) : QGroupBox("Calibrations", parent) {
    setObjectName("CalibrationPanel");
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(3);
    CalDate = new QListWidget(this);
    CalDate->setObjectName("CalDate");
    layout->addWidget(CalDate, 0, 0, 1, 2);

    layout->addWidget(new QLabel("Starts at", this), 1, 0);
    layout->addWidget(NamedDisplay("CalTime", this, 8), 1, 1);
    layout->addWidget(new QLabel("Julian day", this), 2, 0);
    layout->addWidget(NamedDisplay("StartJD", this, 8), 2, 1);
    layout->addWidget(new QLabel("effective until", this), 3, 0, 1, 2);
    // The end date spans both columns and, unlike the other displays, is given no width.
    layout->addWidget(NamedDisplay("EndDate", this), 4, 0, 1, 2);
    layout->addWidget(new QLabel("Julian day", this), 5, 0);
    layout->addWidget(NamedDisplay("EndJD", this, 8), 5, 1);

    NewCalibr = new QPushButton("Add a new calibration", this);
    NewCalibr->setObjectName("NewCalibr");
    EditCalibration = new QPushButton("Edit this calibration", this);
    EditCalibration->setObjectName("EditCalibration");
    RemCal = new QPushButton("Remove this calibration", this);
    RemCal->setObjectName("RemCal");
    layout->addWidget(NewCalibr, 6, 0, 1, 2);
    layout->addWidget(EditCalibration, 7, 0, 1, 2);
    layout->addWidget(RemCal, 8, 0, 1, 2);
    // Only the list's row stretches, so extra height goes to the list while the displays and
    // buttons keep their size.
    layout->setRowStretch(0, 1);
}

}  // namespace quorvane::gui
