// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculations": what the processing computes, the ozone quality control, the air-mass
// parameters, the lamp limit and the limits of what is accepted and plotted.
#include <QWidget>

class QGroupBox;

namespace quorvane::gui {

class CalculationsPage : public QWidget {
    Q_OBJECT
public:
    explicit CalculationsPage(QWidget* parent = nullptr);

private:
    QGroupBox* BuildGeneral();
    QGroupBox* BuildOzoneLimitations();
    QGroupBox* BuildAirMassParameters();
    QGroupBox* BuildSlLimits();
    QGroupBox* BuildLimitations();
};

}  // namespace quorvane::gui
