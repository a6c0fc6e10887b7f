// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements of one instrument that a calibration transfer works with: its good direct-sun
// blocks, each with the constants it was evaluated with, its lamp records and the day's constants.
#include <array>
#include <vector>

#include "common/DateTime.h"

namespace quorvane {

// The constants of the instrument the transfer needs.
struct TransferConstants {
    double A1 = 0;  // ozone absorption coefficient
    double A2 = 0;  // SO2 absorption coefficient
    double A3 = 0;  // ozone absorption in the SO2 combination
    double B1 = 0;  // ozone ETC
    double B2 = 0;  // SO2 ETC
    std::array<double, 7> Alpha{};        // ozone cross sections, slits 2..6
    std::array<double, 7> Beta{};         // SO2 cross sections, slits 2..6
    std::array<double, 7> TC{};           // temperature coefficients, slits 2..6
    std::array<double, 8> OzoneWeight{};  // weights of the ozone double ratio, slits 2..6
};

// One direct-sun block.
struct DirectSunMeasurement {
    double Ozone = 0;    // DU, computed summary
    double UncorrectedOzone = 0;  // DU, computed summary before the stray-light correction
    double MS8 = 0;
    double MS9 = 0;
    double SO2 = 0;      // DU, computed summary
    double Aerosol = 0;  // aerosol optical depth, computed summary; -999 when not available
    double Mu = 0;       // ozone air mass, as read from the summary line
    double Temperature = 0;  // as read from the summary line
    double RayleighAirMass = 0;
    int FilterPosition = 0;
    DateTime Time = 0;
    std::array<double, 7> LogCountRate{};  // block means of the corrected F, slits 2..6
    TransferConstants Constants{};  // the constants the block was evaluated with
};

// One standard-lamp record.
struct LampMeasurement {
    double Temperature = 0;             // degrees C
    std::array<double, 7> CountRate{};  // counts per second after the dead-time correction, slits 2..6
};

struct MeasurementTable {
    // Further data of a run are ignored.
    static constexpr std::size_t kCapacity = 3990;

    std::vector<DirectSunMeasurement> DirectSun;  // in the order of the files and blocks
    std::vector<LampMeasurement> Lamp;
    TransferConstants Constants{};  // the day's constants of the last file collected
    bool SingleMonochromator = false;  // the model of those constants is a single's

    void Clear() {
        DirectSun.clear();
        Lamp.clear();
        Constants = {};
        SingleMonochromator = false;
    }
    bool Empty() const { return DirectSun.empty(); }
};

}  // namespace quorvane
