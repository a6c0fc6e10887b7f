// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "History": the standard-lamp ratios R5 (red, right axis) and R6 (green) of an instrument's
// calibrations by calibration date, drawn from the core's chart series.
#include <vector>

#include <qcustomplot.h>

#include "constants/InstrumentEditor.h"

namespace quorvane::gui {

class DateTimeTicker;
class SeriesPlottable;

class CalibrationHistoryChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit CalibrationHistoryChart(QWidget* parent = nullptr);

    void ShowHistory(const std::vector<CalibrationHistoryPoint>& calibrations);
    int PointCount() const;

protected:
    // The layout once more when the date axis changed width: its labels are chosen for the width.
    void updateLayout() override;

private:
    SeriesPlottable* r5_ = nullptr;
    SeriesPlottable* r6_ = nullptr;
    QSharedPointer<DateTimeTicker> ticker_;
};

}  // namespace quorvane::gui
