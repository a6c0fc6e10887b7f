// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stray-light correction of the direct-sun ozone of a single-monochromator instrument: light of
// the longer wavelengths scattered inside the one monochromator fills the short-wavelength slits,
// so the instrument reads too little ozone once the slant column is large. The calibration's
// empirical model (the double ratio short by A X^B at X thousand DU of slant ozone) is taken out
// of each observation, the slant column recomputed from the corrected ozone.
#include "constants/InstrumentConstants.h"

namespace quorvane {

// How often the slant column is taken again from the corrected ozone.
inline constexpr int kStrayLightIterations = 2;

// The ozone (DU) corrected for the model: O3r = O3 - (A / A1) (mu O3r / 1000)^B / (10 mu), with O3r
// first the measured ozone, then the corrected one. The ozone as given when mu, A1 or the slant
// column are not positive.
double StrayLightCorrectedOzone(const StrayLightModel& model, double ozone, double mu, double a1);

// Whether the direct-sun ozone evaluated with these constants is corrected: a single-monochromator
// instrument whose constants hold a stray-light model.
bool CorrectsStrayLight(const InstrumentConstants& constants);

}  // namespace quorvane
