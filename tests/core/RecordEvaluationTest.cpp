// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation of one observation record: count conversion, ratios, the effective ETCs with
// interpolation, SL, filter and ND corrections, and direct-sun and zenith-sky ozone and SO2.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "bfile/DH.h"
#include "bfile/Scans.h"
#include "constants/InstrumentConstants.h"
#include "evaluation/RecordEvaluation.h"
#include "evaluation/ZenithSkyEvaluation.h"
#include "options/Options.h"

namespace quorvane {
namespace {

constexpr double kCycleSeconds = 0.1147 * 0.5;

class RecordEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        constants_.O3Abs = 0.34;
        constants_.SO2Abs = 2.35;
        constants_.O3SO2Abs = 1.15;
        constants_.O3ETC = 1600;
        constants_.SO2ETC = 100;
        constants_.CalR6 = 1940;
        constants_.CalR5 = 550;
        header_.InstrumentText = "185";
        header_.Pressure = 1013;
    }

    // A direct-sun record whose double ratios and air mass are given.
    Scans Record(const char* kind, double ms9, double ms8, double mu) {
        Scans record;
        record.Kind = kind;
        record.MS9 = ms9;
        record.MS8 = ms8;
        record.Geometry.OzoneAirMass = mu;
        return record;
    }

    EvaluationConstants In() { return EvaluationConstants{constants_, next_, ndEtc_, opt_}; }

    InstrumentConstants constants_{};
    const InstrumentConstants* next_ = nullptr;
    std::array<int, 6> ndEtc_{};
    Options opt_;
    DH header_;
};

TEST_F(RecordEvaluationTest, CountsBecomeDeadTimeCorrectedLogRatesAndADarkCountGivesTheValueOfNoCounts) {
    constants_.DeadTime = 3e-8;
    constants_.TC[5] = 2;
    Scans record;
    record.Kind = "ds";
    record.Cycles = 10;
    record.FirstSlit = 0;
    record.LastSlit = 7;
    record.Counts = {5000, 200, 200, 40200, 60200, 80200, 100200, 300};
    record.Temperature = 20;
    record.ApplyCorrections = false;
    ConvertCounts(record, constants_, header_, opt_);

    EXPECT_DOUBLE_EQ(record.LogCountRate[2], LogOfNoCounts());
    EXPECT_NEAR(LogOfNoCounts(), -43429.448, 1e-3);
    const double rate = 80000 / (10 * kCycleSeconds);
    double corrected = rate;
    for (int i = 0; i < 8; ++i) corrected = rate * std::exp(corrected * 3e-8);
    EXPECT_DOUBLE_EQ(record.CountRate[5], corrected);
    EXPECT_DOUBLE_EQ(record.UncorrectedLogCountRate[5], 10000 * std::log10(corrected));
    EXPECT_DOUBLE_EQ(record.LogCountRate[5], 10000 * std::log10(corrected) + 2 * 20);
    // All eight counts and the slit range stay as read; slit 7 has no constants but is converted.
    EXPECT_EQ(record.Counts[7], 300);
    EXPECT_EQ(record.LastSlit, 7);
    EXPECT_GT(record.LogCountRate[7], 0);
}

TEST_F(RecordEvaluationTest, DeadTimeCorrectionAtTheRateCapTakesEightIterations) {
    // At the cap of 1e7 counts per second and a dead time of 4e-8 s the iteration converges slowly:
    // the eighth step still moves the rate by more than a count per second.
    constexpr double kCap = 1e7;
    constexpr double kDeadTime = 4e-8;
    constants_.DeadTime = kDeadTime;
    Scans record;
    record.Kind = "ds";
    record.Cycles = 1;
    record.FirstSlit = 5;
    record.LastSlit = 5;
    record.Counts[5] = 2000000;  // 3.5e7 counts per second before the cap
    record.ApplyCorrections = false;
    ConvertCounts(record, constants_, header_, opt_);

    std::array<double, 10> after{kCap};
    for (std::size_t i = 1; i < after.size(); ++i) after[i] = kCap * std::exp(after[i - 1] * kDeadTime);
    EXPECT_GT(std::fabs(after[8] - after[7]), 1.0);
    EXPECT_GT(std::fabs(after[9] - after[8]), 1.0);
    EXPECT_DOUBLE_EQ(record.CountRate[5], after[8]);
}

TEST_F(RecordEvaluationTest, FilterAndRayleighCorrectionsFollowTheOptions) {
    constants_.NdFilter[2].AF = 10123.7;
    constants_.NdFilter[2].NdAtten.fill(10100);
    constants_.Wavelength[4] = 3100;
    Scans record;
    record.Kind = "ds";
    record.Cycles = 10;
    record.FirstSlit = 4;
    record.LastSlit = 4;
    record.Counts[4] = 100000;
    record.FilterPosition = 128;
    record.Geometry.RayleighAirMass = 2;
    ConvertCounts(record, constants_, header_, opt_);
    const double base = record.UncorrectedLogCountRate[4];
    EXPECT_NEAR(record.LogCountRate[4], base + 10123.7 + 4410 * 2 * 1013 / 1013.0, 1e-9);
    EXPECT_NEAR(record.LogCountRateWithoutFilter[4], record.LogCountRate[4] - 10123.7, 1e-9);

    opt_.UseAFasETC = true;
    ConvertCounts(record, constants_, header_, opt_);
    EXPECT_NEAR(record.LogCountRate[4], base + 10000 + 4410 * 2, 1e-9);

    opt_.UseActualAF = true;
    opt_.UseRealRayleigh = true;
    ConvertCounts(record, constants_, header_, opt_);
    const double micrometres = 0.31;
    const double tau = 0.008659 * std::pow(micrometres, -(3.6772 + 0.389 * micrometres + 0.09426 / micrometres));
    EXPECT_NEAR(record.LogCountRate[4], base + 10100 + tau / std::log(10.0) * 10000 * 1013 / 1013.25 * 2, 1e-6);
    EXPECT_NEAR(record.LogCountRateWithoutFilter[4], record.LogCountRate[4] - 10100, 1e-9);
}

TEST_F(RecordEvaluationTest, DoubleRatiosUseTheWeightsAndAreRoundedToIntegers) {
    Scans record;
    record.LogCountRate = {0, 0, 10000.2, 11000.4, 12000.1, 13000.3, 14000.45, 0};
    ComputeRatios(record, constants_, opt_);
    const auto& f = record.LogCountRate;
    EXPECT_DOUBLE_EQ(record.Ratios[0], f[5] - f[2]);
    EXPECT_DOUBLE_EQ(record.Ratios[3], f[6] - f[5]);
    EXPECT_EQ(record.MS8, std::floor(-f[2] + 4.2 * f[5] - 3.2 * f[6] + 0.5));
    EXPECT_EQ(record.MS9, std::floor(-f[3] + 0.5 * f[4] + 2.2 * f[5] - 1.7 * f[6] + 0.5));
}

TEST_F(RecordEvaluationTest, OzoneAndSO2AreCutTowardsMinusInfinity) {
    struct Case {
        double tenths;
        double stored;
    };
    for (const Case c : {Case{3019.6, 301.9}, Case{-0.4, -0.1}, Case{3019.0, 301.9}, Case{0.0, 0.0}}) {
        EXPECT_NEAR(CutToTenths(c.tenths), c.stored, 1e-9) << c.tenths;
    }
    // 301.96 DU: MS9 - ETC = 3019.6 * A1 * mu.
    Scans record = Record("ds", 1600 + 3019.6 * 0.34 * 1.5, 100, 1.5);
    ComputeOzoneSO2(record, In(), header_);
    EXPECT_NEAR(record.Ozone, 301.9, 1e-9);
}

// Direct-sun SO2 = ((MS8 - B2 - d2) / A3 / mu - ozone) / A2 with A2 = 2.35 (SO2Abs) and A3 = 1.15
// (O3SO2Abs): double ratios made for known ozone and SO2 (in tenths of a DU) give them back.
TEST_F(RecordEvaluationTest, DirectSunOzoneAndSO2ComeBackFromTheirDoubleRatios) {
    struct Case {
        const char* name;
        double ms9, ms8, mu;
        int dayR6, dayR5;  // 0: no SL correction
        double ozone, so2;
    };
    const Case cases[] = {
        // MS9 = 1600 + 3004.5 x 0.34 x 1.5; MS8 = 100 + 1.15 x 1.5 x (3004.5 + 2.35 x 50.5)
        {"plain", 3132.295, 5487.476875, 1.5, 0, 0, 300.4, 5.0},
        // the lamp moved: d1 = 1948 - 1940 = 8, d2 = 543 - 550 = -7
        {"SL correction", 3140.295, 5480.476875, 1.5, 1948, 543, 300.4, 5.0},
        // MS9 = 1600 + 2871.3 x 0.34 x 2.75; MS8 = 100 + 1.15 x 2.75 x (2871.3 + 2.35 x -12.3)
        {"negative SO2", 4284.6655, 9089.0741875, 2.75, 0, 0, 287.1, -1.3},
    };
    for (const Case& c : cases) {
        opt_.ApplySL = c.dayR6 != 0;
        header_.DayR6 = c.dayR6;
        header_.DayR5 = c.dayR5;
        Scans record = Record("ds", c.ms9, c.ms8, c.mu);
        ComputeOzoneSO2(record, In(), header_);
        EXPECT_NEAR(record.Ozone, c.ozone, 1e-9) << c.name;
        EXPECT_NEAR(record.SO2, c.so2, 1e-9) << c.name;
    }
}

TEST_F(RecordEvaluationTest, OutOfRangeAirMassOrAbsorptionGivesOzoneZeroAndSO2WithOzoneZero) {
    struct Case {
        double a1;
        double mu;
    };
    for (const Case c : {Case{0.19, 1.5}, Case{1.01, 1.5}, Case{0.34, 0.99}, Case{0.34, 100.5}}) {
        constants_.O3Abs = c.a1;
        Scans record = Record("ds", 3000, 1500, c.mu);
        ComputeOzoneSO2(record, In(), header_);
        EXPECT_EQ(record.Ozone, 0) << c.a1 << " " << c.mu;
        EXPECT_NEAR(record.SO2, std::floor((1400 / 1.15 / c.mu) / 2.35) * 0.1, 1e-9);
    }
    constants_.O3Abs = 0.34;
    constants_.SO2Abs = 0;
    Scans record = Record("ds", 3000, 1500, 1.5);
    ComputeOzoneSO2(record, In(), header_);
    EXPECT_EQ(record.SO2, 0);
    EXPECT_GT(record.Ozone, 0);
}

TEST_F(RecordEvaluationTest, EffectiveEtcsCombineInterpolationSlAfAsEtcAndNdCorrections) {
    InstrumentConstants next = constants_;
    constants_.StartingDate = 100;
    next.StartingDate = 200;
    next.O3ETC = 1700;
    next.SO2ETC = 140;
    next.CalR6 = 1950;  // the lamp moved by 10: half of the ETC change is the lamp's
    Scans record = Record("ds", 3000, 1500, 1.5);
    record.ObservationTime = 150;
    record.FilterPosition = 128;
    constants_.NdFilter[2].AF = 105.112;
    ndEtc_[2] = 7;

    struct Case {
        bool interpolate;
        bool applySL;
        bool afAsEtc;
        double o3Etc;
        double so2Etc;
        int slO3;
    };
    const Case cases[] = {
        {false, false, false, 1600 + 7, 100, 0},
        {true, false, false, 1650 - 5 + 7, 120, 0},
        {false, true, false, 1600 + 12 + 7, 100 - 3, 12},
        {false, false, true, 1600 + 5 + 7, 100 + 12, 0},
    };
    for (const Case& c : cases) {
        opt_.InterpolCal = c.interpolate;
        opt_.ApplySL = c.applySL;
        opt_.UseAFasETC = c.afAsEtc;
        next_ = &next;
        header_.DayR6 = 1952;
        header_.DayR5 = 547;
        header_.SlCorrectionO3 = 0;
        ComputeOzoneSO2(record, In(), header_);
        EXPECT_NEAR(header_.EffectiveO3ETC, c.o3Etc, 1e-6) << c.interpolate << c.applySL << c.afAsEtc;
        EXPECT_NEAR(header_.EffectiveSO2ETC, c.so2Etc, 1e-6);
        EXPECT_EQ(header_.SlCorrectionO3, c.slO3);
        EXPECT_NEAR(record.Ozone, CutToTenths((3000 - header_.EffectiveO3ETC) / 0.34 / 1.5), 1e-9);
    }
    // Without day lamp means the SL correction does not apply; the last calibration is not interpolated.
    opt_ = Options{};
    opt_.ApplySL = true;
    opt_.InterpolCal = true;
    header_.DayR6 = 0;
    next_ = &constants_;
    ComputeOzoneSO2(record, In(), header_);
    EXPECT_NEAR(header_.EffectiveO3ETC, 1607, 1e-9);
}

TEST_F(RecordEvaluationTest, NewWeightingsIgnoreTheEtcCorrectionsButTheDayHeaderStillRecordsThem) {
    opt_.UseNewWeightings = true;
    opt_.ApplySL = true;
    header_.DayR6 = 1960;
    header_.DayR5 = 560;
    constants_.NewO3ETC = 1590;
    constants_.NewSO2ETC = 90;
    constants_.O3AbsEff = 0.35;
    constants_.SO2AbsEff = 2.4;
    constants_.O3SO2AbsEff = 1.2;
    Scans record = Record("ds", 3000, 1500, 1.5);
    ComputeOzoneSO2(record, In(), header_);
    const double ozone = (3000 - 1590) / 0.35 / 1.5;
    EXPECT_NEAR(record.Ozone, CutToTenths(ozone), 1e-9);
    EXPECT_NEAR(record.SO2, CutToTenths(((1500 - 90) / 1.2 / 1.5 - ozone) / 2.4), 1e-9);
    EXPECT_NEAR(header_.EffectiveO3ETC, 1620, 1e-9);
    EXPECT_EQ(header_.SlCorrectionSO2, 10);
}

// The new weightings go with a calibration's new ETCs. Without them (0 = none) a record is
// evaluated as without new weightings, ozone and SO2 each by its own new ETC, in the direct-sun and
// the zenith-sky branch alike: an ETC of 0 never enters a formula.
TEST_F(RecordEvaluationTest, NewWeightingsWithoutNewEtcsKeepTheStandardWeightsAndEtc) {
    constants_.NewO3Weight = {0, 0, 0, -1, 0.7, 2.0, -1.7, 0};  // w4 differs from the standard 0.5
    constants_.NewSO2Weight = {0, 0, -1, 0, 0, 4.0, -3.0, 0};   // u6 differs from the standard -3.2
    constants_.O3AbsEff = 0.35;
    constants_.SO2AbsEff = 2.4;
    constants_.O3SO2AbsEff = 1.2;
    const auto evaluated = [&](const char* kind, bool newWeightings) {
        opt_.UseNewWeightings = newWeightings;
        Scans record = Record(kind, 0, 0, 1.5);
        record.LogCountRate = {0, 0, 11000, 12500, 14000, 16000, 17000, 0};
        ComputeRatios(record, constants_, opt_);
        ComputeOzoneSO2(record, In(), header_);
        return record;
    };
    struct Case {
        double newO3Etc;
        double newSO2Etc;
        bool newOzone;
        bool newSO2;
    };
    const Case cases[] = {{0, 0, false, false}, {1590, 0, true, false}, {0, 90, false, true}, {1590, 90, true, true}};
    for (const char* kind : {"ds", "zs"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " new O3 ETC " + std::to_string(c.newO3Etc) + " new SO2 ETC " +
                         std::to_string(c.newSO2Etc));
            constants_.NewO3ETC = c.newO3Etc;
            constants_.NewSO2ETC = c.newSO2Etc;
            const Scans standard = evaluated(kind, false);
            const Scans weighted = evaluated(kind, true);
            EXPECT_EQ(weighted.MS9 == standard.MS9, !c.newOzone);
            EXPECT_EQ(weighted.MS8 == standard.MS8, !c.newSO2);
            EXPECT_EQ(weighted.Ozone == standard.Ozone, !c.newOzone);
            if (!c.newOzone && !c.newSO2) {
                EXPECT_EQ(weighted.SO2, standard.SO2);
            }
            if (c.newSO2) {
                EXPECT_NE(weighted.SO2, standard.SO2);
            }
        }
    }
}

TEST_F(RecordEvaluationTest, ZenithSkyOzoneIgnoresTheSlCorrectionWhileItsSO2Follows) {
    Scans plain = Record("zs", 2400, 1500, 2.0);
    ComputeOzoneSO2(plain, In(), header_);
    opt_.ApplySL = true;
    header_.DayR6 = 1990;
    header_.DayR5 = 580;
    Scans corrected = Record("zs", 2400, 1500, 2.0);
    ComputeOzoneSO2(corrected, In(), header_);
    EXPECT_EQ(corrected.Ozone, plain.Ozone);
    const double ozone = ZenithSkyOzoneTenths(2400, 2.0, 1600, constants_.ZsCoef.data());
    EXPECT_NEAR(plain.Ozone, CutToTenths(ozone), 1e-9);
    EXPECT_NEAR(corrected.SO2, CutToTenths(((1500 - 100 - 30) / 1.15 / 2.0 - ozone) / 2.35), 1e-9);
    EXPECT_NE(corrected.SO2, plain.SO2);
}

TEST(ZenithSkyOzoneTest, NegativeDiscriminantCountsAsZeroAndAVanishingQuadraticGivesZero) {
    // P1 = 1, P2 = 1, P3 = 1 at mu = 1: D = 1 - 4 < 0, so ozone = -P2 / P3 * 5000.
    const double negative[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    EXPECT_DOUBLE_EQ(ZenithSkyOzoneTenths(1600, 1.0, 1600, negative), -5000);
    const double flat[9] = {1, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(ZenithSkyOzoneTenths(1600, 1.0, 1600, flat), 0);
}

}  // namespace
}  // namespace quorvane
