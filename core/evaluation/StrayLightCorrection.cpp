// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/StrayLightCorrection.h"

#include <cmath>

namespace quorvane {

namespace {

// At mu 3 and 300 DU the slant column is 0.9.
constexpr double kDobsonPerSlantUnit = 1000;  // X is in thousands of DU

}  // namespace

// Runs three passes, 0..2. Each takes the slant column from the latest corrected value but
// subtracts from the measured ozone. A missing model or non-positive or NaN inputs return the
// ozone unchanged.
double StrayLightCorrectedOzone(const StrayLightModel& model, double ozone, double mu, double a1) {
    if (!model.Present() || !(mu > 0) || !(a1 > 0) || !(ozone > 0)) return ozone;
    double corrected = ozone;
    for (int pass = 0; pass <= kStrayLightIterations; ++pass) {
        const double slant = mu * corrected / kDobsonPerSlantUnit;
        if (!(slant > 0)) break;
        corrected = ozone - model.A / a1 * std::pow(slant, model.B) / (10 * mu);
    }
    return corrected;
}

bool CorrectsStrayLight(const InstrumentConstants& constants) {
    return constants.StrayLightFit.Present() && IsSingleMonochromator(constants);
}

}  // namespace quorvane
