// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-slit absorption coefficients from laboratory cross sections, the absorption constants that
// follow from them, and the new weighting coefficients.
#include <array>

namespace quorvane {

class CrossSectionTable;
struct InstrumentConstants;

// The tables the slit coefficients are averaged from; a table that is not available is null.
struct CrossSectionTables {
    const CrossSectionTable* Ozone = nullptr;  // Bass and Paur or Brion
    const CrossSectionTable* SO2 = nullptr;
    std::array<const CrossSectionTable*, 3> OzoneAtTemperature{};  // 218 K, 228 K, 243 K
};

// Which coefficients could be computed for all five slits.
struct SlitCoefficientResult {
    bool Ozone = false;        // O3XSec
    bool SO2 = false;          // SO2XSec
    bool Temperature = false;  // XSecTempCoef
};

// Ozone temperatures (K) of the three temperature tables.
inline constexpr std::array<double, 3> kCrossSectionTemperatures{218.0, 228.0, 243.0};

// For wavelength indexes 2..6, averages the tables over each slit (Wavelength, HalfWidth): O3XSec,
// SO2XSec and the temperature coefficients XSecTempCoef[0..2] (s0, s1, s2 of
// alpha(T) = s0 + s1 T + s2 T^2, the quadratic through the three temperature tables). Coefficients
// whose table is missing, or whose slit lies outside the table, are set to 0: 0 means "not
// available", never a result. With recomputeWeights, also sets the absorption constants
// O3AbsEff = -sum O3XSec w, SO2AbsEff = -sum SO2XSec u and O3SO2AbsEff = -sum O3XSec u, with w and u
// the new weights when useNewWeightings is set, else the standard ones; a constant whose
// coefficients are not available keeps its value.
SlitCoefficientResult ComputeSlitCoefficients(InstrumentConstants& record, const CrossSectionTables& tables,
                                              bool recomputeWeights, bool useNewWeightings);

// Recomputes NewO3Weight (insensitive to SO2 and to a linear term in 1000 / wavelength) and
// NewSO2Weight (insensitive to the linear term) from SO2XSec and Wavelength, the free weights cut
// to two decimals. False, with the weights unchanged, when SO2XSec or Wavelength are not available
// or the wavelengths leave the weights undetermined.
bool ComputeNewWeights(InstrumentConstants& record);

}  // namespace quorvane
