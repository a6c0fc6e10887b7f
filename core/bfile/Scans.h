// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One observation record (one measurement line of a B-file) and everything computed from it.
// A plain value held inside its block; it owns nothing.
#include <array>

#include "common/DateTime.h"
#include "common/FixedText.h"
#include "geometry/SolarGeometry.h"

namespace quorvane {

class ScanMeasurement;

struct Scans {
    static constexpr int kSlitCount = 8;  // slits 0..7; slit 1 is the dark count
    using KindText = FixedText<8>;
    using SlitValues = std::array<double, kSlitCount>;

    DateTime ObservationTime = 0;  // the day's date plus Minutes / 1440
    bool ApplyCorrections = true;  // stray light and Rayleigh; false for lamp records
    KindText Kind;                 // first token of the record, lower case ("ds", "zs", "sl", "sc", ...)
    int Cycles = 0;
    int FilterPosition = 0;        // 0..320 in steps of 64; filter number = position / 64
    double Temperature = 0;        // instrument temperature, from the block's summary line
    double Minutes = 0;            // time of day, minutes after 0 UT
    std::array<int, kSlitCount> Counts{};
    int FirstSlit = 0;
    int LastSlit = 0;
    SlitValues LogCountRate{};               // F_i with every correction, 10^4 log10(counts/s)
    SlitValues UncorrectedLogCountRate{};    // F_i before filter, temperature and Rayleigh corrections
    SlitValues LogCountRateWithoutFilter{};  // F_i without the filter attenuation
    std::array<double, 4> Ratios{};          // single ratios R1..R4 in [0]..[3]
    double MS8 = 0;                          // SO2 double ratio (R5 for lamp records)
    double MS9 = 0;                          // ozone double ratio (R6 for lamp records)
    double Ozone = 0;                        // DU (raw slit-2 count for lamp records)
    double UncorrectedOzone = 0;             // DU, before the stray-light correction
    double SO2 = 0;                          // DU
    SlitValues AerosolOpticalDepth{};
    double OzoneTemperature = 0;             // degrees C, from the temperature retrieval
    double TemperatureRetrievalOzone = 0;    // DU
    double TemperatureRetrievalSO2 = 0;      // DU
    double TemperatureRetrievalAerosol = 0;  // aerosol term
    double SpecialWeighting = 0;             // instruments 007 and 039 only
    SlitValues CountRate{};                  // counts per second after the dead-time correction
    SolarGeometry Geometry{};
    ScanMeasurement* Block = nullptr;        // the block holding this record
};

}  // namespace quorvane
