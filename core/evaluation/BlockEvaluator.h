// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The evaluation of a whole observation block: every record, then the block statistics that
// replace the instrument's own summary, including the ozone mean after leaving one record out.
#include "evaluation/NumericUtils.h"
#include "evaluation/RecordEvaluation.h"

namespace quorvane {

class DH;
class RunContext;
class ScanMeasurement;
class SeriesBuffer;

// The constants the records of a block are evaluated with: the database calibration in force for
// the day, or else the carried set the block was measured with (ConstantsInForceFor); the next
// calibration for InterpolCal when the constants come from the database; and the database's
// ND-filter ETC corrections of the instrument. The block must have a day header.
EvaluationConstants ResolveEvaluationConstants(const ScanMeasurement& block, const RunContext& run);

// Evaluates the records of the block and, unless it is a sun scan, computes its statistics into
// the computed summary. The first record of an fz or fl block is not evaluated and not counted.
void EvaluateBlockRecords(ScanMeasurement& block, const EvaluationConstants& in);

// What EvaluateBlockRecords leaves in the block's day header, without evaluating the records: the
// time correction of the constants, and the effective ETCs (and SL corrections) of the last record
// whose evaluation computes them (every record but lamp records and the skipped first record of an
// fz or fl block).
void WriteBlockDayValues(ScanMeasurement& block, const EvaluationConstants& in);

// The block's ozone (DU) had it been evaluated with other constants: its ozone as evaluated,
// moved by the change the other constants make to the ozone of a record with the block's mean
// double ratios, air mass, filter and time. The day header is left alone.
double BlockOzoneWith(const ScanMeasurement& block, const InstrumentConstants& constants, const RunContext& run);

// The slit whose aerosol optical depth a block shows: "Plot AOD at slit" button n selects slit
// n + 1; slit 7 when none is chosen.
int AerosolPlotSlit(const Options& opt);

struct LeaveOneOut {
    double Mean = 0;
    double Std = 1000;
    int LeftOut = 0;  // 1-based position in the series; 0 when no standard deviation fell below 1000
};

// Over the values 1..n: the mean and standard deviation of the others with the smallest standard
// deviation (the first wins ties). When none is below 1000 the mean is the plain mean.
LeaveOneOut LeaveOneOutStatistics(const SeriesBuffer& values);

}  // namespace quorvane
