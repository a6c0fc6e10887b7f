// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the instrument turns light into counts, and back: the neutral-density filter, the
// temperature dependence, the Rayleigh extinction of the path, the photomultiplier dead time and
// the dark count. The simulator undoes the corrections the evaluation applies, in reverse order,
// so that the evaluation recovers the corrected log count rates it started from.
#include <array>

#include "constants/InstrumentConstants.h"
#include "simulation/ForwardModel.h"

namespace quorvane {

using SlitCounts = std::array<int, 8>;

// Seconds one cycle of one slit integrates for.
inline constexpr double kSecondsPerCycle = 0.1147 * 0.5;

struct MeasurementSetting {
    int Cycles = 20;
    int FilterPosition = 0;       // 0..320 in steps of 64
    double Temperature = 20;      // degrees C, as the block's summary line gives it
    double RayleighAirMass = 1;
    double Pressure = 1013;       // hPa
    bool RayleighCorrected = true;  // false for lamp records
};

class InstrumentResponse {
public:
    explicit InstrumentResponse(const InstrumentConstants& carried) : constants_(carried) {}

    // Log count rates as they reach the photomultiplier: the corrected rates less the filter
    // attenuation, the temperature correction and the Rayleigh correction.
    SlitValues ObservedLogRates(const SlitValues& corrected, const MeasurementSetting& setting) const;
    // Counts per second before the dead-time loss (10^(L/10000)).
    static double TrueRate(double logRate);
    // The measured rate c whose 8-step dead-time correction N <- c exp(N T) gives `trueRate`.
    double MeasuredRate(double trueRate) const;
    // The dead-time corrected rate of a measured one, as the instrument computes it.
    double DeadTimeCorrected(double measuredRate) const;
    // Expected counts of one slit over the record's cycles for a measured rate (dark excluded).
    static double ExpectedCounts(double measuredRate, int cycles);

    // The corrected log count rates the instrument's own software computes from counts (slit 1 is
    // the dark count); used for the ratio fields of records and the summary lines.
    SlitValues CorrectedLogRates(const SlitCounts& counts, const MeasurementSetting& setting) const;

    // The smallest filter position (0, 64, ..., 320) that keeps the slit-6 rate at or below
    // `limit` counts per second.
    int FilterFor(const SlitValues& corrected, MeasurementSetting setting, double limit) const;

private:
    double Correction(int slit, const MeasurementSetting& setting) const;

    InstrumentConstants constants_;
};

}  // namespace quorvane
