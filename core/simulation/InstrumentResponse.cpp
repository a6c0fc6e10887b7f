// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/InstrumentResponse.h"

#include <cmath>

namespace quorvane {

namespace {

// The instrument's fixed-point step count for the dead-time correction; MeasuredRate inverts
// exactly this many steps.
constexpr int kDeadTimeIterations = 8;
constexpr double kMaximumRate = 10000000;
// The dark-count slit: its counts are subtracted from every other slit, and its own entry in the
// rate arrays stays 0.
constexpr int kDarkSlit = 1;

}  // namespace

// Sums the corrections in F units. The filter index is FilterPosition / 64, so position 128 adds
// NdFilter[2].AF. Rayleigh scales with pressure: at 1013 hPa and air mass 2 it adds twice
// Rayleigh[slit].
double InstrumentResponse::Correction(int slit, const MeasurementSetting& setting) const {
    double correction = 0;
    const int filter = setting.FilterPosition / 64;
    if (setting.FilterPosition != 0) correction += constants_.NdFilter[filter].AF;
    if (slit >= 2 && slit <= 6) correction += constants_.TC[slit] * setting.Temperature;
    if (setting.RayleighCorrected && slit != 0 && slit < 7) {
        correction += constants_.Rayleigh[slit] * setting.RayleighAirMass * setting.Pressure / 1013;
    }
    return correction;
}

// Subtracts exactly what CorrectedLogRates adds, so feeding these rates through the counts path
// returns `corrected`.
SlitValues InstrumentResponse::ObservedLogRates(const SlitValues& corrected, const MeasurementSetting& setting) const {
    SlitValues observed{};
    for (int slit = 0; slit < 8; ++slit) {
        if (slit == kDarkSlit) continue;
        observed[slit] = corrected[slit] - Correction(slit, setting);
    }
    return observed;
}

// 10^(L/10000): a log rate of 40000 is 10^4 = 10000 counts per second.
double InstrumentResponse::TrueRate(double logRate) { return std::pow(10.0, logRate / 10000.0); }

double InstrumentResponse::DeadTimeCorrected(double measuredRate) const {
    // The measured rate is capped at 10^7 before the iteration n = c exp(n T), which starts from n
    // = c.
    const double c = std::min(measuredRate, kMaximumRate);
    double n = c;
    for (int i = 0; i < kDeadTimeIterations; ++i) n = c * std::exp(n * constants_.DeadTime);
    return n;
}

double InstrumentResponse::MeasuredRate(double trueRate) const {
    // Start from the exact fixed point c = N exp(-N T) and pull the 8-step correction onto N.
    double c = trueRate * std::exp(-trueRate * constants_.DeadTime);
    // Each step scales c by the ratio of the wanted true rate to what the 8-step correction makes
    // of c. The loop stops early when that correction is not positive, as for a true rate of 0, so
    // it never divides by zero.
    for (int i = 0; i < 6; ++i) {
        const double corrected = DeadTimeCorrected(c);
        if (corrected <= 0) break;
        c *= trueRate / corrected;
    }
    return c;
}

double InstrumentResponse::ExpectedCounts(double measuredRate, int cycles) {
    // For 1000 counts per second over 20 cycles: 1000 x 20 x 0.05735 = 1147 counts.
    return measuredRate * cycles * kSecondsPerCycle;
}

SlitValues InstrumentResponse::CorrectedLogRates(const SlitCounts& counts, const MeasurementSetting& setting) const {
    SlitValues rates{};
    for (int slit = 0; slit < 8; ++slit) {
        if (slit == kDarkSlit) continue;
        // Dark counts are subtracted before dividing by the integration time, so a slit at or
        // below the dark level gives a rate of 0 or less.
        const double measured = (counts[slit] - counts[kDarkSlit]) / (setting.Cycles * kSecondsPerCycle);
        const double rate = DeadTimeCorrected(measured);
        // A rate of 0 or less gets a fixed floor value instead of log10's minus infinity.
        const double logRate = rate > 0 ? 10000 * std::log10(rate) : -10 * 10000 / std::log(10.0);
        rates[slit] = logRate + Correction(slit, setting);
    }
    return rates;
}

int InstrumentResponse::FilterFor(const SlitValues& corrected, MeasurementSetting setting, double limit) const {
    // Positions are tried in rising order, so the first that fits is the weakest filter that is
    // enough. The test uses the rate before the dead-time loss. `setting` is a copy, so the
    // caller's position is not changed.
    for (int position = 0; position <= 320; position += 64) {
        setting.FilterPosition = position;
        if (TrueRate(ObservedLogRates(corrected, setting)[6]) <= limit) return position;
    }
    return 320;
}

}  // namespace quorvane
