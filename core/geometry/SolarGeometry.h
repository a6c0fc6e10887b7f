// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sun (or the moon) stood for one observation: air masses, angles, lunar phase and the
// corrected observation time.
//
// The position comes from the closed-form low-precision ephemeris of the Brewer operating
// software (equation of time for the sun, a truncated lunar theory for the moon, spherical-shell
// air masses and an empirical refraction correction), with its own constants, including the short
// value of pi, so that the results match the instrument's own.
#include "common/DateTime.h"

namespace quorvane {

struct SolarGeometry {
    double OzoneAirMass = 0;     // mu, rounded to 0.001
    double RayleighAirMass = 0;  // m, rounded to 0.001
    double AerosolAirMass = 0;   // rounded to 0.001
    double ZenithAngle = 0;      // apparent, refraction-corrected, degrees
    double Azimuth = 0;          // degrees from north through east, 0..360
    double LunarPhase = 0;       // fraction of the synodic month, 0 <= phase < 1
    DateTime CorrectedTime = 0;  // observation time plus the time correction
};

// Body selector: 0 the sun; any other value the moon, 1 with the topocentric parallax correction
// (the moon flag of a block).
inline constexpr int kBodySun = 0;
inline constexpr int kBodyMoon = 1;

// Heights of the absorbing layers the air masses refer to. The evaluation reads them from the
// options at every call (OzoneHeight / OzoneUpDown, 5..50 km; RayleighHeight / RayleighUpDown,
// 45..75 tenths of a km); the defaults here are those of the options.
struct LayerHeights {
    int OzoneKm = 22;
    int RayleighTenthsKm = 50;
};

// Geometry of `body` at `correctedTime` (UT, already shifted by the calibration's time
// correction) for a station at `longitude` (degrees, WEST positive) and `latitude` (degrees,
// north positive). The air masses come from the geometric zenith angle; only the reported zenith
// angle carries the refraction correction. The lunar phase is computed for the sun too.
SolarGeometry ComputeSolarGeometry(double longitude, double latitude, DateTime correctedTime,
                                   int body, const LayerHeights& heights);

// Geometry of one observation record: adds the calibration's time correction (hours) to a copy of
// the record's observation time and computes the geometry there with the day header's station
// position and the block's moon flag as body selector. The record's own time is not touched; the
// corrected time comes back in SolarGeometry::CorrectedTime.
SolarGeometry ComputeObservationGeometry(DateTime observationTime, double timeCorrectionHours,
                                         double longitude, double latitude, int moonFlag,
                                         const LayerHeights& heights);

}  // namespace quorvane
