// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an observation block is good enough for the day's statistics, the result files and the
// charts, by the limits of the options in force.
namespace quorvane {

class Options;
class ScanMeasurement;

// Applies the rules in order and fails at the first one that fails: an fz block whose first
// record saw too much light, the ozone standard deviation, the air mass (old-style control) or the
// slant ozone, the highest and lowest ozone, and the slit-6 intensity of the first record. The
// block's mean ozone and air mass are those of its computed summary.
bool PassesQualityControl(const ScanMeasurement& block, const Options& opt, double ozoneStd);

}  // namespace quorvane
