// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The evaluation steps the block readers call once a block is read.
namespace quorvane {

class RunContext;
class ScanMeasurement;

// Evaluates every record of the block with its constants (the database calibration of the day, or
// else the carried set it was measured with) and computes the block statistics into its computed
// summary. With writesDayValues off the records leave the day header's effective ETCs and SL
// corrections alone.
void EvaluateBlock(ScanMeasurement& block, RunContext& run, bool writesDayValues = true);
// For a block that is evaluated again later: only what evaluating it now would leave in its day
// header (the time correction, and the effective ETCs and SL corrections of its last record that
// has them), none of the record arithmetic.
void EvaluateBlockDayValues(ScanMeasurement& block, RunContext& run);
// Lamp blocks that are not recalculated: the lamp intensity from the summary line's counts.
void ComputeLampIntensityFromSummary(ScanMeasurement& block, RunContext& run);
// Sun scans: fits the ozone and SO2 peaks of an evaluated "sc" block and appends the result to the
// run's sun-scan collection of the instrument.
void AnalyseSunScan(ScanMeasurement& block, RunContext& run);

}  // namespace quorvane
