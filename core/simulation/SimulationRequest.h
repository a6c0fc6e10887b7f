// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the B-file simulator is asked to produce: which instrument, which day, where, under which
// atmosphere, with which constants and how much counting noise.
#include <string>

#include "common/DateTime.h"

namespace quorvane {

struct SimulationRequest {
    int Instrument = 0;         // three-digit instrument number, 0..999
    DateTime Date = 0;          // the day (the time of day is ignored)
    std::string Station = "Quorvane Test Site";
    double Latitude = 0;        // degrees, north positive
    double Longitude = 0;       // degrees, WEST positive, as B-files carry it
    double Pressure = 1013;     // station pressure, hPa
    double Ozone = 300;         // total ozone, DU, when no profile is given
    std::string OzoneProfileFile;  // "hours DU" pairs through the day (UT); empty: constant Ozone
    double SO2 = 0;             // total SO2, DU
    std::string Model = "mkiii";   // "mkii", "mkiii" or "mkiv"
    std::string IcfFile;        // constants to carry; empty: the built-in plausible constants
    double Noise = 1;           // counting noise in units of the Poisson scatter; 0 writes exact counts
    unsigned long long Seed = 1;
    double TrueEtcOffsetO3 = 0;   // the instrument's real ozone ETC minus the one it carries
    double TrueEtcOffsetSO2 = 0;  // likewise for SO2
    // Stray light of a single (mkii, mkiv): its direct-sun ozone double ratio falls short by
    // StrayLightA X^StrayLightB at X thousand DU of slant ozone; 0 for none.
    double StrayLightA = 0;
    double StrayLightB = 0;
    int LampR5 = 540;           // standard-lamp reference ratios at 20 degrees C
    int LampR6 = 325;
    std::string OutputDirectory = ".";
};

}  // namespace quorvane
