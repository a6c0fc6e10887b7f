// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extraterrestrial constants interpolated in time between the calibration in force and the next.
#include "common/DateTime.h"

namespace quorvane {

struct InstrumentConstants;

struct InterpolatedEtc {
    double O3ETC = 0;
    double SO2ETC = 0;
};

// The ETCs at `moment`: those of inForce moved linearly towards those of next, less the change of
// the standard-lamp reference ratios (R6 for ozone, R5 for SO2) over the same interval. When next
// starts at the same moment as inForce (next is inForce for the last calibration), inForce's ETCs.
InterpolatedEtc InterpolateEtc(const InstrumentConstants& inForce, const InstrumentConstants& next, DateTime moment);

}  // namespace quorvane
