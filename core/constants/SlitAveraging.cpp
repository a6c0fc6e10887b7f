// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/SlitAveraging.h"

#include <cmath>
#include <numbers>

#include "constants/CrossSectionTable.h"

namespace quorvane {

namespace {

constexpr double kFlatTopFraction = 0.13;  // the flat top spans centre -/+ 0.13 half-widths
constexpr double kFlatTopWeight = 0.87;

// Weight of a row at wavelength x inside the window; negative once x is past the window.
double SlitWeight(double x, double centre, double halfWidth) {
    if (x < centre - kFlatTopFraction * halfWidth) return (x - (centre - halfWidth)) / halfWidth;
    if (x < centre + kFlatTopFraction * halfWidth) return kFlatTopWeight;
    if (x < centre + halfWidth) return (centre + halfWidth - x) / halfWidth;
    return -1.0;
}

}  // namespace

std::optional<double> SlitAverage(const CrossSectionTable& table, double centre, double halfWidth) {
    if (!(halfWidth > 0)) return std::nullopt;
    double weightedSum = 0;
    double weightSum = 0;
    for (std::size_t row = 0; row < table.Size(); ++row) {
        const double x = table.WavelengthAt(row);
        if (x < centre - halfWidth) continue;
        const double weight = SlitWeight(x, centre, halfWidth);
        if (weight < 0) break;
        weightedSum += weight / halfWidth * table.CrossSectionAt(row);
        weightSum += weight / halfWidth;
    }
    if (!(weightSum > 0)) return std::nullopt;
    return weightedSum / weightSum * kLoschmidt / std::numbers::ln10;
}

}  // namespace quorvane
