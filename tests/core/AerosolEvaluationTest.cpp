// SPDX-License-Identifier: GPL-3.0-or-later
// Aerosol optical depth and the ozone temperature retrieval of a direct-sun record, and the lamp
// intensity of a summary line.
#include <gtest/gtest.h>

#include <cmath>

#include "bfile/BlockSummary.h"
#include "bfile/ScanMeasurement.h"
#include "constants/InstrumentConstants.h"
#include "evaluation/AerosolEvaluation.h"
#include "evaluation/EarthSunTerm.h"
#include "evaluation/LampEvaluation.h"
#include "options/Options.h"

namespace quorvane {
namespace {

// Day 172 of the year passed to ComputeAerosol, ComputeOzoneTemperature and EarthSunTerm.
constexpr int kDay = 172;

class AerosolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only slits 2 to 6 are set; slits 0 and 1 stay zero.
        for (int i = 2; i <= 6; ++i) {
            const auto u = static_cast<std::size_t>(i);
            c_.AbsETC[u] = 20000 + 100 * i;
            c_.O3XSec[u] = 1.6 - 0.25 * i;
            c_.SO2XSec[u] = 0.2 * (7 - i);
        }
        // Record 1 is a direct-sun record with filter position 64. Its ozone and SO2 (300, 2)
        // differ from the block's read values (310, 1), so each assertion can tell which pair was
        // used.
        Scans& r = block_.Record(1);
        r.Kind = "ds";
        r.LastSlit = 6;
        r.FilterPosition = 64;
        r.Ozone = 300;
        r.SO2 = 2;
        r.Geometry.OzoneAirMass = 2;
        r.Geometry.AerosolAirMass = 2.1;
        for (int i = 2; i <= 6; ++i) {
            r.LogCountRate[static_cast<std::size_t>(i)] = 15000 + 10 * i;
            r.LogCountRateWithoutFilter[static_cast<std::size_t>(i)] = 10000 + 10 * i;
        }
        block_.Read.Ozone = 310;
        block_.Read.SO2 = 1;
    }

    // Expected rebuilds the optical depth. The light is the ETC (plus the Earth-Sun term unless
    // extended) minus the log count rate. Ozone and SO2 are removed at air mass 2, with a factor
    // of 10 on each. The rest is divided by the aerosol air mass 2.1 and scaled by 1e-4·ln 10. For
    // slit 3: 20300 - 15030 = 5270, minus 0.85·300·20 = 5100 and 0.8·2·20 = 32, leaves 138 plus
    // the Earth-Sun term.
    double Expected(int slit, double ozone, double so2, bool extended) {
        const auto i = static_cast<std::size_t>(slit);
        const Scans& r = block_.Record(1);
        const double light = extended ? c_.NdAbsETC[i][1] - r.LogCountRateWithoutFilter[i]
                                       : EarthSunTerm(kDay) + c_.AbsETC[i] - r.LogCountRate[i];
        const double y = light - c_.O3XSec[i] * ozone * 2 * 10 - c_.SO2XSec[i] * so2 * 2 * 10;
        return y / 2.1 * 0.0001 * std::log(10.0);
    }

    InstrumentConstants c_{};
    Options opt_;
    ScanMeasurement block_{5, nullptr, false};
};

TEST_F(AerosolTest, OpticalDepthRemovesOzoneSO2AndUsesAnExtendedEtcWithoutTheEarthSunTerm) {
    // A nonzero NdAbsETC[4][1] switches slit 4 to the extended form, which uses the rate without
    // the filter and no Earth-Sun term.
    c_.NdAbsETC[4][1] = 18000;
    Scans& r = block_.Record(1);
    ComputeAerosol(r, c_, opt_, kDay);
    EXPECT_NEAR(r.AerosolOpticalDepth[3], Expected(3, 300, 2, false), 1e-12);
    EXPECT_NEAR(r.AerosolOpticalDepth[4], Expected(4, 300, 2, true), 1e-12);

    opt_.UseO3FromBfile = true;  // the instrument's block values, except on the extended-ETC slit
    ComputeAerosol(r, c_, opt_, kDay);
    EXPECT_NEAR(r.AerosolOpticalDepth[3], Expected(3, 310, 1, false), 1e-12);
    EXPECT_NEAR(r.AerosolOpticalDepth[4], Expected(4, 300, 2, true), 1e-12);

    // A zero ETC and a zero aerosol air mass must leave every depth at 0, with no division by
    // zero.
    c_.AbsETC[2] = 0;  // no ETC file: nothing computed, nothing divided
    r.Geometry.AerosolAirMass = 0;
    ComputeAerosol(r, c_, opt_, kDay);
    for (double value : r.AerosolOpticalDepth) EXPECT_EQ(value, 0);
}

TEST_F(AerosolTest, TheTemperatureRetrievalRecoversTheTemperatureOfSyntheticRates) {
    const double temperature = 236;  // K
    // The solution reports ozone and SO2 scaled by 0.1 and the aerosol by 3.2e-4, as the
    // expectations below show.
    const double ozone = 3000, so2 = 40, aerosol = 50;  // in the units of the solution
    Scans& r = block_.Record(1);
    r.Geometry.RayleighAirMass = 2.05;
    r.FilterPosition = 0;
    const double s0[7] = {0, 0, 1.9, 1.2, 0.75, 0.42, 0.27};
    const double s1[7] = {0, 0, 0.002, 0.0010, 0.0005, 0.0013, 0.0002};
    const double s2[7] = {0, 0, 1e-6, 3e-6, 1e-6, -2e-6, 4e-6};
    const double beta[7] = {0, 0, 2.1, 1.3, 0.4, 0.9, 0.05};
    for (int i = 2; i <= 6; ++i) {
        const auto u = static_cast<std::size_t>(i);
        c_.XSecTempCoef[0][u] = s0[u];
        c_.XSecTempCoef[1][u] = s1[u];
        c_.XSecTempCoef[2][u] = s2[u];
        c_.SO2XSec[u] = beta[u];
        c_.Wavelength[u] = 3000 + 35 * i;
        // The ozone cross-section is quadratic in temperature. At 236 K on slit 2 it is 1.9 +
        // 0.472 + 0.0557 ≈ 2.428.
        const double alpha = s0[u] + s1[u] * temperature + s2[u] * temperature * temperature;
        // The aerosol term grows with wavelength: slit 2 uses 3070, the Rayleigh air mass 2.05 and
        // factor 0.001.
        const double taken = alpha * ozone * 2 + beta[u] * so2 * 2 + 2.05 * c_.Wavelength[u] * 0.001 * aerosol;
        r.LogCountRate[u] = EarthSunTerm(kDay) + c_.AbsETC[u] - taken;
    }
    ComputeOzoneTemperature(r, c_, kDay);
    // The retrieval returns Celsius, so 236 K is expected as -37.15.
    EXPECT_NEAR(r.OzoneTemperature, temperature - 273.15, 0.01);
    EXPECT_NEAR(r.TemperatureRetrievalOzone, ozone * 0.1, 0.01);
    EXPECT_NEAR(r.TemperatureRetrievalSO2, so2 * 0.1, 0.01);
    EXPECT_NEAR(r.TemperatureRetrievalAerosol, aerosol * 3.2 * 0.0001, 1e-5);
}

TEST(LampIntensityTest, SummaryCountIsLimitedDeadTimeCorrectedAndCarriesTemperatureAndFilter) {
    InstrumentConstants c{};
    c.DeadTime = 3e-8;
    c.TC[5] = 1.5;
    c.NdFilter[1].AF = 5012.6;
    c.NdFilter[1].NdAtten[5] = 5020;
    Options opt;
    BlockSummary s;
    s.Temperature = 20;
    // The count is read from the Ozone field. A zero count is replaced by 2 before the dead-time
    // correction.
    s.Ozone = 0;  // taken as 2
    ComputeLampIntensity(s, c, opt);
    double n = 2;
    // Eight iterations of n = N·exp(n·τ) give the dead-time corrected count. The +30 is
    // TC[5]·temperature = 1.5·20.
    for (int i = 0; i < 8; ++i) n = 2 * std::exp(n * 3e-8);
    EXPECT_DOUBLE_EQ(s.LampIntensity, 10000 * std::log10(n) + 30);

    // A count of 2e7 is limited to 1e7. Filter position 64 adds AF 5012.6, or NdAtten[5] = 5020
    // once UseActualAF is set.
    s.Ozone = 2e7;  // above 10^7
    s.FilterPosition = 64;
    ComputeLampIntensity(s, c, opt);
    n = 1e7;
    for (int i = 0; i < 8; ++i) n = 1e7 * std::exp(n * 3e-8);
    EXPECT_DOUBLE_EQ(s.LampIntensity, 10000 * std::log10(n) + 30 + 5012.6);
    opt.UseActualAF = true;
    ComputeLampIntensity(s, c, opt);
    EXPECT_DOUBLE_EQ(s.LampIntensity, 10000 * std::log10(n) + 30 + 5020);
}

}  // namespace
}  // namespace quorvane
