// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The evaluation of one observation record: geometry, corrected count rates, single and double
// ratios, the special weighted combination, and total ozone and SO2 with the effective
// extraterrestrial constants of the day.
#include <array>

#include "geometry/SolarGeometry.h"

namespace quorvane {

class DH;
class Options;
struct InstrumentConstants;
struct Scans;

// Everything a record's evaluation needs besides the record and its day header, resolved once per
// block: the constants in force, the calibration after them (for InterpolCal; nullptr when there
// is none to interpolate towards), the instrument's ND-filter ETC corrections and the options.
struct EvaluationConstants {
    const InstrumentConstants& Constants;
    const InstrumentConstants* NextCalibration = nullptr;
    std::array<int, 6> NdEtc{};  // by filter 0..5; filter 0 always 0
    const Options& Opt;
    // The record's effective ETCs and SL corrections become the day's, the ones the results table
    // and the daily averages show. Off for blocks measured with another carried set than the one
    // shown for the day.
    bool WritesDayValues = true;
};

// The extraterrestrial constants a record's ozone and SO2 are computed with.
struct EffectiveEtc {
    double O3 = 0;        // E3: B1, interpolated between calibrations with InterpolCal
    double SO2 = 0;       // E2: B2, likewise
    double O3Shift = 0;   // d3: SL correction and filter-as-ETC correction
    double SO2Shift = 0;  // d2
    int NdCorrection = 0; // the ND-filter ETC correction of the record's filter
};

// The value a non-positive count rate gives as log count rate: -10 / ln 10 * 10^4.
double LogOfNoCounts();

// The layer heights the options ask for.
LayerHeights LayerHeightsOf(const Options& opt);

// Counts to corrected log count rates, from the last slit down to the first, skipping the dark
// count of slit 1: dead time, stray light, filter attenuation, temperature and Rayleigh.
void ConvertCounts(Scans& record, const InstrumentConstants& constants, const DH& header, const Options& opt);

// The weighted combination of the attenuation-free log count rates over the air mass that the
// instruments 007 and 039 carry; 0 for every other instrument.
void ComputeSpecialWeighting(Scans& record, const DH& header);

// R1..R4 and the double ratios MS8 and MS9 (rounded to integers) with the weights in force.
void ComputeRatios(Scans& record, const InstrumentConstants& constants, const Options& opt);

// The effective ETCs of the record; writes the effective ETCs and, with the SL correction in
// force, the SL corrections into the day header (when the record writes the day's values).
EffectiveEtc ComputeEffectiveEtc(const Scans& record, const EvaluationConstants& in, DH& header);

// Ozone and SO2 of the record (DU, cut to one decimal towards minus infinity); zenith-sky records
// take the zenith-sky quadratic.
void ComputeOzoneSO2(Scans& record, const EvaluationConstants& in, DH& header);

// Cuts a value in tenths of a Dobson unit to Dobson units with one decimal: floor(x) * 0.1.
double CutToTenths(double tenths);

// The whole evaluation of one record in order: geometry, counts, special weighting, ratios, and
// ozone and SO2 (lamp records: the slit-2 count in the ozone field).
void EvaluateRecord(Scans& record, const EvaluationConstants& in, DH& header, int moonFlag);

}  // namespace quorvane
