// SPDX-License-Identifier: GPL-3.0-or-later
// The agreement of an instrument with the reference over the pairs of a calibration transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "analyses/CalibrationTransfer.h"
#include "analyses/MeasurementTable.h"
#include "analyses/TransferAgreement.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "analyses/StrayLightFit.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

constexpr double kDay = 43635;  // 19 June 2019

// Builds a direct-sun row at the given minutes past kDay, as a fraction of a day (601 minutes
// gives kDay + 601/1440). Only Time, Ozone and Mu are set.
DirectSunMeasurement Block(double minutes, double ozone, double mu) {
    DirectSunMeasurement row;
    row.Time = kDay + minutes / 1440;
    row.Ozone = ozone;
    row.Mu = mu;
    return row;
}

// Three reference blocks, four instrument blocks; the pairs skip the instrument's second block and
// cross the indexes, so a point built from the wrong row fails.
class TransferAgreementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Instrument row 1 (ozone 999, after 888) is in no pair, so any point that shows either
        // number was built from the wrong row.
        reference.DirectSun = {Block(600, 300, 1.50), Block(700, 320, 1.30), Block(800, 250, 2.00)};
        instrument.DirectSun = {Block(601, 306, 1.52), Block(650, 999, 1.40), Block(702, 312, 1.31),
                                Block(799, 255, 2.10)};
        // The after values are indexed like instrument.DirectSun: after[i] belongs to instrument
        // row i.
        after = {301.5, 888, 321.6, 249.0};
    }

    MeasurementTable reference;
    MeasurementTable instrument;
    // Each pair is {reference row, instrument row}; pair {1, 2} joins the reference's 320 DU with
    // the instrument's 312 DU.
    std::vector<MeasurementPair> pairs{{0, 0}, {1, 2}, {2, 3}};
    std::vector<double> after;
};

// Time and Mu come from the instrument row and the reference ozone from the reference row. Slant
// ozone is the reference ozone times the instrument's mu (320 × 1.31 = 419.2). Each difference is
// 100 × (ozone − reference) / reference: (312 − 320) / 320 gives −2.5 % before, and (321.6 − 320)
// / 320 gives 0.5 % after.
TEST_F(TransferAgreementTest, EveryPairGivesItsInstrumentsBlockAgainstItsReferenceBlock) {
    const TransferAgreement agreement(pairs, reference, instrument, after);
    ASSERT_EQ(agreement.Points().size(), 3u);
    struct Expected {
        double minutes, mu, reference, slant, before, after, differenceBefore, differenceAfter;
    };
    const Expected expected[] = {
        {601, 1.52, 300, 456.0, 306, 301.5, 2.0, 0.5},
        {702, 1.31, 320, 419.2, 312, 321.6, -2.5, 0.5},
        {799, 2.10, 250, 525.0, 255, 249.0, 2.0, -0.4},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const AgreementPoint& p = agreement.Points()[i];
        const Expected& e = expected[i];
        EXPECT_NEAR(p.Time, kDay + e.minutes / 1440, 1e-9) << i;
        EXPECT_DOUBLE_EQ(p.Mu, e.mu) << i;
        EXPECT_DOUBLE_EQ(p.ReferenceOzone, e.reference) << i;
        EXPECT_NEAR(p.SlantOzone, e.slant, 1e-9) << i;
        EXPECT_DOUBLE_EQ(p.OzoneBefore, e.before) << i;
        EXPECT_DOUBLE_EQ(p.OzoneAfter, e.after) << i;
        EXPECT_NEAR(p.DifferenceBefore, e.differenceBefore, 1e-9) << i;
        EXPECT_NEAR(p.DifferenceAfter, e.differenceAfter, 1e-9) << i;
    }
}

// The spread is the sample standard deviation, dividing by n − 1 = 2; the deviations of the before
// values from their mean of 0.5 are 1.5, −3 and 1.5.
TEST_F(TransferAgreementTest, StatisticsAreMeanAndSampleStdOfTheRelativeDifferences) {
    const AgreementStatistics s = TransferAgreement(pairs, reference, instrument, after).Statistics();
    EXPECT_EQ(s.Pairs, 3);
    EXPECT_NEAR(s.MeanBefore, 0.5, 1e-9);                           // (2 - 2.5 + 2) / 3
    EXPECT_NEAR(s.StdBefore, std::sqrt((2.25 + 9 + 2.25) / 2), 1e-9);
    EXPECT_NEAR(s.MeanAfter, 0.2, 1e-9);                            // (0.5 + 0.5 - 0.4) / 3
    EXPECT_NEAR(s.StdAfter, std::sqrt((0.09 + 0.09 + 0.36) / 2), 1e-9);
}

TEST_F(TransferAgreementTest, PairsWithoutAUsableValueGiveNoPoint) {
    struct Case {
        const char* name;
        int referenceRow;        // whose ozone is changed
        double referenceOzone;
        std::size_t afterValues; // how many of the after values are given
        double firstAfter;
        int points;
    };
    // Each case drops exactly one pair. Reference row 1 at zero drops pair {1, 2}, and reference
    // row 2 below zero drops {2, 3}. Only three after values leave instrument row 3 without one
    // and drop {2, 3}, and a NaN first after value drops {0, 0}.
    const Case cases[] = {
        {"a reference ozone of zero", 1, 0, 4, 301.5, 2},
        {"a negative reference ozone", 2, -5, 4, 301.5, 2},
        {"no after value for the last rows", 0, 300, 3, 301.5, 2},
        {"an after value that is not a number", 0, 300, 4, std::numeric_limits<double>::quiet_NaN(), 2},
    };
    for (const Case& c : cases) {
        // The tables are copied so that a change made for one case does not reach the next.
        MeasurementTable ref = reference;
        ref.DirectSun[static_cast<std::size_t>(c.referenceRow)].Ozone = c.referenceOzone;
        std::vector<double> values(after.begin(), after.begin() + static_cast<long>(c.afterValues));
        // Only the last case changes after[0]; the others write back its fixture value of 301.5.
        values[0] = c.firstAfter;
        const TransferAgreement agreement(pairs, ref, instrument, values);
        EXPECT_EQ(agreement.Statistics().Pairs, c.points) << c.name;
        EXPECT_EQ(static_cast<int>(agreement.Points().size()), c.points) << c.name;
    }
}

TEST(TransferAgreementEdgeTest, OnePairHasNoSpreadAndNoPairsNothing) {
    MeasurementTable reference;
    MeasurementTable instrument;
    reference.DirectSun = {Block(600, 300, 1.5)};
    instrument.DirectSun = {Block(601, 303, 1.5)};
    const std::vector<double> after{300.3};
    const std::vector<MeasurementPair> one{{0, 0}};
    const AgreementStatistics s = TransferAgreement(one, reference, instrument, after).Statistics();
    EXPECT_EQ(s.Pairs, 1);
    EXPECT_NEAR(s.MeanBefore, 1.0, 1e-9);
    EXPECT_NEAR(s.MeanAfter, 0.1, 1e-9);
    // With one pair the sample spread would divide by zero; it is expected to be exactly 0.
    EXPECT_EQ(s.StdBefore, 0);
    EXPECT_EQ(s.StdAfter, 0);
    // No pairs at all give an agreement that reports itself as empty.
    EXPECT_TRUE(TransferAgreement({}, reference, instrument, after).Empty());
}

// A single's points with the new constants without and with the fitted stray-light correction: each
// from its own instrument row of the two evaluations (the pairs skip row 1 and the values differ from
// row to row and from the "after" ozone, so a wrong pick fails).
TEST_F(TransferAgreementTest, StrayLightComparisonTakesEachPairsRowOfBothEvaluations) {
    TransferAgreement agreement(pairs, reference, instrument, after);
    // Before any correction, UncorrectedOzone holds the after ozone (321.6 is after[2], the row of
    // pair 1) and the corrected difference equals DifferenceAfter.
    EXPECT_FALSE(agreement.StrayLightCorrected());
    EXPECT_DOUBLE_EQ(agreement.Points()[1].UncorrectedOzone, 321.6);
    EXPECT_DOUBLE_EQ(agreement.Points()[1].DifferenceStrayLightCorrected, agreement.Points()[1].DifferenceAfter);

    // Indexed by instrument row like after; row 1 (777, 778) is in no pair.
    const std::vector<double> uncorrected{300.1, 777, 318.2, 240.5};
    const std::vector<double> corrected{300.4, 778, 319.9, 251.0};
    // A default model counts as no model, so the point for instrument row 3 still shows its after
    // ozone, 249.0.
    agreement.CorrectStrayLight(StrayLightModel{}, uncorrected, corrected);  // no model: nothing changes
    EXPECT_FALSE(agreement.StrayLightCorrected());
    EXPECT_DOUBLE_EQ(agreement.Points()[2].UncorrectedOzone, 249.0);

    // Any non-default model turns the correction on and is kept as it is, as StrayLight() must
    // return it.
    const StrayLightModel model{-40, 2.2, 0};
    agreement.CorrectStrayLight(model, uncorrected, corrected);
    ASSERT_TRUE(agreement.StrayLightCorrected());
    EXPECT_EQ(agreement.StrayLight(), model);
    const std::size_t rows[] = {0, 2, 3};  // the instrument rows of the pairs
    for (std::size_t i = 0; i < 3; ++i) {
        const AgreementPoint& p = agreement.Points()[i];
        EXPECT_DOUBLE_EQ(p.UncorrectedOzone, uncorrected[rows[i]]) << i;
        EXPECT_DOUBLE_EQ(p.StrayLightCorrectedOzone, corrected[rows[i]]) << i;
        EXPECT_NEAR(p.DifferenceUncorrected, 100 * (uncorrected[rows[i]] - p.ReferenceOzone) / p.ReferenceOzone, 1e-12)
            << i;
        EXPECT_NEAR(p.DifferenceStrayLightCorrected, 100 * (corrected[rows[i]] - p.ReferenceOzone) / p.ReferenceOzone,
                    1e-12)
            << i;
        // The transfer's own figures stay as they were.
        EXPECT_DOUBLE_EQ(p.OzoneAfter, after[rows[i]]) << i;
    }
    // One point per agreement point, carrying the slant ozone and the uncorrected and corrected
    // differences as Before and After.
    const std::vector<StrayLightAgreementPoint> points = agreement.StrayLightPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2].SlantOzone, 525.0, 1e-9);
    EXPECT_DOUBLE_EQ(points[2].Before, agreement.Points()[2].DifferenceUncorrected);
    EXPECT_DOUBLE_EQ(points[2].After, agreement.Points()[2].DifferenceStrayLightCorrected);

    // A row missing from an evaluation, or without a value there, keeps the "after" ozone.
    TransferAgreement shortOnes(pairs, reference, instrument, after);
    // The NaN at row 2 reaches pair 1, and the shortened corrected list ends before row 3, the row
    // of pair 2.
    std::vector<double> withGap = uncorrected;
    withGap[2] = std::numeric_limits<double>::quiet_NaN();
    shortOnes.CorrectStrayLight(model, withGap, std::vector<double>(corrected.begin(), corrected.begin() + 3));
    // Pair 0 has both values and takes corrected[0]. For pair 1, the NaN in the uncorrected list
    // alone is enough to keep after[2] (321.6) rather than corrected[2]. For pair 2, the missing
    // corrected value keeps after[3] as the uncorrected ozone too, not uncorrected[3].
    EXPECT_DOUBLE_EQ(shortOnes.Points()[0].StrayLightCorrectedOzone, 300.4);
    EXPECT_DOUBLE_EQ(shortOnes.Points()[1].StrayLightCorrectedOzone, 321.6);
    EXPECT_DOUBLE_EQ(shortOnes.Points()[2].UncorrectedOzone, 249.0);
}

// The campaign days of El Arenosillo 2019 with #186 as the reference: the transfer brings every
// instrument's ozone to the reference's, and evaluating the files again gives what the block means
// with the new constants give.
class TransferAgreementCorpusTest : public ::testing::Test {
protected:
    // Writes nothing; the transfer runs as the Process command has it.
    class TransferOnly : public ProcessingSteps {
    public:
        // Discards the output so that the run only collects the transfers.
        void WriteResultFiles(BFileContent&, RunContext&) override {}
    };

    // Processes three days of files for each of three instruments, nine in all, with 186 as the
    // reference. It returns the transfers the steps gathered; the test expects one for each of the
    // two other instruments.
    std::vector<InstrumentTransfer> Transfer(bool autoCalibration) {
        const std::filesystem::path corpus =
            std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019";
        std::vector<std::string> paths;
        for (const char* instrument : {"186", "033", "117"}) {
            for (int day = 171; day <= 173; ++day) {
                paths.push_back((corpus / instrument / ("B" + std::to_string(day) + "19." + instrument)).string());
            }
        }
        Options options;
        options.Recalculate = true;
        options.TransferCalibration = true;
        options.ReferenceInstrN = "186";
        // The only setting that differs between the two runs the test makes.
        options.AutoCalibration = autoCalibration;
        options.DoNotChangeAbs = true;
        SilentUserInterface ui;
        RunContext run(options, ui);
        ProcessedFiles files;
        // The log goes into the fixture's directory, which is removed with everything in it when
        // the fixture is destroyed.
        const ErrorLog log(temporary_.Path("bfilelog.txt"));
        TransferOnly steps;
        ProcessingDriver driver(run, files, log, steps);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_EQ(driver.ProcessFiles(paths).Processed, 9);
        return steps.Transfers;
    }

    void SetUp() override {
        const std::filesystem::path corpus = std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";
        // A skip in SetUp also skips the test body, so Transfer never runs without the corpus.
        if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    }

    const testing_support::TemporaryDirectory temporary_{"quorvane-agreement"};
};

TEST_F(TransferAgreementCorpusTest, TheOzoneOfEachInstrumentMovesToTheReferences) {
    const std::vector<InstrumentTransfer> constantsOnly = Transfer(false);
    const std::vector<InstrumentTransfer> evaluatedAgain = Transfer(true);
    ASSERT_EQ(constantsOnly.size(), 2u);
    ASSERT_EQ(evaluatedAgain.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const AgreementStatistics& only = constantsOnly[i].Agreement.Statistics();
        const AgreementStatistics& again = evaluatedAgain[i].Agreement.Statistics();
        const int instrument = constantsOnly[i].Instrument;
        // Prints the figures of each instrument to the test output for reading, before the checks.
        std::printf("#%03d pairs %d: before %+.2f %% (%.2f), after %+.2f %% (%.2f), evaluated again %+.2f %% (%.2f)\n",
                    instrument, only.Pairs, only.MeanBefore, only.StdBefore, only.MeanAfter, only.StdAfter,
                    again.MeanAfter, again.StdAfter);
        EXPECT_GT(only.Pairs, 30) << instrument;
        // Both runs must pair the same blocks; the difference lies only in the ozone after the
        // transfer.
        EXPECT_EQ(again.Pairs, only.Pairs) << instrument;
        EXPECT_LT(std::abs(only.MeanAfter), 0.5) << instrument;
        EXPECT_LT(std::abs(again.MeanAfter), 0.5) << instrument;
        EXPECT_LT(std::abs(again.MeanAfter - only.MeanAfter), 0.1) << instrument;
        // The before figures come from the files as they are, so they must match exactly and not
        // just approximately.
        EXPECT_DOUBLE_EQ(again.MeanBefore, only.MeanBefore) << instrument;
        // A single with a fitted stray-light model: with the new constants, evaluated again or from
        // the block means alike, the correction lifts the large slant columns and leaves the rest.
        for (const InstrumentTransfer* single : {&constantsOnly[i], &evaluatedAgain[i]}) {
            // Correction is expected to be on exactly when the single's stray-light model was
            // fitted.
            EXPECT_EQ(single->Agreement.StrayLightCorrected(), single->StrayLight.Fitted) << instrument;
            if (!single->StrayLight.Fitted) continue;
            const std::vector<StrayLightAgreementPoint> points = single->Agreement.StrayLightPoints();
            ASSERT_EQ(points.size(), single->Agreement.Points().size()) << instrument;
            // Medians of the differences over the slant-column ranges from 1300 DU up and below
            // 800 DU, with the last argument false and then true; the test needs the true value
            // above 1300 DU to be higher and the two below 800 DU to stay within 0.3 %.
            const double above = MedianAgreement(points, 1300, HUGE_VAL, false);
            const double corrected = MedianAgreement(points, 1300, HUGE_VAL, true);
            const double smallMove =
                MedianAgreement(points, 0, 800, true) - MedianAgreement(points, 0, 800, false);
            std::printf("#%03d stray light, new constants: above 1300 DU %+.2f -> %+.2f %%, below 800 DU moved %+.2f %%\n",
                        instrument, above, corrected, smallMove);
            EXPECT_GT(corrected, above) << instrument;
            EXPECT_LT(std::abs(smallMove), 0.3) << instrument;
        }
        // Pairs are taken index by index, which relies on both runs listing their points in the
        // same order; each after ozone must agree within 1 DU.
        for (std::size_t p = 0; p < evaluatedAgain[i].Agreement.Points().size(); ++p) {
            EXPECT_NEAR(evaluatedAgain[i].Agreement.Points()[p].OzoneAfter,
                        constantsOnly[i].Agreement.Points()[p].OzoneAfter, 1.0)
                << instrument << " pair " << p;
        }
    }
}

}  // namespace
}  // namespace quorvane
