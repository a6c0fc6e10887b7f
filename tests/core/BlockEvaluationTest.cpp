// SPDX-License-Identifier: GPL-3.0-or-later
// Block evaluation and what is built on it: leave-one-out statistics, fz blocks, quality control,
// the day's lamp means, the daily statistics and the sun-scan fits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/DailyStatistics.h"
#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "bfile/ScanMeasurement.h"
#include "bfile/SunScanCollections.h"
#include "evaluation/BlockEvaluator.h"
#include "evaluation/LampEvaluation.h"
#include "evaluation/QualityControl.h"
#include "evaluation/SeriesBuffer.h"
#include "evaluation/SunScanAnalysis.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

// Leaving out record 5 (350) leaves 300, 301, 302 and 303. Their mean is 301.5. Their deviations
// are ±1.5 and ±0.5, so the squares sum to 5. The expected std of sqrt(5 / 3) shows the spread
// divides by n − 1 over the four records that remain. LeftOut counts records from 1.
TEST(LeaveOneOutTest, TheRecordThatSpoilsTheSpreadIsLeftOut) {
    SeriesBuffer values(5);
    for (double v : {300.0, 301.0, 302.0, 303.0, 350.0}) values.Add(v);
    const LeaveOneOut best = LeaveOneOutStatistics(values);
    EXPECT_EQ(best.LeftOut, 5);
    EXPECT_DOUBLE_EQ(best.Mean, 301.5);
    EXPECT_NEAR(best.Std, std::sqrt(5.0 / 3.0), 1e-12);

    SeriesBuffer equal(3);  // ties: the first record wins
    for (double v : {300.0, 300.0, 300.0}) equal.Add(v);
    // All three leave-outs give the same mean and spread, so only the tie rule decides the record,
    // and it picks record 1.
    EXPECT_EQ(LeaveOneOutStatistics(equal).LeftOut, 1);
}

// A block of direct-sun-like records with counts that give distinct ozone values.
class BlockTest : public ::testing::Test {
protected:
    // Only the constants and header fields these evaluations read are set here. The rest of c_
    // stays value-initialised.
    void SetUp() override {
        c_.O3Abs = 0.34;
        c_.SO2Abs = 2.35;
        c_.O3SO2Abs = 1.15;
        c_.O3ETC = 1600;
        c_.SO2ETC = 100;
        header_.InstrumentText = "185";
        header_.Latitude = 28.3;
        header_.Longitude = 16.5;
        header_.Pressure = 770;
    }

    // The records are alike except the count at index 5, which grows by 2000 per record, so each
    // record's ozone differs and rises with the record number. Ozone 999 marks a record that
    // evaluation has not touched.
    void Fill(ScanMeasurement& block, const char* kind) {
        block.Computed.KindText = kind;
        for (int i = 1; i <= block.RecordCount; ++i) {
            Scans& r = block.Record(i);
            r.Kind = kind;
            r.Cycles = 20;
            r.FirstSlit = 0;
            r.LastSlit = 6;
            r.Counts = {100, 100, 200000, 300000, 400000, 500000 + 2000 * i, 600000, 0};
            r.Minutes = 600 + i;
            r.ObservationTime = 43600 + r.Minutes / 1440;
            r.Ozone = 999;
        }
    }

    // In() is built afresh at each call, so it reflects c_ and opt_ as they stand when a test
    // calls it.
    EvaluationConstants In() { return EvaluationConstants{c_, nullptr, {}, opt_}; }

    InstrumentConstants c_{};
    Options opt_;
    DH header_;
};

// A block the driver evaluates again is only brought as far at reading as the day header goes: the
// time correction, the effective ETCs and the SL corrections must be those a whole evaluation
// leaves, which are the last record's that has them.
TEST_F(BlockTest, DayValuesAloneLeaveTheHeaderAsTheWholeEvaluation) {
    // These non-zero values make the compared header fields depend on the evaluation, so matching
    // defaults cannot be what makes the test pass.
    c_.TimeCorrection = 0.25;
    c_.CalR5 = 400;
    c_.CalR6 = 300;
    opt_.ApplySL = true;
    struct Case {
        const char* name;
        std::vector<const char*> kinds;  // of the records in order
    };
    const Case cases[] = {
        {"ds", {"ds", "ds", "ds", "ds", "ds"}},
        {"a lamp record last", {"ds", "ds", "ds", "ds", "sl"}},
        {"lamp records only", {"sl", "sl", "sl", "sl", "sl"}},
        {"fz", {"fz", "fz", "fz", "fz", "fz"}},
    };
    for (const Case& c : cases) {
        EvaluationConstants in = In();
        // With distinct entries, the ND correction of the last record differs from every other
        // record's, so a header taken from any record but the right one would fail the comparison.
        in.NdEtc = {0, 11, 22, 33, 44, 55};
        DH whole;
        DH dayValuesOnly;
        // Both headers start alike, so any difference below comes only from the two evaluation
        // paths.
        for (DH* header : {&whole, &dayValuesOnly}) {
            header->InstrumentText = "185";
            header->DayR5 = 410;
            header->DayR6 = 320;
        }
        ScanMeasurement evaluated(5, &whole, false);
        ScanMeasurement notEvaluated(5, &dayValuesOnly, false);
        for (ScanMeasurement* block : {&evaluated, &notEvaluated}) {
            // Fill sets Computed.KindText from the first record's kind, and the loop below then
            // gives each record the kind the case lists.
            Fill(*block, c.kinds.front());
            for (int i = 1; i <= 5; ++i) {
                block->Record(i).Kind = c.kinds[static_cast<std::size_t>(i - 1)];
                block->Record(i).FilterPosition = 64 * (i - 1);  // each record its own ND correction
            }
        }
        // One block goes through the full record evaluation and the other only through the day
        // values, both writing into their own header.
        EvaluateBlockRecords(evaluated, in);
        WriteBlockDayValues(notEvaluated, in);
        EXPECT_EQ(dayValuesOnly.TimeCorrection, whole.TimeCorrection) << c.name;
        EXPECT_EQ(dayValuesOnly.EffectiveO3ETC, whole.EffectiveO3ETC) << c.name;
        EXPECT_EQ(dayValuesOnly.EffectiveSO2ETC, whole.EffectiveSO2ETC) << c.name;
        EXPECT_EQ(dayValuesOnly.SlCorrectionO3, whole.SlCorrectionO3) << c.name;
        EXPECT_EQ(dayValuesOnly.SlCorrectionSO2, whole.SlCorrectionSO2) << c.name;
        EXPECT_EQ(notEvaluated.Record(5).Ozone, 999) << c.name;  // the records are left alone
    }
}

// Record 1 keeps its 999 marker, and the block mean is the plain mean of records 2 to 5. Records 2
// and 5 differ because their index-5 counts differ.
TEST_F(BlockTest, AnFzBlockLeavesItsFirstRecordOutOfTheEvaluationAndTheStatistics) {
    ScanMeasurement block(5, &header_, false);
    Fill(block, "fz");
    EvaluateBlockRecords(block, In());
    EXPECT_EQ(block.Record(1).Ozone, 999);  // not evaluated
    double sum = 0;
    for (int i = 2; i <= 5; ++i) sum += block.Record(i).Ozone;
    EXPECT_NEAR(block.Computed.Ozone, sum / 4, 1e-9);
    EXPECT_NE(block.Record(2).Ozone, block.Record(5).Ozone);

    ScanMeasurement direct(5, &header_, false);
    Fill(direct, "ds");
    // For ds every record is evaluated, and the block ozone is the mean of all five.
    EvaluateBlockRecords(direct, In());
    sum = 0;
    for (int i = 1; i <= 5; ++i) sum += direct.Record(i).Ozone;
    EXPECT_NEAR(direct.Computed.Ozone, sum / 5, 1e-9);
    EXPECT_GT(direct.Computed.Mu, 1);
    EXPECT_EQ(direct.Computed.LeftOutRecord, 1);  // the ozone rises steadily: leaving an end out is best
}

// Seven sl records are evaluated with corrections off. The block ozone is 200000, the count at
// index 2 that Fill gives every record. SlCorrectionO3 stays 0 while opt_.ApplySL is still unset.
TEST_F(BlockTest, LampRecordsCarryTheSlit2CountAndTheSlCorrectionIsWrittenToTheDayHeader) {
    ScanMeasurement lamp(7, &header_, false);
    Fill(lamp, "sl");
    for (int i = 1; i <= 7; ++i) lamp.Record(i).ApplyCorrections = false;
    EvaluateBlockRecords(lamp, In());
    EXPECT_EQ(lamp.Computed.Ozone, 200000);
    EXPECT_EQ(header_.SlCorrectionO3, 0);

    // With ApplySL on, the day ratios are taken from the lamp block's means and compared with the
    // calibration ratios.
    opt_.ApplySL = true;
    c_.CalR6 = 400;
    c_.CalR5 = 500;
    header_.DayR6 = lamp.Computed.MS9;
    header_.DayR5 = lamp.Computed.MS8;
    ScanMeasurement direct(5, &header_, false);
    Fill(direct, "ds");
    EvaluateBlockRecords(direct, In());
    // The correction is the day ratio truncated to int minus the calibration ratio. For example, a
    // day R6 of 430 against CalR6 400 gives 30, and an effective O3 ETC of 1630.
    EXPECT_EQ(header_.SlCorrectionO3, static_cast<int>(lamp.Computed.MS9) - 400);
    EXPECT_EQ(header_.SlCorrectionSO2, static_cast<int>(lamp.Computed.MS8) - 500);
    EXPECT_NEAR(header_.EffectiveO3ETC, 1600 + header_.SlCorrectionO3, 1e-9);
}

// The block is fixed at ozone 300 and mu 3, so its slant ozone is 900. Each case changes only
// options or the std passed in.
TEST_F(BlockTest, QualityControlAppliesItsRulesInOrder) {
    ScanMeasurement block(5, &header_, false);
    Fill(block, "ds");
    header_.CarriedConstants.Model = "mkiv";
    block.Computed.Ozone = 300;
    block.Computed.Mu = 3;
    // 10000 at index 6 of record 1 is the lowest count the intensity rule passes. The case 9999
    // below fails.
    block.Record(1).Counts[6] = 10000;
    struct Case {
        const char* name;
        void (*set)(Options&);
        double std;
        bool passes;
    };
    // These cases show several things. The default std limit passes 2.5 and fails 2.51. A MaxStd
    // of 2.29 acts at one decimal, passing 2.3 and failing 2.31. The slant-ozone limit is 800 for
    // mkiv only with SeparateMK, and 1000 otherwise. The ozone and slant limits let through a
    // value equal to them.
    const Case cases[] = {
        {"defaults", [](Options&) {}, 2.5, true},
        {"std above MaxStd", [](Options&) {}, 2.51, false},
        {"std limit off", [](Options& o) { o.GraphLimitedStd = false; }, 9, true},
        {"MaxStd 2.29 limits as shown, 2.3", [](Options& o) { o.MaxStd = 2.29; }, 2.3, true},
        {"std above the shown MaxStd", [](Options& o) { o.MaxStd = 2.29; }, 2.31, false},
        {"mu above MaxMu", [](Options& o) { o.MaxMu = 2.9; }, 1, false},
        {"mu limit off", [](Options& o) { o.MaxMu = 2.9, o.GraphLimitedMu = false; }, 1, true},
        {"slant ozone 900 > 800 for mkiv", [](Options& o) { o.OldStyle = false, o.SeparateMK = true; }, 1,
         false},
        {"slant ozone 900 < 1000", [](Options& o) { o.OldStyle = false; }, 1, true},
        {"slant ozone equal to its limit passes",
         [](Options& o) { o.OldStyle = false, o.MaxSlantOzone = 900; }, 1, true},
        {"slant ozone above its limit", [](Options& o) { o.OldStyle = false, o.MaxSlantOzone = 899.9; }, 1,
         false},
        {"MaxO3 equal passes", [](Options& o) { o.LimitMaxO3 = true, o.MaxO3 = 300; }, 1, true},
        {"MaxO3 below", [](Options& o) { o.LimitMaxO3 = true, o.MaxO3 = 299.9; }, 1, false},
        {"MinO3 above", [](Options& o) { o.LimitMinO3 = true, o.MinO3 = 300.1; }, 1, false},
        {"intensity 10000 passes", [](Options& o) { o.LimitIntensity = true; }, 1, true},
    };
    // Each case starts from default Options, so no setting carries over from the case before.
    for (const Case& c : cases) {
        Options opt;
        c.set(opt);
        EXPECT_EQ(PassesQualityControl(block, opt, c.std), c.passes) << c.name;
    }
    Options opt;
    opt.LimitIntensity = true;
    block.Record(1).Counts[6] = 9999;
    EXPECT_FALSE(PassesQualityControl(block, opt, 1));

    // Two rules at once: the intensity rule decides only after the ozone limit has passed.
    opt.LimitMaxO3 = true;
    struct Both {
        double ozone;
        double slit6;
        bool passes;
    };
    // Only ozone 300 with count 10000 passes. Either value past its limit fails the block whatever
    // the other does.
    for (const Both& c : {Both{300, 10000, true}, Both{300.1, 10000, false}, Both{300, 9999, false},
                          Both{300.1, 9999, false}}) {
        opt.MaxO3 = 300;
        block.Computed.Ozone = c.ozone;
        block.Record(1).Counts[6] = c.slit6;
        EXPECT_EQ(PassesQualityControl(block, opt, 1), c.passes)
            << "ozone " << c.ozone << ", slit 6 " << c.slit6;
    }

    // An fz block is checked against a count ratio even under default Options.
    ScanMeasurement fz(5, &header_, false);
    Fill(fz, "fz");
    fz.Computed.Ozone = 300;
    fz.Computed.Mu = 2;
    fz.Record(1).Counts[6] = 961;  // 961 / 600000 > 0.0016
    EXPECT_FALSE(PassesQualityControl(fz, Options{}, 1));
    // 960 / 600000 is exactly 0.0016, and a ratio equal to the limit passes.
    fz.Record(1).Counts[6] = 960;
    EXPECT_TRUE(PassesQualityControl(fz, Options{}, 1));
}

class DayTest : public ::testing::Test {
protected:
    // Read is copied from Computed, so read and computed values agree unless a test changes one of
    // them afterwards. A time fraction of .5 puts the block at noon.
    ScanMeasurement& AddBlock(BFileContent::BlockList& list, double ozone, double std, double mu) {
        ScanMeasurement& block = *list.Add(5, nullptr, false);
        block.Computed.Ozone = ozone;
        block.Computed.OzoneStd = std;
        block.Computed.Mu = mu;
        block.Computed.Time = 43600.5;  // 12:00
        block.Read = block.Computed;
        return block;
    }
    ScanMeasurement& AddLamp(double r6, double r6Std, double r5, double r5Std, double temperature) {
        ScanMeasurement& block = *content_.SlBlocks.Add(7, nullptr, false);
        block.Computed.MS9 = r6;
        block.Computed.MS9Std = r6Std;
        block.Computed.MS8 = r5;
        block.Computed.MS8Std = r5Std;
        block.Computed.Temperature = temperature;
        return block;
    }

    BFileContent content_{"/data/b17119.186", 1};
    Options opt_;
    SilentUserInterface ui_;
    RunContext run_{opt_, ui_};
};

// Block 2 fails on R6 std 25.01 and block 3 on R5 std 50.01. Stds of 25 and 50 still pass. Blocks
// 1 and 4 give means (1940 + 1942) / 2 = 1941 and (550 + 552) / 2 = 551, with a sample std of
// sqrt(1 + 1) = sqrt(2). The temperatures 10 and 30 come only from rejected blocks.
TEST_F(DayTest, LampBlocksAtTheirStdLimitsAreTakenAndAboveThemLeftOut) {
    AddLamp(1940, 25, 550, 50, 20);
    AddLamp(1950, 25.01, 560, 1, 30);
    AddLamp(1960, 1, 570, 50.01, 10);
    AddLamp(1942, 3, 552, 4, 25);
    ComputeDayLampMeans(content_);
    const DayStatistics& day = content_.DayStatistics;
    EXPECT_EQ(content_.AcceptedSl, 2);
    EXPECT_DOUBLE_EQ(day.SlR6Mean, 1941);
    EXPECT_DOUBLE_EQ(day.SlR5Mean, 551);
    EXPECT_NEAR(day.SlR6Std, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(day.SlLowestTemperature, 20);
    EXPECT_EQ(day.SlHighestTemperature, 25);
}

// With nothing accepted, the means and stds stay 0. The aerosol extremes keep their starting
// values of 1000 and −1000, and the lamp block with R6 std 30 is rejected.
TEST_F(DayTest, ADayWithoutPassingBlocksHasZeroMeansAndUntouchedAerosolExtremes) {
    AddBlock(content_.DsBlocks, 300, 5, 2);  // std above 2.5
    AddLamp(1940, 30, 550, 1, 20);
    ComputeDailyStatistics(content_, run_);
    const DayStatistics& day = content_.DayStatistics;
    EXPECT_EQ(content_.AcceptedDs, 0);
    EXPECT_EQ(day.DsOzoneMean, 0);
    EXPECT_EQ(day.DsOzoneStd, 0);
    EXPECT_EQ(day.LowestAerosol, 1000);
    EXPECT_EQ(day.HighestAerosol, -1000);
    EXPECT_EQ(day.SlR6Mean, 0);
    EXPECT_EQ(content_.AcceptedSl, 0);
}

// Ozone uses the two passing blocks. Their mean 300.58 rounds to 300.6, and their std 1.08 /
// sqrt(2) ≈ 0.764 rounds to 0.8. The read means are (300.04 + 302) / 2 = 301.02, which gives 301.
// The DsMu of 4/3 is the mean of the mu values 2, 1 and 1 of all three ds blocks.
TEST_F(DayTest, DailyOzoneStatisticsRunOverThePassingBlocksAndAreRounded) {
    AddBlock(content_.DsBlocks, 300.04, 1, 2).Computed.AerosolOpticalDepth = 0.3;
    ScanMeasurement& second = AddBlock(content_.DsBlocks, 301.12, 1, 1);
    second.Computed.AerosolOpticalDepth = 0.2;
    second.Computed.FilterPosition = 64;
    second.Read.Ozone = 302;
    AddBlock(content_.DsBlocks, 400, 3, 1);  // fails the std limit
    AddBlock(content_.ZsBlocks, 280, 2, 2);
    ComputeDailyStatistics(content_, run_);
    const DayStatistics& day = content_.DayStatistics;
    EXPECT_EQ(content_.AcceptedDs, 2);
    EXPECT_DOUBLE_EQ(day.DsOzoneMean, 300.6);
    EXPECT_DOUBLE_EQ(day.DsOzoneStd, 0.8);
    EXPECT_DOUBLE_EQ(day.DsReadOzoneMean, 301);
    EXPECT_DOUBLE_EQ(day.DsMu, 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(day.DsMeanHour, 12);
    EXPECT_EQ(day.LowestAerosol, 0.2);  // only the block with filter position above 1
    EXPECT_EQ(day.HighestAerosol, 0.2);
    EXPECT_EQ(content_.AcceptedZs, 1);
    EXPECT_DOUBLE_EQ(day.ZsOzoneMean, 280);
}

// The day's lowest and highest aerosol optical depth: passing direct-sun blocks through a filter
// above 1 with a depth above 0 (a depth of 0 is what a day without the aerosol calculation has).
TEST_F(DayTest, AerosolExtremesTakePositiveDepthsThroughFiltersAboveOne) {
    struct Case {
        double aerosol;
        int filter;
        double std;
    };
    const Case blocks[] = {
        {0.0, 3, 1},    // no depth
        {-0.05, 2, 1},  // below zero
        {0.31, 2, 1},   // the highest taken
        {0.12, 1, 1},   // filter 1: lower, but not taken
        {0.27, 4, 1},   // the lowest taken
        {0.45, 1, 1},   // filter 1: higher, but not taken
        {0.02, 5, 3},   // fails the quality control
    };
    // Every block has ozone 300 and mu 2, so only std, filter and depth decide. A std of 3 fails
    // the 2.5 limit.
    for (const Case& c : blocks) {
        ScanMeasurement& block = AddBlock(content_.DsBlocks, 300, c.std, 2);
        block.Computed.AerosolOpticalDepth = c.aerosol;
        block.Computed.FilterPosition = c.filter;
    }
    ComputeDailyStatistics(content_, run_);
    EXPECT_EQ(content_.DayStatistics.LowestAerosol, 0.27);
    EXPECT_EQ(content_.DayStatistics.HighestAerosol, 0.31);
}

// Records k and 13 − k share position x = 2k − 1. Their noise of +0.1 and −0.1 cancels, so the
// fitted ozone peak is 300 at x = 6. Since Steps[j] = 280 + 2j, a record at x lies at step 279 +
// x, which is 285 for ozone and 283 for the SO2 minimum at x = 4. Mu is the air mass 1 + 6 of
// record 6.
TEST(SunScanAnalysisTest, TheParabolaPeakGivesTheBestStepAndOutliersAreDropped) {
    DH header;
    header.InstrumentText = "185";
    ScanMeasurement scan(12, &header, false);
    scan.FirstStep = 280;
    scan.StepIncrement = 2;
    for (int k = 1; k <= 6; ++k) {
        const double x = (k - 1) * 2 + 1;  // positions 1, 3, ..., 11; the peak at x = 6
        for (int record : {k, 13 - k}) {
            const double noise = record == k ? 0.1 : -0.1;  // out and back differ by 0.2 DU
            scan.Record(record).Ozone = 300 - 0.5 * (x - 6) * (x - 6) + noise;
            scan.Record(record).SO2 = 2 + 0.1 * (x - 4) * (x - 4);
            scan.Record(record).Geometry.OzoneAirMass = 1 + record;
        }
    }
    SunScanRecord result = AnalyseSunScanBlock(scan);
    EXPECT_EQ(result.KeptCount, 12);
    EXPECT_NEAR(result.BestO3Step, 6 - 1 + 280, 1e-6);
    EXPECT_NEAR(result.O3AtBestStep, 300, 1e-6);
    EXPECT_NEAR(result.BestSO2Step, 4 - 1 + 280, 1e-6);
    EXPECT_NEAR(result.SO2AtBestStep, 2, 1e-6);
    EXPECT_EQ(result.Mu, 7);  // record n / 2
    EXPECT_EQ(result.Steps[1], 282);

    // One record raised by 40 DU is dropped as an outlier, and the peak of the 11 records kept
    // stays near 285.
    scan.Record(3).Ozone += 40;
    result = AnalyseSunScanBlock(scan);
    EXPECT_EQ(result.KeptCount, 11);
    EXPECT_NEAR(result.BestO3Step, 285, 0.1);

    Options opt;
    SilentUserInterface ui;
    RunContext run(opt, ui);
    // The result is filed in the run's sun-scan collections under 185, the header's
    // InstrumentText.
    AppendSunScanResult(scan, run);
    ASSERT_NE(SunScansOf(run).Find(185), nullptr);
    EXPECT_EQ(SunScansOf(run).Find(185)->Scans.size(), 1u);
}

}  // namespace
}  // namespace quorvane
