// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The neutral-density filter an observation block was measured through.
namespace quorvane {

class ScanMeasurement;

// Filter 0..5: that of the block's first record, whose filter wheel position counts 64 steps per
// filter; a block without records has the filter number of its summary line.
int FilterNumberOf(const ScanMeasurement& block);

}  // namespace quorvane
