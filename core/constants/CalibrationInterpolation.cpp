// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationInterpolation.h"

#include "constants/InstrumentConstants.h"

namespace quorvane {

InterpolatedEtc InterpolateEtc(const InstrumentConstants& inForce, const InstrumentConstants& next, DateTime moment) {
    InterpolatedEtc etc{inForce.O3ETC, inForce.SO2ETC};
    const double span = next.StartingDate - inForce.StartingDate;
    if (span == 0) return etc;
    const double elapsed = moment - inForce.StartingDate;
    // Example: O3ETC 3000 goes to 3100, R6 rises by 40, the span is 100 days and 25 have elapsed.
    // The result is 3000 + 25 × (100 − 40) / 100 = 3015.
    etc.O3ETC += elapsed * ((next.O3ETC - inForce.O3ETC) - (next.CalR6 - inForce.CalR6)) / span;
    etc.SO2ETC += elapsed * ((next.SO2ETC - inForce.SO2ETC) - (next.CalR5 - inForce.CalR5)) / span;
    return etc;
}

}  // namespace quorvane
