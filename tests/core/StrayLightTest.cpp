// SPDX-License-Identifier: GPL-3.0-or-later
// Stray light of single-monochromator instruments: the correction of the direct-sun ozone, the
// per-slit coefficients of the count conversion, the calibration's keys in the settings file and
// the fit of the model over the pairs of an intercomparison.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "analyses/StrayLightFit.h"
#include "bfile/DH.h"
#include "bfile/Scans.h"
#include "constants/AllInstruments.h"
#include "evaluation/RecordEvaluation.h"
#include "evaluation/StrayLightCorrection.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

// The ozone a single reads at slant column mu * trueOzone when its double ratio falls short by
// a X^b: the correction must give the true ozone back.
double ReadOzone(const StrayLightModel& model, double trueOzone, double mu, double a1) {
    return trueOzone + model.A * std::pow(mu * trueOzone / 1000, model.B) / (10 * a1 * mu);
}

TEST(StrayLightCorrectionTest, GivesBackTheTrueOzoneOfASingleAtSmallAndLargeSlantColumns) {
    const StrayLightModel model{-40, 4, 12};
    struct Case {
        double ozone, mu, a1, tolerance;
    };
    // The slant column is taken again twice from the corrected ozone: close to the true ozone for
    // the few percent a single reads low, if not exactly at the largest slant columns.
    for (const Case c : {Case{290, 1.3, 0.339, 0.01}, Case{310, 3.1, 0.339, 0.02}, Case{335, 4.8, 0.342, 0.15},
                         Case{400, 3.9, 0.35, 0.3}}) {
        const double read = ReadOzone(model, c.ozone, c.mu, c.a1);
        const double corrected = StrayLightCorrectedOzone(model, read, c.mu, c.a1);
        EXPECT_NEAR(corrected, c.ozone, c.tolerance) << "mu " << c.mu << ", read " << read;
        EXPECT_GT(corrected, read);
    }
    // At 1600 DU of slant ozone the single reads some 4 % low; one pass alone would leave 2 DU.
    const double read = ReadOzone(model, 335, 4.8, 0.342);
    EXPECT_LT(read, 335 * 0.96);
    const double onePass = read - model.A / 0.342 * std::pow(4.8 * read / 1000, model.B) / (10 * 4.8);
    EXPECT_GT(std::fabs(onePass - 335), 2);

    EXPECT_EQ(StrayLightCorrectedOzone(StrayLightModel{}, 300, 3, 0.34), 300);
    EXPECT_EQ(StrayLightCorrectedOzone(model, -2, 3, 0.34), -2);
    EXPECT_EQ(StrayLightCorrectedOzone(model, 300, 0, 0.34), 300);
}

class StrayLightRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        constants_.O3Abs = 0.339;
        constants_.SO2Abs = 2.35;
        constants_.O3SO2Abs = 1.136;
        constants_.O3ETC = 3620;
        constants_.SO2ETC = 3960;
        constants_.Model = "mkii";
        constants_.StrayLightFit = StrayLightModel{-40, 4, 0};
        header_.InstrumentText = "033";
    }
    Scans Evaluated(const char* kind, double ms9, double mu) {
        Scans record;
        record.Kind = kind;
        record.MS9 = ms9;
        record.MS8 = 4400;
        record.Geometry.OzoneAirMass = mu;
        ComputeOzoneSO2(record, EvaluationConstants{constants_, nullptr, {}, opt_}, header_);
        return record;
    }

    InstrumentConstants constants_{};
    Options opt_;
    DH header_;
};

TEST_F(StrayLightRecordTest, OnlyTheDirectSunOzoneOfASingleIsCorrectedAndItsSO2StaysAsRead) {
    // 1600 DU of slant ozone at mu 5: MS9 = ETC + 10 A1 mu O3 less the stray light.
    const double mu = 5;
    const double ms9 = std::round(3620 + 10 * 0.339 * mu * 320 - 40 * std::pow(1.6, 4));
    const Scans ds = Evaluated("ds", ms9, mu);
    EXPECT_NEAR(ds.UncorrectedOzone, 320 - 40 * std::pow(1.6, 4) / (10 * 0.339 * mu), 0.1);
    EXPECT_NEAR(ds.Ozone, 320, 0.3);

    constants_.StrayLightFit = {};
    const Scans uncorrected = Evaluated("ds", ms9, mu);
    EXPECT_EQ(uncorrected.Ozone, ds.UncorrectedOzone);
    EXPECT_EQ(uncorrected.UncorrectedOzone, uncorrected.Ozone);
    EXPECT_EQ(uncorrected.SO2, ds.SO2) << "the SO2 keeps the ozone its double ratio was read with";

    constants_.StrayLightFit = StrayLightModel{-40, 4, 0};
    for (const char* model : {"mkiii", "MKIII"}) {
        constants_.Model = model;
        EXPECT_EQ(Evaluated("ds", ms9, mu).Ozone, ds.UncorrectedOzone) << model << " is left alone";
    }
    constants_.Model = "MKIV";
    EXPECT_EQ(Evaluated("ds", ms9, mu).Ozone, ds.Ozone);
    // Moon and zenith-sky readings of the same single are left alone.
    EXPECT_EQ(Evaluated("fm", ms9, mu).Ozone, ds.UncorrectedOzone);
    const Scans zs = Evaluated("zs", ms9, mu);
    EXPECT_EQ(zs.Ozone, zs.UncorrectedOzone);
}

TEST_F(StrayLightRecordTest, SlitCoefficientsTakeTheLastSlitsShareFromTheirOwnSlit) {
    // Edits 0..5 belong to the wavelength slits 0, 2, 3, 4, 5, 6 of the records; each its own value.
    SetStraySlitCoefficients(constants_, {0.001, 0.02, 0.003, 0.0004, 0.00005, 0.1});
    EXPECT_EQ(constants_.StrayLight[1], 0);
    EXPECT_EQ(constants_.StrayLight[2], 0.02);
    EXPECT_EQ(constants_.StrayLight[6], 0.1);
    EXPECT_EQ(StraySlitCoefficients(constants_), (std::array<double, 6>{0.001, 0.02, 0.003, 0.0004, 0.00005, 0.1}));

    Scans record;
    record.Kind = "ds";
    record.Cycles = 10;
    record.FirstSlit = 0;
    record.LastSlit = 6;
    record.Counts = {20100, 100, 5100, 10100, 40100, 80100, 100100, 0};
    ConvertCounts(record, constants_, header_, opt_);
    const double seconds = 10 * 0.1147 * 0.5;
    const double slit6 = 100000 / seconds;
    EXPECT_NEAR(record.UncorrectedLogCountRate[6], 10000 * std::log10(slit6 * 0.9), 1e-6);
    EXPECT_NEAR(record.UncorrectedLogCountRate[2], 10000 * std::log10(5000 / seconds - 0.02 * slit6), 1e-6);
    EXPECT_NEAR(record.UncorrectedLogCountRate[3], 10000 * std::log10(10000 / seconds - 0.003 * slit6), 1e-6);
    EXPECT_NEAR(record.UncorrectedLogCountRate[0], 10000 * std::log10(20000 / seconds - 0.001 * slit6), 1e-6);
    // Lamp records are not corrected.
    record.ApplyCorrections = false;
    ConvertCounts(record, constants_, header_, opt_);
    EXPECT_NEAR(record.UncorrectedLogCountRate[2], 10000 * std::log10(5000 / seconds), 1e-6);
}

class StrayLightDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temporary_.Path().empty()); }
    std::string Path() const { return temporary_.Path("Quorvane.ini"); }
    void Load(AllInstruments& db) {
        SettingsFile settings;
        ASSERT_TRUE(settings.Load(Path()));
        db.LoadDatabase(settings, ui_);
    }
    void Save(AllInstruments& db) {
        SettingsFile settings;
        ASSERT_TRUE(settings.Load(Path()));
        db.SaveDatabase(settings, ui_);
    }

    const testing_support::TemporaryDirectory temporary_{"quorvane-stray-db"};
    SilentUserInterface ui_;
};

TEST_F(StrayLightDatabaseTest, ParametersAreKeptAfterTheOtherKeysAndLeaveNoKeyWhenRemoved) {
    std::ofstream(Path()) << "[Instruments]\nNumberOfInstruments=1\nIndex001=033\n[033]\nNumberOfCalibrations=2\n"
                             "[Instrument#033Calibration001]\nStartingDate=43600\nIcfFile=/c/icf.033\n"
                             "[Instrument#033Calibration002]\nStartingDate=43640\nIcfFile=/c/icf2.033\n"
                             "StrayLightA=-123.25\nStrayLightB=3.875\nStrayLightC=7.5\n"
                             "StraySlit0=0\nStraySlit1=0.002\nStraySlit2=0\nStraySlit3=0\nStraySlit4=0\nStraySlit5=0.01\n";
    AllInstruments db;
    Load(db);
    const OneInstrument& instrument = db.FindInstrument(33);
    ASSERT_EQ(instrument.CalibrationCount(), 2);
    EXPECT_FALSE(instrument.CalibrationAt(0).StrayLightFit.Present()) << "no keys: no stray light";
    const InstrumentConstants& later = instrument.CalibrationAt(1);
    EXPECT_EQ(later.StrayLightFit, (StrayLightModel{-123.25, 3.875, 7.5}));
    EXPECT_EQ(later.StrayLight[2], 0.002);
    EXPECT_EQ(later.StrayLight[6], 0.01);

    // Written as a new calibration: the stray-light keys follow the others; a calibration without
    // stray light gets none.
    InstrumentConstants copy = later;
    copy.StartingDate = 43700;
    db.FindInstrument(33).AddCalibration(copy, true);
    db.FindInstrument(33).Saved = false;
    db.Unchanged = false;
    Save(db);
    SettingsFile written(Path());
    const std::vector<std::string> withoutStray{"StartingDateStr", "StartingDate", "CalR5",   "CalR6",  "NewO3ETC",
                                                "NewSO2ETC",       "IcfFile",      "DcfFile", "DwlFile", "ZsFile",
                                                "UvResFile",       "EtcFile",      "TimeCorrection", "AfFile"};
    std::vector<std::string> withStray = withoutStray;
    for (const char* key : {"StrayLightA", "StrayLightB", "StrayLightC", "StraySlit0", "StraySlit1", "StraySlit2",
                            "StraySlit3", "StraySlit4", "StraySlit5"})
        withStray.push_back(key);
    EXPECT_EQ(written.Keys("Instrument#033Calibration003"), withStray);
    auto strayKeys = [&written](const std::string& section) {
        int count = 0;
        for (const std::string& key : written.Keys(section)) count += key.rfind("Stray", 0) == 0;
        return count;
    };
    EXPECT_EQ(strayKeys("Instrument#033Calibration001"), 0);
    EXPECT_EQ(strayKeys("Instrument#033Calibration002"), 9);

    // Taken out of the calibration, the parameters leave the section.
    AllInstruments again;
    Load(again);
    InstrumentConstants& record = again.FindInstrument(33).CalibrationAt(1);
    EXPECT_EQ(record.StrayLightFit, later.StrayLightFit);
    record.StrayLightFit = {};
    SetStraySlitCoefficients(record, {});
    again.FindInstrument(33).Saved = false;
    again.Unchanged = false;
    Save(again);
    written = SettingsFile(Path());
    EXPECT_EQ(strayKeys("Instrument#033Calibration002"), 0);
    EXPECT_EQ(strayKeys("Instrument#033Calibration003"), 9);
}

// Pairs of a campaign at 300..340 DU with air masses 1.1..5.8, the residual C + A X^B with
// scatter, and a few wild pairs.
std::vector<StrayLightPair> CampaignPairs(const StrayLightModel& truth, int count, double highestMu) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> ozone(300, 340), mu(1.1, highestMu);
    std::normal_distribution<double> scatter(0, 6);
    std::vector<StrayLightPair> pairs;
    for (int k = 0; k < count; ++k) {
        StrayLightPair p;
        p.ReferenceOzone = ozone(random);
        p.Mu = mu(random);
        p.A1 = 0.339;
        p.SlantOzone = p.ReferenceOzone * p.Mu;
        p.Residual = truth.C + truth.A * std::pow(p.SlantOzone / 1000, truth.B) + scatter(random);
        if (k % 97 == 5) p.Residual += 400;  // a cloud passed one of the two
        p.Ozone = ReadOzone(truth, p.ReferenceOzone, p.Mu, p.A1) + (p.Residual - truth.C -
                  truth.A * std::pow(p.SlantOzone / 1000, truth.B)) / (10 * p.A1 * p.Mu);
        pairs.push_back(p);
    }
    return pairs;
}

TEST(StrayLightFitTest, RecoversTheModelDespiteScatterAndOutliersAndTheCorrectionBringsTheSingleBack) {
    const StrayLightModel truth{-45, 3.8, 3610};
    const std::vector<StrayLightPair> pairs = CampaignPairs(truth, 900, 5.8);
    const StrayLightFitResult fit = FitStrayLight(pairs);
    ASSERT_TRUE(fit.Fitted) << fit.NoFitReason;
    EXPECT_NEAR(fit.Model.A, truth.A, 0.1 * -truth.A);
    EXPECT_NEAR(fit.Model.B, truth.B, 0.4);
    EXPECT_NEAR(fit.Model.C, truth.C, 5);
    EXPECT_LE(fit.PairsUsed, fit.Pairs - 9) << "the wild pairs are rejected";
    EXPECT_GE(fit.PairsUsed, fit.Pairs - 20);
    EXPECT_GT(fit.Bins.size(), 10u);

    const std::vector<StrayLightAgreementPoint> agreement = StrayLightAgreement(pairs, fit.Model);
    ASSERT_EQ(agreement.size(), pairs.size());
    EXPECT_LT(MedianAgreement(agreement, 1300, 1e9, false), -1.5);
    EXPECT_NEAR(MedianAgreement(agreement, 1300, 1e9, true), 0, 0.5);
    EXPECT_NEAR(MedianAgreement(agreement, 0, 800, true), 0, 0.3);
}

TEST(StrayLightFitTest, NoModelWithoutEnoughPairsAtLargeSlantColumnsOrWhenTheSingleDoesNotReadLow) {
    // Air masses up to 3: some 30 pairs beyond 1000 DU in 300, too few for a fit.
    const StrayLightModel truth{-140, 3.6, 3610};
    std::vector<StrayLightPair> pairs = CampaignPairs(truth, 300, 3.2);
    StrayLightFitResult fit = FitStrayLight(pairs, StrayLightFitOptions{100, 3, 1000, 200});
    EXPECT_FALSE(fit.Fitted);
    EXPECT_FALSE(fit.Model.Present());
    EXPECT_EQ(fit.NoFitReason, "only " + std::to_string(fit.LargeSlantPairs) + " pairs above 1000 DU");
    EXPECT_GT(fit.LargeSlantPairs, 0);
    EXPECT_LT(fit.LargeSlantPairs, 200);

    // A residual that grows with the slant column is no stray light.
    pairs = CampaignPairs(StrayLightModel{60, 2, 3610}, 600, 5.8);
    fit = FitStrayLight(pairs);
    EXPECT_FALSE(fit.Fitted);
    EXPECT_EQ(fit.NoFitReason, "the ozone double ratio does not fall short as the slant column grows");
}

}  // namespace
}  // namespace quorvane
