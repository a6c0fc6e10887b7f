// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/IntercomparisonPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

// The page keeps no state and makes no connections. Each control only carries the object name it
// is known by.
IntercomparisonPage::IntercomparisonPage(QWidget* parent) : QWidget(parent) {
    setObjectName("IntercomparisonPage");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NamedCheckBox("TransferCalibration", "Calculate calibration information", this));

    // Holds the reference instrument number and what to do when that instrument has no data.
    QGroupBox* standard = NamedGroup("StandardInstrument", "Standard instrument", this);
    auto* standardLayout = new QVBoxLayout(standard);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel("Reference instrument #", standard));
    // Five characters wide for the instrument number.
    numberRow->addWidget(NamedEdit("ReferenceInstrN", standard, 5));
    numberRow->addStretch(1);
    standardLayout->addLayout(numberRow);
    QRadioButton* ignore =
        NamedRadioButton("IgnoreIfNoStandardInstrument", "Ignore if there are no data of the standard instrument", standard);
    QRadioButton* remind = NamedRadioButton("Remind", "Remind me (a note on the Messages page)", standard);
    // The button group is owned by the standard group box and is exclusive only between these two.
    Choice(ignore, remind);
    standardLayout->addWidget(ignore);
    standardLayout->addWidget(remind);
    layout->addWidget(standard);

    QGroupBox* newInstruments = NamedGroup("NewInstruments", "New instruments", this);
    auto* newLayout = new QVBoxLayout(newInstruments);
    QRadioButton* automatic =
        NamedRadioButton("AutoCalibration",
                         "Use a transferred calibration to recalculate data at once (shown on the Calibration page; "
                         "nothing is saved)",
                         newInstruments);
    QRadioButton* constantsOnly = NamedRadioButton("ConstOnly", "Calculate the constants only", newInstruments);
    // A second, separate choice. Checking one of these does not affect the ignore-or-remind pair
    // above.
    Choice(automatic, constantsOnly);
    newLayout->addWidget(automatic);
    newLayout->addWidget(constantsOnly);
    // These check boxes are independent of the choice above them.
    newLayout->addWidget(NamedCheckBox("DoNotChangeAbs", "Do not change the absorption coefficients", newInstruments));
    newLayout->addWidget(NamedCheckBox("ZeroSO2", "Make SO2 zero (ignore SO2 from the reference)", newInstruments));
    layout->addWidget(newInstruments);

    auto* toleranceRow = new QHBoxLayout;
    toleranceRow->addWidget(new QLabel("Maximum number of minutes between the two instruments' measurements ", this));
    // The tolerance is in minutes and may be anything from 0 to 9999.
    toleranceRow->addWidget(NamedSpinBox("Tol", 0, 9999, this));
    toleranceRow->addStretch(1);
    layout->addLayout(toleranceRow);
    // The stretch keeps the controls together at the top of the page.
    layout->addStretch(1);
}

}  // namespace quorvane::gui
