// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/NewWeightings.h"

#include "constants/InstrumentConstants.h"
#include "options/Options.h"

namespace quorvane {

bool NewOzoneWeightsInForce(const Options& opt, const InstrumentConstants& constants) {
    // A NewO3ETC of 0 means the calibration has no new ozone ETC, so ozone keeps the standard
    // weights even with the option on.
    return opt.UseNewWeightings && constants.NewO3ETC != 0;
}

bool NewSO2WeightsInForce(const Options& opt, const InstrumentConstants& constants) {
    return opt.UseNewWeightings && constants.NewSO2ETC != 0;
}

bool StandardWeightsInsteadOfNew(const Options& opt, const InstrumentConstants& constants) {
    // True exactly when the option is on and at least one of the two checks above fails, e.g. a
    // NewO3ETC of 300 with a NewSO2ETC of 0.
    return opt.UseNewWeightings && (constants.NewO3ETC == 0 || constants.NewSO2ETC == 0);
}

}  // namespace quorvane
