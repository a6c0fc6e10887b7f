// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/ConstantsEstimation.h"
#include "analyses/MeasurementPairing.h"
#include "analyses/MeasurementTable.h"

namespace quorvane {
namespace {

// Any date serial works, because every time in these pairing tests is taken relative to kDay.
constexpr double kDay = 43600;  // any date

// The DateTime unit is the day, so minutes are divided by 1440: At(90) is kDay + 0.0625.
DateTime At(double minutes) { return kDay + minutes / 1440.0; }

TEST(PairMeasurementsTest, PairsWithinToleranceOnlyAndUsesEachMeasurementOnce) {
    // Five minutes in days. The first two cases show that a pair needs a difference strictly below
    // this: 600 against 605 stays unpaired, while 600 against 604 pairs.
    const double tolerance = 5 / 1440.0;
    struct Case {
        const char* name;
        std::vector<double> reference;
        std::vector<double> instrument;
        std::vector<MeasurementPair> pairs;
    };
    // Each expected pair is {reference index, instrument index}. In "the earlier list moves on",
    // 500 finds nothing within five minutes, 600 pairs with 598 as {1, 0}, 650 finds nothing, and
    // 700 pairs with 703 as {2, 2}. In "two near one", 601 is never joined to the already used
    // 602, so each measurement appears in at most one pair.
    const std::vector<Case> cases = {
        {"exactly the tolerance apart is no pair", {600}, {605}, {}},
        {"one minute less is a pair", {600}, {604}, {{0, 0}}},
        {"the instrument earlier", {604.99}, {600}, {{0, 0}}},
        {"two near one: the first wins, the second stays single", {600, 601}, {602}, {{0, 0}}},
        {"the earlier list moves on", {500, 600, 700}, {598, 650, 703}, {{1, 0}, {2, 2}}},
        {"an empty list", {}, {600}, {}},
    };
    for (const Case& c : cases) {
        std::vector<DateTime> reference, instrument;
        for (double m : c.reference) reference.push_back(At(m));
        for (double m : c.instrument) instrument.push_back(At(m));
        // The case name is streamed into the failure message, so a failing row identifies itself.
        EXPECT_EQ(PairMeasurements(reference, instrument, tolerance), c.pairs) << c.name;
    }
}

// Stepping by 7.37 minutes samples times across the whole day whose day fractions round
// differently. Each time is checked twice: a 3-minute offset against a 3-minute tolerance must
// give no pair, and against a 4-minute tolerance exactly one.
TEST(PairMeasurementsTest, ExactToleranceHoldsAtEveryTimeOfDay) {
    // The date-time values round differently through the day; a difference of exactly the
    // tolerance must never pair.
    for (double minutes = 0; minutes < 1440; minutes += 7.37) {
        const std::vector<DateTime> reference{At(minutes)};
        const std::vector<DateTime> instrument{At(minutes + 3)};
        EXPECT_TRUE(PairMeasurements(reference, instrument, 3 / 1440.0).empty()) << minutes;
        EXPECT_EQ(PairMeasurements(reference, instrument, 4 / 1440.0).size(), 1u) << minutes;
    }
}

// Two instruments seeing the same atmosphere: the instrument's double ratios follow its true
// constants, while it carries ETCs that are off by a known amount.
class ConstantsEstimationTest : public ::testing::Test {
protected:
    // These are the true ETCs that the simulated double ratios follow. SetUp gives the instrument
    // carried values of B1 - 25 and B2 + 40, so the estimate has to move both back.
    static constexpr double kTrueB1 = 1600;
    static constexpr double kTrueB2 = 220;
    static constexpr double kA1 = 0.3425;
    static constexpr double kA2 = 2.35;
    static constexpr double kA3 = 1.1512;

    void SetUp() override {
        reference.Constants.A2 = kA2;
        // The instrument keeps the true absorptions but carries wrong ETCs.
        // WithoutUsablePairsTheInstrumentKeepsItsConstants expects these carried values to come
        // back unchanged.
        instrument.Constants = {kA1, kA2, kA3, kTrueB1 - 25, kTrueB2 + 40, {}, {}, {}, {}};
        for (int k = 0; k < 20; ++k) {
            // Over k = 0..19, mu runs from 1.1 to 3.95 in steps of 0.15, and ozone wobbles within
            // 297..303 DU.
            const double mu = 1.1 + 0.15 * k;
            const double ozone = 300 + 3 * std::sin(k);
            const double so2 = 1.5;
            // The MS9 error alternates -1 for even k and +1 for odd k. The twenty errors sum to
            // zero, which is why the ZeroSO2 test can expect B1 to within 1e-6.
            AddPair(mu, ozone, so2, k % 2 ? 1 : -1);
        }
    }

    void AddPair(double mu, double ozone, double so2, double ms9Error) {
        DirectSunMeasurement ref;
        ref.Ozone = ozone;
        ref.SO2 = so2;
        ref.Mu = mu;
        ref.Constants = reference.Constants;
        reference.DirectSun.push_back(ref);
        DirectSunMeasurement inst;
        inst.Mu = mu;
        inst.Constants = instrument.Constants;
        // The ozone double ratio is linear in mu times ozone, with slope 10 A1 and intercept the
        // true ETC, plus the chosen error.
        inst.MS9 = kTrueB1 + 10 * kA1 * mu * ozone + ms9Error;
        // MS8 has no error term and always uses kA2, the reference's A2. This explains the tight
        // tolerances on A3 and B2, and lets the A2 test give the instrument a different A2.
        inst.MS8 = kTrueB2 + 10 * kA3 * mu * (ozone + kA2 * so2);
        instrument.DirectSun.push_back(inst);
        // Both measurements are appended together, so the pair joins entries with the same index
        // in the two tables.
        const int index = static_cast<int>(pairs.size());
        pairs.push_back({index, index});
    }

    MeasurementTable reference;
    MeasurementTable instrument;
    std::vector<MeasurementPair> pairs;
};

TEST_F(ConstantsEstimationTest, RecoversTheTrueEtcsWithAndWithoutFittedAbsorption) {
    for (bool frozen : {false, true}) {
        EstimationOptions options;
        options.DoNotChangeAbs = frozen;
        const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
        // B1 gets 0.5 of slack because MS9 carries the ±1 errors. B2 and A3 come from the
        // error-free MS8 and must match almost exactly.
        EXPECT_NEAR(e.B1, kTrueB1, 0.5) << frozen;
        EXPECT_NEAR(e.B2, kTrueB2, 1e-6) << frozen;
        EXPECT_NEAR(e.A1, kA1, 1e-3) << frozen;
        EXPECT_NEAR(e.A3, kA3, 1e-9) << frozen;
    }
}

// The SO2 fit's abscissa (ozone + A2 SO2) mu takes the reference's A2, with which the reference's
// SO2 was measured: an instrument with another A2 still gets its true A3 and SO2 ETC.
TEST_F(ConstantsEstimationTest, TheSO2FitTakesTheReferencesA2) {
    reference.DirectSun.clear();
    instrument.DirectSun.clear();
    pairs.clear();
    // The instrument's A2 of 1.2 now differs from the reference's 2.35, which is still used to
    // build MS8 in AddPair.
    instrument.Constants.A2 = 1.2;
    // SO2 now grows from 0.5 to 8.1 DU with k, so the SO2 fit's abscissa depends on which A2 is
    // used.
    for (int k = 0; k < 20; ++k) AddPair(1.1 + 0.15 * k, 300 + 3 * std::sin(k), 0.5 + 0.4 * k, k % 2 ? 1 : -1);
    EstimationOptions options;
    // A limit of 10 keeps every pair, since the largest mu is 3.95.
    options.MaxMu = 10;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    EXPECT_NEAR(e.A3, kA3, 1e-9);
    EXPECT_NEAR(e.B2, kTrueB2, 1e-6);
}

TEST_F(ConstantsEstimationTest, StatisticsCoverThePairsUpToMaxMu) {
    // A pair above the air-mass limit with a wild double ratio changes nothing.
    AddPair(3.6, 300, 1.5, 5000);  // above the limit
    EstimationOptions options;
    // With a 3.55 limit, k = 0..16 stay in (mu 1.1..3.5). k = 17 gives 3.65, which is excluded,
    // and so is the added wild pair at 3.6.
    options.MaxMu = 3.55;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    EXPECT_EQ(e.NumberOfPoints, 17);  // mu 1.1 .. 3.5
    EXPECT_NEAR(e.MinMu, 1.1, 1e-12);
    EXPECT_NEAR(e.MaxMu, 3.5, 1e-9);
    EXPECT_NEAR(e.B1, kTrueB1, 0.5);
    // The fixture's ozone is 300 ± 3 DU, so the mean of the counted pairs lies within 295..305.
    EXPECT_GT(e.AvgOzone, 295);
    EXPECT_LT(e.AvgOzone, 305);
}

TEST_F(ConstantsEstimationTest, AnOutlierIsRejectedAfterTheFirstPass) {
    // Twenty more pairs at 310 DU and mu 1.2..3.1 join the fixture's twenty. One extra pair at mu
    // 2.0 has an MS9 error of 400.
    for (int k = 0; k < 20; ++k) AddPair(1.2 + 0.1 * k, 310, 1.5, k % 2 ? 1 : -1);
    AddPair(2.0, 300, 1.5, 400);
    EstimationOptions options;
    options.MaxMu = 10;
    options.DoNotChangeAbs = true;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    // Of the 41 pairs, 40 are counted, so the outlier must be dropped in a later pass.
    EXPECT_EQ(e.NumberOfPoints, 40);
    EXPECT_GE(e.Passes, 2);
    EXPECT_NEAR(e.B1, kTrueB1, 0.1);
}

TEST_F(ConstantsEstimationTest, ZeroSO2IgnoresTheReferenceSO2) {
    EstimationOptions options;
    options.MaxMu = 10;
    options.DoNotChangeAbs = true;
    options.ZeroSO2 = true;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    // Every MS8 holds 10 A3 mu A2 SO2 that is no longer taken off: the SO2 ETC grows by its mean.
    double expected = 0;
    // With MaxMu 10 every measurement is used, so the expected SO2 ETC shift is the mean of 10 A3
    // mu A2 × 1.5 over all of them.
    for (const DirectSunMeasurement& m : instrument.DirectSun) expected += 10 * kA3 * m.Mu * kA2 * 1.5;
    expected /= static_cast<double>(instrument.DirectSun.size());
    EXPECT_NEAR(e.B2, kTrueB2 + expected, 1e-6);
    EXPECT_NEAR(e.B1, kTrueB1, 1e-6);  // +1 and -1 in equal numbers
}

TEST_F(ConstantsEstimationTest, WithoutUsablePairsTheInstrumentKeepsItsConstants) {
    EstimationOptions options;
    // A limit of 1.0 lies below the smallest mu of 1.1, so no pair qualifies. The carried ETCs
    // must then come back exactly, which is why EXPECT_EQ is used.
    options.MaxMu = 1.0;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    EXPECT_EQ(e.NumberOfPoints, 0);
    EXPECT_EQ(e.B1, kTrueB1 - 25);
    EXPECT_EQ(e.B2, kTrueB2 + 40);
    // Two pairs: too few for the line fits, which keep the carried values.
    options.MaxMu = 1.3;
    const EstimatedConstants two = EstimateConstants(pairs, reference, instrument, options);
    EXPECT_EQ(two.NumberOfPoints, 2);
    EXPECT_EQ(two.B1, kTrueB1 - 25);
    EXPECT_EQ(two.A1, kA1);
}

TEST_F(ConstantsEstimationTest, AbsoluteEtcsAddBackOzoneSO2AndAerosolOfReferenceBlocksThatHaveIt) {
    for (std::size_t i = 0; i < instrument.DirectSun.size(); ++i) {
        DirectSunMeasurement& inst = instrument.DirectSun[i];
        // Setting the Rayleigh air mass equal to mu lets the aerosol term below use the same air
        // mass as ozone and SO2.
        inst.RayleighAirMass = inst.Mu;
        reference.DirectSun[i].Aerosol = 0.1;
        for (int s = 2; s <= 6; ++s) {
            inst.Constants.Alpha[s] = 0.1 * s;
            inst.Constants.Beta[s] = 0.5;
            const double ozone = reference.DirectSun[i].Ozone;
            // Each slit's log count rate is its true absolute ETC, 20000 + 100 s, less 10 mu
            // (Alpha ozone + Beta × 1.5 SO2), less the 0.1 optical depth scaled by 10000/ln 10
            // times mu.
            inst.LogCountRate[s] = 20000 + 100 * s - 10 * inst.Mu * (0.1 * s * ozone + 0.5 * 1.5) -
                                   10000 / std::log(10.0) * inst.Mu * 0.1;
        }
    }
    EstimationOptions options;
    options.AbsoluteEtcs = true;
    const EstimatedConstants e = EstimateConstants(pairs, reference, instrument, options);
    // Adding back ozone, SO2 and aerosol must recover the ETCs exactly: 20200 for slit 2 up to
    // 20600 for slit 6.
    for (int s = 2; s <= 6; ++s) EXPECT_NEAR(e.AbsEtc[s], 20000 + 100 * s, 1e-6) << s;

    // Reference blocks without an aerosol optical depth (-999) give no absolute ETC; their pairs
    // still count for the ozone and SO2 ETCs.
    for (std::size_t i = 0; i < reference.DirectSun.size(); i += 2) reference.DirectSun[i].Aerosol = -999;
    // With every other reference block's aerosol set to -999, the remaining blocks still give the
    // exact absolute ETCs. The point count and B1 are unchanged.
    const EstimatedConstants half = EstimateConstants(pairs, reference, instrument, options);
    for (int s = 2; s <= 6; ++s) EXPECT_NEAR(half.AbsEtc[s], 20000 + 100 * s, 1e-6) << s;
    EXPECT_EQ(half.NumberOfPoints, e.NumberOfPoints);
    EXPECT_EQ(half.B1, e.B1);
    for (DirectSunMeasurement& ref : reference.DirectSun) ref.Aerosol = -999;
    const EstimatedConstants none = EstimateConstants(pairs, reference, instrument, options);
    // When no reference block has an aerosol optical depth, every absolute ETC stays 0, while the
    // ozone ETC is still estimated.
    for (int s = 2; s <= 6; ++s) EXPECT_EQ(none.AbsEtc[s], 0) << s;
    EXPECT_EQ(none.B1, e.B1);
}

}  // namespace
}  // namespace quorvane
