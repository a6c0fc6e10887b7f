// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Instrument constants a simulated instrument carries when no ICF is given: values of the size
// real instruments of each model have, and a dispersion that puts the slits on the Brewer
// wavelengths at the instrument's calibration step.
#include <string>

#include "constants/InstrumentConstants.h"

namespace quorvane {

// True for "mkii", "mkiii" and "mkiv".
bool IsSimulatedModel(const std::string& model);

// Plausible constants of the model (ICF lines 1-51, the model word and the zenith-sky
// coefficients). Throws std::invalid_argument for an unknown model.
InstrumentConstants PlausibleConstants(const std::string& model);

// A dispersion (rows of slits 0..5, both blocks) whose wavelengths at the step CalStep + Zero are
// 302.9, 306.3, 310.1, 313.5, 316.8 and 320.1 nm.
void SetPlausibleDispersion(InstrumentConstants& constants);

}  // namespace quorvane
