// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The atmosphere and the lamp as the instrument sees them, in corrected log count rates: the
// values F_i (10000 x log10 of counts per second, after the filter, temperature and Rayleigh
// corrections) that the evaluation will compute from the counts of a record.
//
// The model is built around the constants the instrument carries so that the evaluation inverts
// it exactly: the extraterrestrial log rates of the slits combine with the standard weights into
// the ozone and SO2 ETCs, and the per-slit ozone and SO2 absorption combine into the absorption
// coefficients of the constants. Aerosol attenuation is grey, so it leaves the double ratios alone.
#include <array>

#include "constants/InstrumentConstants.h"

namespace quorvane {

using SlitValues = std::array<double, 8>;  // by slit 0..7

struct DoubleRatios {
    double SO2 = 0;    // MS8 (R5 for the lamp)
    double Ozone = 0;  // MS9 (R6 for the lamp)
};

class ForwardModel {
public:
    // `carried`: the constants written into the file. The instrument's real ETCs differ from the
    // carried ones by the given offsets (0 for a perfectly calibrated instrument).
    ForwardModel(const InstrumentConstants& carried, double etcOffsetO3, double etcOffsetSO2);

    // Double ratios of a direct-sun record for ozone and SO2 in tenths of a DU at air mass mu.
    DoubleRatios DirectSunRatios(double ozoneTenths, double so2Tenths, double mu) const;
    // The columns (tenths of a DU) that exact double ratios stand for at air mass mu.
    double OzoneTenthsFor(double ozoneRatio, double mu) const;
    double SO2TenthsFor(double so2Ratio, double ozoneTenths, double mu) const;

    // Double ratios of a zenith-sky record (the zenith-sky quadratic in mu, solved for the ratio).
    DoubleRatios ZenithSkyRatios(double ozoneTenths, double so2Tenths, double mu) const;

    // Corrected log count rates of a direct-sun record.
    SlitValues DirectSun(double ozoneTenths, double so2Tenths, double mu, double aerosolAirMass,
                         double aerosolDepth) const;
    // Corrected log count rates of a zenith-sky record (scattered light: weaker and flatter).
    SlitValues ZenithSky(double ozoneTenths, double so2Tenths, double mu) const;
    // Corrected log count rates of the standard lamp.
    SlitValues Lamp() const;

    // Moves the rates of slits 2..6 by the smallest amount (least squares) that makes their
    // double ratios equal `target`; the other slits stay.
    SlitValues WithRatios(const SlitValues& rates, const DoubleRatios& target) const;
    DoubleRatios RatiosOf(const SlitValues& rates) const;

    const SlitValues& ExtraterrestrialRates() const { return extraterrestrial_; }
    const SlitValues& OzoneAbsorption() const { return ozoneAbsorption_; }
    const SlitValues& SO2Absorption() const { return so2Absorption_; }

private:
    SlitValues Constrained(SlitValues values, double so2Target, double ozoneTarget) const;

    InstrumentConstants constants_;
    double trueO3Etc_;
    double trueSO2Etc_;
    SlitValues o3Weights_{};
    SlitValues so2Weights_{};
    SlitValues extraterrestrial_{};
    SlitValues ozoneAbsorption_{};  // F units per tenth of a DU per unit air mass
    SlitValues so2Absorption_{};
    SlitValues lamp_{};
};

}  // namespace quorvane
