// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/AerosolEvaluation.h"

#include <array>
#include <cmath>

#include "bfile/ScanMeasurement.h"
#include "bfile/Scans.h"
#include "constants/InstrumentConstants.h"
#include "evaluation/EarthSunTerm.h"
#include "evaluation/NumericUtils.h"
#include "options/Options.h"

namespace quorvane {

namespace {

constexpr int kFilterStep = 64;
constexpr int kLastEtcSlit = 6;
constexpr double kStartTemperature = 228;  // K
constexpr int kTemperatureIterations = 3;

int FilterOf(const Scans& record) {
    // Integer division truncates toward zero: position 192 gives filter 3, 400 gives 6 and is held
    // at 5, and -100 gives -1 and is raised to 0.
    const int filter = record.FilterPosition / kFilterStep;
    return filter < 0 ? 0 : (filter > 5 ? 5 : filter);
}

int ExtendedEtc(const InstrumentConstants& c, int slit, int filter) {
    return c.NdAbsETC[static_cast<std::size_t>(slit)][static_cast<std::size_t>(filter)];
}

// Log count rate the atmosphere took away on a slit: ETC and Earth-Sun term less the measured
// rate; with an extended ETC of the record's filter, that ETC less the attenuation-free rate.
double MissingLight(const Scans& record, const InstrumentConstants& c, double earthSun, int slit, bool& extended) {
    const auto i = static_cast<std::size_t>(slit);
    const int filterEtc = ExtendedEtc(c, slit, FilterOf(record));
    // A nonzero extended ETC replaces the Earth-Sun term and the plain ETC, and the rate without
    // the filter's attenuation is used.
    extended = filterEtc != 0;
    if (extended) return filterEtc - record.LogCountRateWithoutFilter[i];
    return earthSun + c.AbsETC[i] - record.LogCountRate[i];
}

// Whether slots first..last of the slit coefficients hold values: a coefficient whose cross-section
// table was not found is 0, and nothing may be computed from it.
template <typename Array>
bool Available(const Array& coefficients, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (coefficients[static_cast<std::size_t>(i)] == 0) return false;
    }
    return true;
}

// Solves the 4 x 4 system in place by Gaussian elimination without pivoting.
std::array<double, 4> Solve(std::array<std::array<double, 4>, 4> a, std::array<double, 4> b) {
    for (int j = 0; j < 4; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        for (int k = j + 1; k < 4; ++k) {
            const auto uk = static_cast<std::size_t>(k);
            // There is no pivoting: a zero pivot gives inf or NaN, which ComputeOzoneTemperature
            // turns into kMissingValue.
            const double factor = a[uk][uj] / a[uj][uj];
            for (std::size_t col = uj; col < 4; ++col) a[uk][col] -= factor * a[uj][col];
            b[uk] -= factor * b[uj];
        }
    }
    std::array<double, 4> x{};
    for (int j = 3; j >= 0; --j) {
        const auto uj = static_cast<std::size_t>(j);
        double sum = b[uj];
        for (std::size_t col = uj + 1; col < 4; ++col) sum -= a[uj][col] * x[col];
        x[uj] = sum / a[uj][uj];
    }
    return x;
}

void SetTemperatureResults(Scans& record, double temperature, double ozone, double so2, double aerosol) {
    record.OzoneTemperature = temperature;
    record.TemperatureRetrievalOzone = ozone;
    record.TemperatureRetrievalSO2 = so2;
    record.TemperatureRetrievalAerosol = aerosol;
}

}  // namespace

void ComputeAerosol(Scans& record, const InstrumentConstants& c, const Options& opt, int dayNumber) {
    // Zero is the result when the constants have no ETC, kMissingValue marks missing coefficients,
    // and slots past the last slit walked stay 0.
    record.AerosolOpticalDepth.fill(0);
    if (c.AbsETC[2] == 0) return;
    if (!Available(c.O3XSec, 2, kLastEtcSlit) || !Available(c.SO2XSec, 2, kLastEtcSlit)) {
        record.AerosolOpticalDepth.fill(kMissingValue);
        return;
    }
    const double earthSun = EarthSunTerm(dayNumber);
    const double mu = record.Geometry.OzoneAirMass;
    const double aerosolAirMass = record.Geometry.AerosolAirMass;
    // The option takes ozone and SO2 from the record's B-file block as read, but only when the
    // record has a block.
    const bool fromSummary = opt.UseO3FromBfile && record.Block != nullptr;
    const double summaryOzone = fromSummary ? record.Block->Read.Ozone : record.Ozone;
    const double summarySO2 = fromSummary ? record.Block->Read.SO2 : record.SO2;
    // The walk is capped at slit 6 (kLastEtcSlit) even when the record's LastSlit is higher.
    const int last = record.LastSlit < kLastEtcSlit ? record.LastSlit : kLastEtcSlit;
    for (int slit = 2; slit <= last; ++slit) {
        const auto i = static_cast<std::size_t>(slit);
        bool extended = false;
        const double light = MissingLight(record, c, earthSun, slit, extended);
        // With an extended ETC, the record's own ozone and SO2 go in whatever the option chose.
        const double ozone = extended ? record.Ozone : summaryOzone;
        const double so2 = extended ? record.SO2 : summarySO2;
        // What is left after taking out the ozone and SO2 absorption along the ozone air mass is
        // put down to aerosol.
        const double y = light - c.O3XSec[i] * ozone * mu * 10 - c.SO2XSec[i] * so2 * mu * 10;
        // A zero aerosol air mass gives depth 0 instead of a division; a non-finite result from
        // other inputs becomes kMissingValue.
        const double depth = aerosolAirMass == 0 ? 0 : y / aerosolAirMass * 0.0001 * std::log(10.0);
        record.AerosolOpticalDepth[i] = std::isfinite(depth) ? depth : kMissingValue;
    }
}

void ComputeOzoneTemperature(Scans& record, const InstrumentConstants& c, int dayNumber) {
    // Zeros stand when a slit lacks an ETC; kMissingValue stands when coefficients are missing or
    // the solution is not finite.
    SetTemperatureResults(record, 0, 0, 0, 0);
    const double earthSun = EarthSunTerm(dayNumber);
    double product = 1;
    // The product is 0 as soon as any one of slits 2..6 has an Earth-Sun term plus ETC of 0.
    for (int slit = 2; slit <= 6; ++slit) product *= earthSun + c.AbsETC[static_cast<std::size_t>(slit)];
    if (product == 0) return;
    if (!Available(c.XSecTempCoef[0], 3, 6) || !Available(c.SO2XSec, 3, 6)) {
        SetTemperatureResults(record, kMissingValue, kMissingValue, kMissingValue, kMissingValue);
        return;
    }

    const double mu = record.Geometry.OzoneAirMass;
    const double m = record.Geometry.RayleighAirMass;
    const auto& s0 = c.XSecTempCoef[0];
    const auto& s1 = c.XSecTempCoef[1];
    const auto& s2 = c.XSecTempCoef[2];
    // Each pass linearises alpha(T) = s0 + s1 T + s2 T^2 around t, with unknowns ozone X, X dT,
    // SO2 and an aerosol term on Rayleigh air mass times wavelength / 1000; slits 3..6 give the
    // four equations.
    double t = kStartTemperature;
    std::array<double, 4> x{};
    // The loop runs a fixed three passes from 228 K, with no convergence test.
    for (int pass = 0; pass < kTemperatureIterations; ++pass) {
        std::array<std::array<double, 4>, 4> a{};
        std::array<double, 4> b{};
        for (int slit = 3; slit <= 6; ++slit) {
            const auto i = static_cast<std::size_t>(slit);
            const auto row = static_cast<std::size_t>(slit - 3);
            bool extended = false;
            b[row] = MissingLight(record, c, earthSun, slit, extended);
            a[row] = {(s0[i] + s1[i] * t + s2[i] * t * t) * mu, (2 * s2[i] * t + s1[i]) * mu, c.SO2XSec[i] * mu,
                      m * c.Wavelength[i] * 0.001};
        }
        x = Solve(a, b);
        // Since x[1] is X dT, dT = x[1] / x[0]; for example, x[0] = 3000 with x[1] = 30000 moves t
        // from 228 K to 238 K.
        t += x[1] / x[0];
    }
    // x[1] is not checked because it only carries the temperature step, which is already folded
    // into t.
    if (!std::isfinite(t) || !std::isfinite(x[0]) || !std::isfinite(x[2]) || !std::isfinite(x[3])) {
        SetTemperatureResults(record, kMissingValue, kMissingValue, kMissingValue, kMissingValue);
        return;
    }
    // t is in kelvin, so subtracting 273.15 reports the ozone temperature in degrees Celsius.
    SetTemperatureResults(record, t - 273.15, x[0] * 0.1, x[2] * 0.1, x[3] * 3.2 * 0.0001);
}

}  // namespace quorvane
