// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/BlockEvaluation.h"

#include "bfile/DH.h"
#include "bfile/ScanMeasurement.h"
#include "evaluation/BlockEvaluator.h"
#include "evaluation/LampEvaluation.h"
#include "evaluation/SunScanAnalysis.h"
#include "run/RunContext.h"

namespace quorvane {

// Without a day header there are no constants to resolve, so the block is left as read.
void EvaluateBlock(ScanMeasurement& block, RunContext& run, bool writesDayValues) {
    if (block.Header == nullptr) return;
    EvaluationConstants in = ResolveEvaluationConstants(block, run);
    // ResolveEvaluationConstants does not set this flag, so it is applied after resolving.
    in.WritesDayValues = writesDayValues;
    EvaluateBlockRecords(block, in);
}

void EvaluateBlockDayValues(ScanMeasurement& block, RunContext& run) {
    if (block.Header == nullptr) return;
    WriteBlockDayValues(block, ResolveEvaluationConstants(block, run));
}

void ComputeLampIntensityFromSummary(ScanMeasurement& block, RunContext& run) {
    if (block.Header == nullptr) return;
    // Works from block.Read, the summary as read from the file, not the computed one, with the
    // constants in force for the block.
    ComputeLampIntensity(block.Read, ConstantsInForceFor(block), run.Opt);
}

void AnalyseSunScan(ScanMeasurement& block, RunContext& run) { AppendSunScanResult(block, run); }

}  // namespace quorvane
