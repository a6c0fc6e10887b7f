#include "evaluation/BlockEvaluation.h"

// The record and block evaluation is not built yet: blocks keep the values of their summary
// lines, and sun scans give no result.

namespace quorvane {

void EvaluateBlock(ScanMeasurement& block, RunContext& run) { (void)block, (void)run; }

void ComputeLampIntensityFromSummary(ScanMeasurement& block, RunContext& run) { (void)block, (void)run; }

void AnalyseSunScan(ScanMeasurement& block, RunContext& run) { (void)block, (void)run; }

}  // namespace quorvane
