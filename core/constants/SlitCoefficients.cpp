// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/SlitCoefficients.h"

#include <cmath>
#include <optional>

#include "constants/InstrumentConstants.h"
#include "constants/SlitAveraging.h"

namespace quorvane {

namespace {

constexpr int kFirstSlitIndex = 2;
constexpr int kLastSlitIndex = 6;

// The table averaged over the slit of wavelength index i, if available.
std::optional<double> AverageOverSlit(const CrossSectionTable* table, const InstrumentConstants& record, int i) {
    if (table == nullptr) return std::nullopt;
    return SlitAverage(*table, record.Wavelength[i], record.HalfWidth[i]);
}

// Fills target[2..6] from the table; all zeros (and false) unless every slit has a value.
template <typename Array>
bool FillSlitAverages(Array& target, const CrossSectionTable* table, const InstrumentConstants& record) {
    // Working on a copy means a failure part-way leaves no mix of new and old values; slots 0, 1
    // and 7 keep what target held.
    Array values = target;
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) {
        const auto average = AverageOverSlit(table, record, i);
        if (!average) {
            // Slots 2..6 are zeroed rather than left as they were, since a 0 coefficient is read
            // as not available.
            for (int j = kFirstSlitIndex; j <= kLastSlitIndex; ++j) target[j] = 0;
            return false;
        }
        values[i] = *average;
    }
    target = values;
    return true;
}

struct Quadratic {
    double s0 = 0, s1 = 0, s2 = 0;
};

// The quadratic in T through three points (T, y).
Quadratic QuadraticThrough(const std::array<double, 3>& t, const std::array<double, 3>& y) {
    const double slope01 = (y[1] - y[0]) / (t[1] - t[0]);
    const double slope02 = (y[2] - y[0]) / (t[2] - t[0]);
    Quadratic q;
    // Divided differences: for y = T^2 at 218, 228 and 243 K, slope01 = 446, slope02 = 461, s2 =
    // 15 / 15 = 1, s1 = 446 - 446 = 0 and s0 = 0, which gives back T^2.
    q.s2 = (slope02 - slope01) / (t[2] - t[1]);
    q.s1 = slope01 - q.s2 * (t[0] + t[1]);
    q.s0 = y[0] - q.s1 * t[0] - q.s2 * t[0] * t[0];
    return q;
}

bool FillTemperatureCoefficients(InstrumentConstants& record, const CrossSectionTables& tables) {
    std::array<std::array<double, 8>, 3> byTemperature{};
    bool complete = true;
    for (std::size_t k = 0; k < byTemperature.size(); ++k) {
        // The fill comes first in the expression, so every temperature table is still averaged
        // after one has failed.
        complete = FillSlitAverages(byTemperature[k], tables.OzoneAtTemperature[k], record) && complete;
    }
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) {
        Quadratic q;
        // Unless all three tables gave values, q stays all zero, so each coefficient of slits 2..6
        // becomes 0 (not available).
        if (complete) {
            q = QuadraticThrough(kCrossSectionTemperatures,
                                 {byTemperature[0][i], byTemperature[1][i], byTemperature[2][i]});
        }
        record.XSecTempCoef[0][i] = q.s0;
        record.XSecTempCoef[1][i] = q.s1;
        record.XSecTempCoef[2][i] = q.s2;
    }
    return complete;
}

// -sum over the slits of coefficient x weight.
double WeightedAbsorption(const std::array<double, 8>& coefficients, const std::array<double, 8>& weights) {
    double sum = 0;
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) sum += coefficients[i] * weights[i];
    return -sum;
}

// floor cuts towards minus infinity: 1.239 gives 1.23, but -0.421 gives -0.43.
double CutToTwoDecimals(double value) { return std::floor(100 * value) / 100; }

bool WavelengthsAvailable(const InstrumentConstants& record) {
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) {
        // Written as !(> 0) so that a NaN wavelength also counts as not available.
        if (!(record.Wavelength[i] > 0)) return false;
    }
    return true;
}

bool SO2CoefficientsAvailable(const InstrumentConstants& record) {
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) {
        if (record.SO2XSec[i] == 0) return false;
    }
    return true;
}

}  // namespace

SlitCoefficientResult ComputeSlitCoefficients(InstrumentConstants& record, const CrossSectionTables& tables,
                                              bool recomputeWeights, bool useNewWeightings) {
    SlitCoefficientResult result;
    result.Ozone = FillSlitAverages(record.O3XSec, tables.Ozone, record);
    result.SO2 = FillSlitAverages(record.SO2XSec, tables.SO2, record);
    result.Temperature = FillTemperatureCoefficients(record, tables);
    if (recomputeWeights) {
        const auto& ozoneWeights = useNewWeightings ? record.NewO3Weight : record.O3Weight;
        const auto& so2Weights = useNewWeightings ? record.NewSO2Weight : record.SO2Weight;
        // A failed fill left the cross sections at zero, so the absorption constant keeps its
        // previous value instead of becoming 0.
        if (result.Ozone) {
            record.O3AbsEff = WeightedAbsorption(record.O3XSec, ozoneWeights);
            record.O3SO2AbsEff = WeightedAbsorption(record.O3XSec, so2Weights);
        }
        if (result.SO2) record.SO2AbsEff = WeightedAbsorption(record.SO2XSec, so2Weights);
    }
    return result;
}

bool ComputeNewWeights(InstrumentConstants& record) {
    if (!WavelengthsAvailable(record) || !SO2CoefficientsAvailable(record)) return false;
    const auto& beta = record.SO2XSec;
    std::array<double, 8> x{};
    // The weights must cancel any term linear in this x = 1000 / wavelength.
    for (int i = kFirstSlitIndex; i <= kLastSlitIndex; ++i) x[i] = 1000.0 / record.Wavelength[i];

    const double ozoneDenominator = (beta[4] - beta[6]) * (x[5] - x[6]) - (beta[5] - beta[6]) * (x[4] - x[6]);
    // A zero determinant, or equal x at slits 5 and 6, leaves the two equations singular;
    // returning here leaves both weight sets unchanged.
    if (ozoneDenominator == 0 || x[5] == x[6]) return false;
    // With w3 = -1 and w6 = 1 - w4 - w5, the conditions sum w x = 0 and sum w beta = 0 give two
    // equations in w4 and w5; this is Cramer's rule for w4, and w5 then follows from the x
    // equation.
    const double w4 = -((beta[5] - beta[6]) * (x[3] - x[6]) - (beta[3] - beta[6]) * (x[5] - x[6])) / ozoneDenominator;
    const double w5 = (-w4 * (x[4] - x[6]) + x[3] - x[6]) / (x[5] - x[6]);

    auto& ozone = record.NewO3Weight;
    ozone[4] = CutToTwoDecimals(w4);
    ozone[5] = CutToTwoDecimals(w5);
    // This is derived from the cut weights, so -1 + w4 + w5 + w6 is exactly 0 and a constant
    // offset cancels; the x and SO2 conditions then hold only up to the cut.
    ozone[6] = -(ozone[4] + ozone[5] - 1);
    ozone[3] = -1;
    ozone[2] = 0;

    auto& so2 = record.NewSO2Weight;
    // From -x2 + (1 - u6) x5 + u6 x6 = 0 it follows that u6 = (x2 - x5) / (x6 - x5); the x5 == x6
    // check above also guards this division.
    so2[6] = CutToTwoDecimals(-(x[5] - x[2]) / (x[6] - x[5]));
    so2[5] = 1 - so2[6];
    so2[2] = -1;
    so2[3] = 0;
    so2[4] = 0;
    return true;
}

}  // namespace quorvane
