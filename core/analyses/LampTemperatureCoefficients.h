// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New temperature coefficients of an instrument from its standard-lamp records: per slit 2..6 a
// line of the log lamp intensity against the instrument temperature, with outlier passes.
#include <array>
#include <string>
#include <vector>

namespace quorvane {

struct LampMeasurement;

struct LampTemperatureResult {
    std::array<double, 7> TC{};        // slits 2..6: minus the fitted slope
    std::array<double, 7> TCError{};   // the slope's standard error
    std::array<double, 7> RSquared{};
    int PointsUsed = 0;  // records kept in the last pass of slit 6
    int Records = 0;     // lamp records given
    double LowestTemperature = 100;
    double HighestTemperature = -100;
};

LampTemperatureResult FitLampTemperatureCoefficients(const std::vector<LampMeasurement>& records);

// The effect of the change from oldTC to the new coefficients on the ozone double ratio R6, in DU
// per degree per unit air mass.
double EffectOnOzoneRatio(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                          const std::array<double, 8>& ozoneWeight);

// The report as appended to the "sl-tc." file: the new coefficients, their errors and r squared,
// and the effect of the change from oldTC on the ozone double ratio with the ozone weights.
std::string FormatLampTemperatureReport(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                                        const std::array<double, 8>& ozoneWeight);

// "sl-tc." followed by the instrument number as three digits.
std::string LampTemperatureReportName(int instrument);

// Appends the report to directory + "sl-tc.nnn" (directory empty or ending in '/') in one write.
// Throws FileWriteError when the file cannot be written.
void WriteLampTemperatureReport(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                                const std::array<double, 8>& ozoneWeight, int instrument,
                                const std::string& directory);

}  // namespace quorvane
