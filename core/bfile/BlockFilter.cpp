// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/BlockFilter.h"

#include "bfile/ScanMeasurement.h"

namespace quorvane {

int FilterNumberOf(const ScanMeasurement& block) {
    constexpr int kStepsPerFilter = 64;
    // Integer division: a filter wheel position of 192 gives filter 3.
    if (block.RecordCount >= 1) return block.Leading().FilterPosition / kStepsPerFilter;
    return block.Read.FilterPosition;
}

}  // namespace quorvane
