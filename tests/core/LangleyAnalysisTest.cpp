// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/FilterEtcAnalysis.h"
#include "analyses/LangleyAnalysis.h"
#include "analyses/LangleyPagePass.h"
#include "bfile/BFileContent.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

// Records that satisfy the filter equations exactly for known common coefficients and offsets.
struct FilterFixture {
    // These are the constants subtracted in the first two values of each record, and the values
    // that FilterEtcAnalysis is called with.
    static constexpr double kB1 = 1600;
    static constexpr double kB2 = 220;
    std::array<double, 6> common{0, -40, -30, -20, -10, -5};
    // offsets[filter][group]
    std::array<std::array<double, 6>, 6> offsets{};

    // For example, filter 1, group 4 gets 20000 + 4000 - 4500 + 28 = 19528.
    FilterFixture() {
        for (int f = 0; f < 6; ++f)
            for (int g = 3; g <= 5; ++g) offsets[f][g] = 20000 + 1000 * g - 4500 * f + 7 * f * g;
    }

    // Groups 3 to 5 are lines in air mass with the filter's offsets as intercepts. Values 1 and 2
    // mix those offsets with weights 4.2/-3.2 and 0.5/2.2/-1.7, so the analysis should recover the
    // same mixtures.
    FilterEtcRecord Record(int filter, double m) const {
        FilterEtcRecord r;
        r.Filter = filter;
        r.RayleighAirMass = m;
        const auto& o = offsets[static_cast<std::size_t>(filter)];
        for (int g = 3; g <= 5; ++g) r.Values[g] = common[g] * m + o[g];
        r.Values[1] = common[1] * m + 4.2 * o[4] - 3.2 * o[5] - kB2;
        r.Values[2] = common[2] * m + 0.5 * o[3] + 2.2 * o[4] - 1.7 * o[5] - kB1;
        return r;
    }

    std::vector<FilterEtcRecord> Day(std::initializer_list<int> filters) const {
        std::vector<FilterEtcRecord> records;
        // k is not reset between filters, so the air masses keep climbing. For filters {1, 3, 2},
        // filter 1 covers 1.05 to 2.22, and the last record is at 1.05 + 0.13 * 29 = 4.82.
        int k = 0;
        for (int f : filters)
            for (int n = 0; n < 10; ++n) records.push_back(Record(f, 1.05 + 0.13 * (k++)));
        return records;
    }
};

TEST(FilterEtcAnalysisTest, RecoversTheOffsetsOfTheFiltersInUse) {
    const FilterFixture fixture;
    FilterEtcValues result{};
    // The constants passed are slightly off, yet the expected values use the exact ones to 1e-4,
    // so the per-filter results must not depend on them that closely.
    ASSERT_TRUE(FilterEtcAnalysis(fixture.Day({1, 3, 2}), FilterFixture::kB1 + 0.7, FilterFixture::kB2 + 0.9, result));
    for (int f : {1, 2, 3}) {
        const auto& o = fixture.offsets[static_cast<std::size_t>(f)];
        const auto& v = result[static_cast<std::size_t>(f)];
        EXPECT_NEAR(v[0], 4.2 * o[4] - 3.2 * o[5] - FilterFixture::kB2, 1e-4) << f;
        EXPECT_NEAR(v[1], 0.5 * o[3] + 2.2 * o[4] - 1.7 * o[5] - FilterFixture::kB1, 1e-4) << f;
        // Result slots 0 and 1 hold the mixed values and slots 2 to 4 hold groups 3 to 5.
        for (int g = 3; g <= 5; ++g) EXPECT_NEAR(v[static_cast<std::size_t>(g - 1)], o[g], 1e-4) << f << g;
    }
    // The result starts zeroed, so filters absent from the day stay at 0.
    for (int f : {0, 4, 5}) EXPECT_EQ(result[static_cast<std::size_t>(f)][0], 0) << "filter not in use";
}

TEST(FilterEtcAnalysisTest, AnOutlyingRecordDoesNotMoveTheOffsets) {
    const FilterFixture fixture;
    std::vector<FilterEtcRecord> records = fixture.Day({0, 1});
    // A 500 jump against a 0.5 tolerance passes only if that record is dropped from filter 0's
    // fit.
    records[4].Values[4] += 500;
    FilterEtcValues result{};
    ASSERT_TRUE(FilterEtcAnalysis(records, FilterFixture::kB1, FilterFixture::kB2, result));
    EXPECT_NEAR(result[0][3], fixture.offsets[0][4], 0.5);
    EXPECT_NEAR(result[1][3], fixture.offsets[1][4], 0.5);
}

TEST(FilterEtcAnalysisTest, AFailedSolutionFillsMinusOne) {
    FilterEtcValues result{};
    // With no records the call fails, and every slot of every filter is set to -1, including
    // filters that were never seen.
    EXPECT_FALSE(FilterEtcAnalysis({}, 1600, 220, result));
    for (const auto& filter : result)
        for (double v : filter) EXPECT_EQ(v, -1);
}

class RecordingUserInterface : public SilentUserInterface {
public:
    void ShowLangleyPass(const LangleyPagePass& pass) override { passes.push_back(pass); }
    std::vector<LangleyPagePass> passes;
};

// A day of direct-sun blocks that follow MS9 = B1 + 10 A1 mu O3 exactly.
class LangleyAnalysisTest : public ::testing::Test {
protected:
    static constexpr double kB1 = 1600;
    static constexpr double kB2 = 220;
    static constexpr double kA1 = 0.34;

    // The path carries a directory, but the passes are expected to show only the base name.
    LangleyAnalysisTest() : content("/tmp/b17019.033", 1), run(opt, ui) {
        content.FileConstants.O3ETC = kB1;
        content.FileConstants.SO2ETC = kB2;
        content.FileConstants.O3Abs = kA1;
    }

    // With ozone 300 and mu 1.2, MS9 is 1600 + 10 * 0.34 * 1.2 * 300 = 2824. The records store 64
    // times the filter number that the summary holds.
    void AddBlock(double mu, double azimuth, double ms9Error = 0, int filter = 0) {
        ScanMeasurement* block = content.DsBlocks.Add(5, nullptr, false);
        BlockSummary& s = block->Computed;
        s.Mu = mu;
        s.RayleighAirMass = mu;
        s.Azimuth = azimuth;
        s.Ozone = 300;
        s.MS9 = kB1 + 10 * kA1 * mu * 300 + ms9Error;
        s.MS8 = kB2 + 10 * 1.15 * mu * 300;
        s.FilterPosition = filter;  // the summary line's filter number
        for (int r = 1; r <= 5; ++r) {
            block->Record(r).Counts[6] = 20000;
            block->Record(r).FilterPosition = 64 * filter;
        }
    }

    Options opt;
    RecordingUserInterface ui;
    BFileContent content;
    RunContext run;
};

TEST_F(LangleyAnalysisTest, WholeDayInterceptsWithoutTheEtcsOption) {
    // Azimuths below 180 fall in the morning and those above in the afternoon.
    for (int k = 0; k < 6; ++k) AddBlock(1.2 + 0.3 * k, k < 3 ? 100 : 260);
    opt.ETCs = false;
    // With the ETCs option off, only the whole-day regression runs, so no half day is started or
    // shown.
    LangleyAnalysis(content, run);
    const DayLangleyResults& r = content.DayStatistics.Langley;
    EXPECT_NEAR(r.OzoneEtc, kB1, 1e-6);
    EXPECT_NEAR(r.SO2Etc, kB2, 1e-6);
    EXPECT_EQ(r.Morning.PointsStarted, 0);
    EXPECT_TRUE(ui.passes.empty());
}

TEST_F(LangleyAnalysisTest, HalfDaysSplitAtNoonAndRejectOutliersInTheSecondPass) {
    // The morning gets eight blocks at plus or minus 2, the far block and the noon block, which
    // makes 10 started and 9 kept.
    for (int k = 0; k < 8; ++k) AddBlock(1.2 + 0.25 * k, 90, k % 2 ? 2 : -2);
    AddBlock(2.0, 90, 3000);  // far off: used in the first pass only
    AddBlock(1.5, 180);        // noon: in both halves
    for (int k = 0; k < 3; ++k) AddBlock(1.3 + 0.4 * k, 270, 0, 3);
    opt.ETCs = true;
    LangleyAnalysis(content, run);
    const DayLangleyResults& r = content.DayStatistics.Langley;
    EXPECT_EQ(r.Morning.PointsStarted, 10);
    EXPECT_EQ(r.Morning.PointsKept, 9);
    EXPECT_NEAR(r.Morning.Ozone.Etc, kB1, 5);
    EXPECT_EQ(r.Afternoon.PointsStarted, 4);
    EXPECT_EQ(r.Afternoon.PointsKept, 4);
    EXPECT_NEAR(r.Afternoon.Ozone.Etc, kB1, 1e-6);
    EXPECT_NEAR(r.Afternoon.SO2.Etc, kB2, 1e-6);
    // The afternoon's passes come first. Passes 0 and 1 list the noon block ahead of the three
    // filter-3 blocks, and pass 3 is the morning's second pass.
    ASSERT_EQ(ui.passes.size(), 4u);  // two passes of each half
    EXPECT_EQ(ui.passes[1].MeanOzone, "300");  // the afternoon's second pass
    EXPECT_EQ(ui.passes[0].Points.size(), 4u);
    EXPECT_EQ(ui.passes[0].Points[0].Filter, 0);  // the noon block
    EXPECT_EQ(ui.passes[0].Points[1].Filter, 3);
    EXPECT_EQ(ui.passes[3].FileName, "b17019.033");
    EXPECT_NEAR(ui.passes[1].Etc, kB1, 1e-6);
}

// A block without an air mass is a point of the whole-day regression against mu (at mu 0) but has
// none in the half-day regressions against 1/mu.
TEST_F(LangleyAnalysisTest, ABlockWithoutAirMassCountsForTheWholeDayOnly) {
    // At mu 0 there is no 1/mu, so the morning starts with four blocks but can keep only three.
    AddBlock(0, 100, 40);  // 40 above the day's line
    AddBlock(1, 100, 1);
    AddBlock(2, 100, -1);
    AddBlock(3, 100, 1);
    opt.ETCs = true;
    LangleyAnalysis(content, run);
    const DayLangleyResults& r = content.DayStatistics.Langley;
    // The offsets 40, 1, -1, 1 at mu 0, 1, 2, 3 fit the line 28.1 - 11.9 mu.
    EXPECT_NEAR(r.OzoneEtc, kB1 + 28.1, 1e-6);
    EXPECT_EQ(r.Morning.PointsStarted, 4);
    EXPECT_EQ(r.Morning.PointsKept, 3);
    EXPECT_NEAR(r.Morning.Ozone.Etc, kB1, 2);
}

// The first pass fits three blocks exactly (rms 0), so the second pass takes none: the fits keep
// their values but r squared, which the line fit sets to 0.
TEST_F(LangleyAnalysisTest, APassWithTooFewBlocksKeepsTheFitButNotItsRSquared) {
    int k = 0;
    for (double mu : {0.5, 1.0, 2.0}) {  // 1/mu, MS9 and MS9/mu all exact
        AddBlock(mu, 100);
        // Blocks are indexed from 1, so ++k reaches the block just added.
        content.DsBlocks[++k].Computed.MS9 = 1600 + 1000 * mu;  // MS9/mu = 1000 + 1600/mu exactly
    }
    AddBlock(1.5, 250);
    AddBlock(2.5, 250);
    opt.ETCs = true;
    LangleyAnalysis(content, run);
    const DayLangleyResults::HalfDay& morning = content.DayStatistics.Langley.Morning;
    EXPECT_EQ(morning.PointsStarted, 3);
    EXPECT_EQ(morning.PointsKept, 0);
    EXPECT_EQ(morning.Ozone.Etc, 1600);
    EXPECT_EQ(morning.Ozone.RSquared, 0);
    EXPECT_NE(morning.SO2.Etc, 0);
    EXPECT_EQ(morning.SO2.RSquared, 0);
    ASSERT_EQ(ui.passes.size(), 4u);
    EXPECT_EQ(ui.passes[2].Points.size(), 3u);  // the morning's first pass
    EXPECT_TRUE(ui.passes[3].Points.empty());
}

// Two blocks per half are too few: the half-day fit, and here even the whole-day intercept, stay
// at their initial 0, though PointsKept still reads 2.
TEST_F(LangleyAnalysisTest, TooFewBlocksInAHalfKeepItsEarlierValues) {
    AddBlock(1.5, 100);
    AddBlock(2.5, 100);
    opt.ETCs = true;
    LangleyAnalysis(content, run);
    const DayLangleyResults& r = content.DayStatistics.Langley;
    EXPECT_EQ(r.Morning.PointsKept, 2);
    EXPECT_EQ(r.Morning.Ozone.Etc, 0);
    EXPECT_EQ(r.OzoneEtc, 0);
}

}  // namespace
}  // namespace quorvane
