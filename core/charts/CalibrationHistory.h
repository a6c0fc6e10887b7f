// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "History" chart of the options dialog: an instrument's standard-lamp ratios at its
// calibrations by calibration date, R5 in red on the right axis and R6 in green on the left, each
// point labelled with its value; the time axis is labelled as the graph page's is.
#include <string>
#include <vector>

#include "charts/ChartSeries.h"
#include "constants/InstrumentEditor.h"

namespace quorvane {

struct CalibrationHistory {
    ChartSeries R5;
    ChartSeries R6;
};

CalibrationHistory CalibrationHistoryOf(const std::vector<CalibrationHistoryPoint>& calibrations);

}  // namespace quorvane
