// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sun-scan analysis: parabolas through the ozone and SO2 of a scan out and back across the
// ozone band give the micrometer step where the measured ozone peaks.
#include "bfile/SunScanRecord.h"

namespace quorvane {

class RunContext;
class ScanMeasurement;

// Fits the evaluated records of an "sc" block (two passes: all records, then those within two rms
// residuals of the first fit) and returns the scan's result. A parabola without curvature gives the
// best step and the value at it as -999.
SunScanRecord AnalyseSunScanBlock(const ScanMeasurement& block);

// Analyses the block and appends the result to the run's collection of the block's instrument.
void AppendSunScanResult(const ScanMeasurement& block, RunContext& run);

}  // namespace quorvane
