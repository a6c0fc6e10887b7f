// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/PlausibleConstants.h"

#include <stdexcept>

namespace quorvane {

namespace {

// One row per model. TC[0] is slit 2's temperature coefficient, and AF holds the attenuation of
// filters 0..5 in F units.
struct ModelValues {
    const char* Model;
    std::array<double, 5> TC;  // slits 2..6
    double O3Abs, SO2Abs, O3SO2Abs, O3ETC, SO2ETC, DeadTime;
    int CalStep;
    std::array<double, 6> AF;
};

constexpr ModelValues kModels[] = {
    {"mkii", {0.0, 0.06, 0.09, -0.70, -2.05}, 0.3390, 2.35, 1.1360, 3600, 3950, 4.0e-8, 914,
     {0, 4550, 8800, 14350, 20300, 25000}},
    {"mkiii", {0.0, -0.0030, -0.0820, -0.1710, -0.2320}, 0.3420, 2.35, 1.1500, 1570, 140, 3.1e-8, 283,
     {0, 4550, 10350, 14450, 21350, 25800}},
    {"mkiv", {0.0, -0.41, -0.83, -1.26, -1.74}, 0.3360, 2.44, 1.1700, 2830, 2680, 3.5e-8, 1020,
     {0, 5120, 10240, 15120, 19980, 24800}},
};

// Total step count at which the dispersion below puts slit 1 on 306.3 nm.
constexpr int kDispersionStep = 2752;

}  // namespace

bool IsSimulatedModel(const std::string& model) {
    for (const auto& values : kModels) {
        if (model == values.Model) return true;
    }
    return false;
}

InstrumentConstants PlausibleConstants(const std::string& model) {
    for (const auto& values : kModels) {
        if (model != values.Model) continue;
        InstrumentConstants c{};
        // Only slits 2..6 get temperature coefficients; the others stay 0 from the value
        // initialisation.
        for (int slit = 2; slit <= 6; ++slit) c.TC[slit] = values.TC[slit - 2];
        c.PC = 0;
        c.O3Abs = values.O3Abs;
        c.SO2Abs = values.SO2Abs;
        c.O3SO2Abs = values.O3SO2Abs;
        // The effective absorption coefficients start equal to the nominal ones.
        c.O3AbsEff = c.O3Abs;
        c.SO2AbsEff = c.SO2Abs;
        c.O3SO2AbsEff = c.O3SO2Abs;
        c.O3ETC = values.O3ETC;
        c.SO2ETC = values.SO2ETC;
        c.DeadTime = values.DeadTime;
        c.CalStep = values.CalStep;
        // For mkiii, CalStep 283 gives -135.
        c.CalStepComplement = 148 - c.CalStep;
        c.IcfLine14 = 14;
        c.IcfLine15 = 1694;
        for (int f = 0; f < 6; ++f) {
            c.NdFilter[f].AF = values.AF[f];
            // Every NdAtten entry of a filter is its AF truncated to an int.
            c.NdFilter[f].NdAtten.fill(static_cast<int>(values.AF[f]));
        }
        c.IcfLine22 = 2972;
        c.Model = values.Model;
        c.IcfLine24 = 1;
        c.WlValues = {0, 0, 0, 0, 0, 0, 0};
        c.IcfLines35to37 = {1, 242, -3};
        c.IcfLines38to40 = {770, 740, 8028};
        c.IcfLines41to42 = {178, 2526};
        // Zero is chosen so that CalStep + Zero is 2752 for every model, the step at which
        // SetPlausibleDispersion places the wavelengths.
        c.Zero = kDispersionStep - c.CalStep;
        c.IcfLine44 = 250;
        c.IcfLines45to51 = {0, 64, {256, 64, 0, 0}, 2213};
        SetPlausibleDispersion(c);
        return c;
    }
    throw std::invalid_argument("unknown instrument model '" + model + "' (mkii, mkiii or mkiv)");
}

void SetPlausibleDispersion(InstrumentConstants& constants) {
    constexpr double kWavelengths[6] = {3029.0, 3063.0, 3101.0, 3135.0, 3168.0, 3201.0};
    // Reads the step from CalStep + Zero, so the wavelengths land where wanted only after Zero is
    // set to match.
    const double n = constants.CalStep + constants.Zero;
    for (int slit = 0; slit < 6; ++slit) {
        const double c1 = 0.0774 - 0.0009 * slit;
        const double c2 = -7.5e-7;
        auto& row = constants.Dispersion[slit];
        // The constant term makes row[1] + c1 n + c2 n² equal the wanted wavelength at step n. For
        // slit 0 at n = 2752: 3029 - 213.0048 + 5.680128 = 2821.675328.
        row[1] = kWavelengths[slit] - c1 * n - c2 * n * n;
        row[2] = c1;
        row[3] = c2;
        // The second block: the same slits in the second order of the visible range.
        auto& second = constants.Dispersion2[slit];
        // All three coefficients are scaled by 1.5, so at any step the second block's wavelength
        // is 1.5 times the first's.
        second[1] = row[1] * 1.5;
        second[2] = c1 * 1.5;
        second[3] = c2 * 1.5;
        // Slits 1..5 fill Wavelength[2..6]; slit 0's wavelength is not stored there.
        if (slit >= 1) constants.Wavelength[slit + 1] = kWavelengths[slit];
    }
    constants.Wavelength[1] = 7.0;
}

}  // namespace quorvane
