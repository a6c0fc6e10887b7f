// SPDX-License-Identifier: GPL-3.0-or-later
// The "Langley" and "SL TC" page models: which regression or instrument is shown, the points with
// their colours, the fitted lines and the title texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bfile/BFileContent.h"
#include "files/FileTable.h"
#include "analyses/MeasurementTable.h"
#include "charts/ChartSeries.h"
#include "common/TextFormat.h"
#include "pages/AgreementChartModel.h"
#include "pages/LangleyPageModel.h"
#include "pages/SlTcPageModel.h"

namespace quorvane {
namespace {

// Builds one Langley pass with the given number of blocks. Block b gets 1 / (1.5 + 0.5 b) as its
// first value, a residual of -1.5 on even blocks and +1.5 on odd ones, and filter b % 3, so block
// 1 holds 0.5, +1.5 and filter 1. The two halves get different mean ozone texts and ETCs, so a
// test can tell which half the page shows.
LangleyPagePass Pass(const std::string& file, bool afternoon, int pass, int blocks) {
    LangleyPagePass p;
    p.FileName = file;
    p.Afternoon = afternoon;
    p.Pass = pass;
    for (int b = 0; b < blocks; ++b) p.Points.push_back({1 / (1.5 + 0.5 * b), b % 2 ? 1.5 : -1.5, b % 3});
    p.MeanOzone = afternoon ? "301.2" : "299.8";
    p.Etc = afternoon ? 1592.4 : 1587.6;
    return p;
}

// Each file keeps only the last pass given for each half: the afternoon's pass 2 with 5 blocks
// replaces pass 1 with 6, and the morning's pass 2 replaces pass 1. An empty page has no file,
// which File reports as -1.
TEST(LangleyPageTest, LastPassOfEachHalfPerFile) {
    LangleyPageModel page;
    EXPECT_FALSE(page.HasContent());
    EXPECT_EQ(page.File(), -1);
    page.ShowLangleyPass(Pass("b17019.186", true, 1, 6));
    page.ShowLangleyPass(Pass("b17019.186", true, 2, 5));
    page.ShowLangleyPass(Pass("b17019.186", false, 1, 4));
    page.ShowLangleyPass(Pass("b17019.186", false, 2, 4));
    ASSERT_TRUE(page.HasContent());
    EXPECT_EQ(page.FileNames(), std::vector<std::string>{"b17019.186"});

    // "am" at first: the morning's second pass.
    EXPECT_EQ(page.Title(), "b17019.186 morning: 4 blocks, pass 2, ozone ETC 1588");
    // The title just checked rounds the ETC to a whole number: the morning's 1587.6 reads 1588,
    // and the afternoon's 1592.4 reads 1592 below.
    EXPECT_EQ(page.MeanO3(), "299.8");
    ASSERT_EQ(page.Points().size(), 4u);
    // The pass stores 0.5 for block 1 and the page shows its reciprocal, 2.0, as the air mass; the
    // residual is taken over as it stands.
    EXPECT_DOUBLE_EQ(page.Points()[1].X, 2.0);  // air mass
    EXPECT_DOUBLE_EQ(page.Points()[1].Y, 1.5);  // ozone residual
    // Colours follow the filter number b % 3: block 0 has filter 0 and is white, block 1 has
    // filter 1 and is yellow.
    EXPECT_EQ(page.Points()[0].Colour, kWhite);  // filter 0
    EXPECT_EQ(page.Points()[1].Colour, kYellow);
    // The fitted line has just two points, at the smallest and the largest air mass of the four
    // blocks, 1.5 + 0.5 b for b = 0 and 3, that is 1.5 and 3.0.
    ASSERT_EQ(page.FitLine().size(), 2u);
    EXPECT_DOUBLE_EQ(page.FitLine()[0].X, 1.5);
    EXPECT_DOUBLE_EQ(page.FitLine()[1].X, 3.0);
    EXPECT_EQ(page.FitLine()[1].Y, 0);

    // Passing true switches the page to the afternoon half of the same file, whose title, mean
    // ozone and points then come from that half's last pass.
    page.RadioButton1Click(true);
    EXPECT_EQ(page.Title(), "b17019.186 afternoon: 5 blocks, pass 2, ozone ETC 1592");
    EXPECT_EQ(page.MeanO3(), "301.2");
    EXPECT_EQ(page.Points().size(), 5u);
}

// A half with too few blocks still lists its file, but shows a title with the block count and no
// points, line or mean ozone; a half never given a pass reads as having no direct-sun blocks.
TEST(LangleyPageTest, FilesHalvesWithoutBlocksAndClearing) {
    LangleyPageModel page;
    page.ShowLangleyPass(Pass("b17019.186", false, 2, 6));
    page.ShowLangleyPass(Pass("b17119.186", true, 2, 7));
    page.ShowLangleyPass(Pass("b17119.186", false, 2, 2));
    EXPECT_EQ(page.File(), 1);  // the newest file
    EXPECT_EQ(page.Title(), "b17119.186 morning: too few blocks for a regression (2)");
    EXPECT_TRUE(page.Points().empty());
    EXPECT_TRUE(page.FitLine().empty());
    EXPECT_EQ(page.MeanO3(), "");

    // Choosing the older file keeps the morning half selected, so its 6 points show.
    page.ChooseFile(0);
    EXPECT_EQ(page.Points().size(), 6u);
    page.RadioButton1Click(true);
    EXPECT_EQ(page.Title(), "b17019.186 afternoon: no direct-sun blocks");
    page.ChooseFile(5);  // no such file: nothing changes
    EXPECT_EQ(page.File(), 0);

    page.Clear();
    EXPECT_FALSE(page.HasContent());
    EXPECT_TRUE(page.Title().empty());
    // After Clear, a pass without blocks adds no content.
    page.ShowLangleyPass(Pass("b17219.186", false, 1, 0));
    EXPECT_FALSE(page.HasContent());
}

// Files of standard-lamp tests whose R5 and R6 follow the temperature, and lamp records whose log
// count rates fall by TC = 0.1 x (slit - 1) per degree.
class SlTcPageTest : public ::testing::Test {
protected:
    // Holds the files entered through AddFile; Refresh gathers the instruments and their tests
    // from it.
    FileTable table;
    // Keeps each content on the heap, so its address stays fixed while the vector grows.
    std::vector<std::unique_ptr<BFileContent>> files;
    SlTcPageModel page;

    // Creates a content under /data/ with the given name, numbered from 1 in the order files are
    // added, and enters it in the table.
    BFileContent& AddFile(const std::string& name) {
        files.push_back(std::make_unique<BFileContent>("/data/" + name, static_cast<int>(files.size()) + 1));
        BFileContent& content = *files.back();
        table.Enter(content);
        return content;
    }
    // Adds one standard-lamp test as a block of 7 records; MS8 holds the R5 and MS9 the R6 given.
    // Each record's count rates for slits 2 to 6 make 10000 x log10 of the rate equal 50000 - 0.1
    // (slit - 1) T. At T = 20, slit 2 gives 49998 and slit 6 gives 49990, a fall of 0.1 and 0.5
    // per degree, which the title reports as the new TC for slits 1 to 5.
    static void AddTest(BFileContent& content, double temperature, double r5, double r6) {
        ScanMeasurement* block = content.SlBlocks.Add(7, nullptr, false);
        block->Computed.Temperature = temperature;
        block->Computed.MS8 = r5;
        block->Computed.MS9 = r6;
        for (int r = 1; r <= 7; ++r) {
            Scans& record = block->Record(r);
            record.Temperature = temperature;
            for (int slit = 2; slit <= 6; ++slit)
                record.CountRate[static_cast<std::size_t>(slit)] =
                    std::pow(10, (50000 - 0.1 * (slit - 1) * temperature) / 10000);
        }
    }
    // Tests from 18C to 28C with R5 = 500 + 2 T and R6 = 300 - T, half a unit either side.
    void AddDays(const std::string& instrument, int tests) {
        // Writes two files, days 170 and 171, for the same instrument, so each instrument gets 2 x
        // tests tests. With 11 tests per file the temperatures run from 18C to 28C, and on odd t
        // R5 is raised and R6 lowered by half a unit.
        for (int day : {170, 171}) {
            BFileContent& content = AddFile("B" + std::to_string(day) + "19." + instrument);
            for (int t = 0; t < tests; ++t) {
                const double temperature = 18 + t;
                const double wobble = t % 2 ? 0.5 : -0.5;
                AddTest(content, temperature, 500 + 2 * temperature + wobble, 300 - temperature - wobble);
            }
        }
    }
};

// Refresh returns false and shows nothing while the table is empty. Once 186 and 033 are entered,
// their texts are sorted and the first, 033, is chosen as instrument 33.
TEST_F(SlTcPageTest, InstrumentsAndTheirLines) {
    EXPECT_FALSE(page.Refresh(table));
    EXPECT_FALSE(page.HasContent());

    AddDays("186", 11);
    AddDays("033", 4);
    ASSERT_TRUE(page.Refresh(table));
    EXPECT_EQ(page.InstrumentTexts(), (std::vector<std::string>{"033", "186"}));
    EXPECT_EQ(page.Instrument(), 33);

    page.SlTcSelectionChange(186);
    // Two files of 11 tests give 22 points for each ratio.
    ASSERT_EQ(page.R5().size(), 22u);
    EXPECT_DOUBLE_EQ(page.R5()[0].X, 18);
    EXPECT_EQ(page.R5()[0].Colour, kSlTcR5Colour);
    EXPECT_EQ(page.R6()[3].Colour, kSlTcR6Colour);
    ASSERT_EQ(page.R5Fit().size(), 2u);
    EXPECT_DOUBLE_EQ(page.R5Fit()[0].X, 18);
    EXPECT_DOUBLE_EQ(page.R5Fit()[1].X, 28);
    // At 28C the R5 fit gives 500 + 2 x 28 = 556; at 18C the R6 fit gives 300 - 18 = 282, both
    // within the 0.1 allowed despite the wobble.
    EXPECT_NEAR(page.R5Fit()[1].Y, 556, 0.1);
    EXPECT_NEAR(page.R6Fit()[0].Y, 282, 0.1);
    ASSERT_EQ(page.Title().size(), 4u);
    EXPECT_EQ(page.Title()[0], "Instrument #186: 22 standard-lamp tests, 18C to 28C");
    EXPECT_EQ(page.Title()[1].substr(0, 14), "R5 +2.000/C (0");
    EXPECT_NE(page.Title()[1].find("R6 -1.000/C"), std::string::npos);
    // 22 tests x 7 records make the 154 records, and every one of them took part in the TC fit.
    EXPECT_EQ(page.Title()[2], "New TC, slits 1-5: 0.1000 0.2000 0.3000 0.4000 0.5000 (154 of 154 records)");
    EXPECT_EQ(page.Title()[3].substr(0, 28), "Effect of the new TC on R6: ");

    // The instrument stays chosen when the files are gathered again.
    ASSERT_TRUE(page.Refresh(table));
    EXPECT_EQ(page.Instrument(), 186);
    page.SlTcSelectionChange(7);  // not in the list: nothing shown
    // An instrument outside the list sets the choice to 0 and empties the title.
    EXPECT_EQ(page.Instrument(), 0);
    EXPECT_TRUE(page.Title().empty());
}

// SlBlocks counts from 1, so this raises the R6 of the fourth 186 test of the first file, at 21C,
// by 40 to 318.5. Instrument 017, with one test per file, sorts first and has only 2 points, too
// few for any line.
TEST_F(SlTcPageTest, OutlyingTestsAndTooFewTests) {
    AddDays("186", 11);
    files[0]->SlBlocks[4].Computed.MS9 += 40;
    AddDays("017", 1);
    page.Refresh(table);
    EXPECT_EQ(page.Instrument(), 17);
    EXPECT_EQ(page.R5().size(), 2u);
    EXPECT_TRUE(page.R5Fit().empty());
    EXPECT_EQ(page.Title()[1], "R5: too few tests for a line    R6: too few tests for a line");

    page.SlTcSelectionChange(186);
    // The raised R6 is the fourth point and is drawn as left out, while R5 of the same test keeps
    // its colour; without that point the R6 fit still ends near 300 - 28 = 272.
    EXPECT_EQ(page.R6()[3].Colour, kSlTcLeftOutColour);
    EXPECT_EQ(page.R5()[3].Colour, kSlTcR5Colour);
    EXPECT_NEAR(page.R6Fit()[1].Y, 272, 0.3);

    page.Clear();
    EXPECT_FALSE(page.HasContent());
    EXPECT_TRUE(page.R5().empty());
}

// The Calibration page's chart: each pair's ratio before and after, once against time and once
// against slant ozone; the pairs of the fixture differ in every value so a swapped one fails.
TEST(AgreementChartTest, RatiosAgainstTimeAndSlantOzoneWithTheStatisticsInTheTitle) {
    MeasurementTable reference;
    MeasurementTable instrument;
    // Builds a direct-sun row with only its time, ozone and air mass set.
    auto block = [](double time, double ozone, double mu) {
        DirectSunMeasurement row;
        row.Time = time;
        row.Ozone = ozone;
        row.Mu = mu;
        return row;
    };
    reference.DirectSun = {block(43635.40, 300, 1.5), block(43635.60, 250, 2.0)};
    instrument.DirectSun = {block(43635.41, 306, 1.6), block(43635.61, 245, 2.2)};
    const std::vector<double> after{303, 250};
    const std::vector<MeasurementPair> pairs{{0, 0}, {1, 1}};
    AgreementChartModel chart;
    chart.Show(TransferAgreement(pairs, reference, instrument, after), "033", "186");

    ASSERT_EQ(chart.BeforeByTime().size(), 2u);
    // The time axis takes the instrument's time, and the before ratio is instrument ozone over
    // reference ozone, 306 / 300 = 1.02.
    EXPECT_DOUBLE_EQ(chart.BeforeByTime()[0].X, 43635.41);
    EXPECT_DOUBLE_EQ(chart.BeforeByTime()[0].Y, 306.0 / 300);
    // The after ratio divides each pair's new ozone value by the reference: 250 / 250 = 1.
    EXPECT_DOUBLE_EQ(chart.AfterByTime()[1].Y, 1.0);
    EXPECT_EQ(chart.AfterByTime()[1].Index, 1);
    EXPECT_EQ(chart.BeforeByTime()[0].Colour, kAgreementBeforeColour);
    EXPECT_EQ(chart.AfterByTime()[0].Colour, kAgreementAfterColour);
    // Slant ozone is the instrument's air mass times the reference ozone, 1.6 x 300 = 480 and 2.2
    // x 250 = 550, which are also the ends of the unit line.
    EXPECT_DOUBLE_EQ(chart.BeforeBySlantOzone()[0].X, 1.6 * 300);
    EXPECT_DOUBLE_EQ(chart.AfterBySlantOzone()[1].X, 2.2 * 250);
    EXPECT_DOUBLE_EQ(chart.AfterBySlantOzone()[0].Y, 303.0 / 300);
    ASSERT_EQ(chart.UnitBySlantOzone().size(), 2u);
    EXPECT_DOUBLE_EQ(chart.UnitBySlantOzone()[0].X, 480);
    EXPECT_DOUBLE_EQ(chart.UnitBySlantOzone()[1].X, 550);
    EXPECT_DOUBLE_EQ(chart.UnitBySlantOzone()[1].Y, 1);
    // The std is taken over the pairs with n - 1: before, +2 % and -2 % give sqrt(8 / 1) = 2.83 %;
    // after, +1 % and 0 % give sqrt(0.5 / 1) = 0.71 %.
    ASSERT_EQ(chart.Title().size(), 2u);
    EXPECT_EQ(chart.Title()[0], "Brewer #033 against the reference #186, 2 pairs");
    // before: +2 % and -2 %; after: +1 % and 0 %
    EXPECT_EQ(chart.Title()[1],
              "Difference to the reference: before +0.00 % (std 2.83 %), after +0.50 % (std 0.71 %)");

    EXPECT_FALSE(chart.HasStrayLight());
    const std::vector<ChartFigure> figures = chart.Figures();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].Name, "AgreementByTime");
    EXPECT_TRUE(figures[0].DateTimeX);
    EXPECT_EQ(figures[1].Name, "AgreementBySlantOzone");
    // In the slant-ozone figure the after series comes third and holds the same ratios as
    // AfterBySlantOzone.
    EXPECT_EQ(figures[1].Series[2].Legend, AgreementChartModel::kAfter);
    EXPECT_DOUBLE_EQ(figures[1].Series[2].Points[0].Y, 303.0 / 300);

    // With no pairs every series and figure is empty, and the title keeps only its first line.
    chart.Show(TransferAgreement({}, reference, instrument, after), "033", "186");
    EXPECT_FALSE(chart.HasPoints());
    EXPECT_TRUE(chart.UnitByTime().empty());
    EXPECT_TRUE(chart.Figures().empty());
    EXPECT_EQ(chart.Title(), std::vector<std::string>{"Brewer #033 against the reference #186, 0 pairs"});
}

// A single with a stray-light model: its difference to the reference in % against slant ozone
// without and with the correction, a third chart, and the medians above 1300 DU in its title.
TEST(AgreementChartTest, SingleWithAStrayLightModelGetsTheDifferenceBeforeAndAfterTheCorrection) {
    MeasurementTable reference;
    MeasurementTable instrument;
    auto block = [](double time, double ozone, double uncorrected, double mu) {
        DirectSunMeasurement row;
        row.Time = time;
        row.Ozone = ozone;
        row.UncorrectedOzone = uncorrected;
        row.Mu = mu;
        row.Constants.A1 = 0.34;
        return row;
    };
    // Slant ozone 450, 1500 and 1800 DU; the single reads 1 %, 3 % and 5 % low.
    reference.DirectSun = {block(43635.40, 300, 300, 1.5), block(43635.30, 300, 300, 5.0), block(43635.29, 300, 300, 6.0)};
    instrument.DirectSun = {block(43635.40, 297, 297, 1.5), block(43635.30, 291, 291, 5.0),
                            block(43635.29, 285, 285, 6.0)};
    const std::vector<double> after{298, 292, 286};
    // With the new constants: without the correction 1 %, 3 % and 5 % low, with it 0.8, 0.5, 0.2 % low.
    const std::vector<double> uncorrected{297, 291, 285};
    const std::vector<double> corrected{297.6, 298.5, 299.4};
    const std::vector<MeasurementPair> pairs{{0, 0}, {1, 1}, {2, 2}};
    TransferAgreement agreement(pairs, reference, instrument, after);
    // The model's a and b, -60 and 2.5, reappear in the stray-light title.
    agreement.CorrectStrayLight(StrayLightModel{-60, 2.5, 0}, uncorrected, corrected);
    AgreementChartModel chart;
    chart.Show(agreement, "117", "186");

    ASSERT_TRUE(chart.HasStrayLight());
    ASSERT_EQ(chart.UncorrectedBySlantOzone().size(), 3u);
    EXPECT_DOUBLE_EQ(chart.UncorrectedBySlantOzone()[1].X, 1500);
    // The difference is a percentage of the reference: (291 - 300) / 300 x 100 = -3 at 1500 DU.
    EXPECT_NEAR(chart.UncorrectedBySlantOzone()[1].Y, -3, 1e-9);
    EXPECT_NEAR(chart.UncorrectedBySlantOzone()[2].Y, -5, 1e-9);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(chart.StrayLightCorrectedBySlantOzone()[i].Y, agreement.Points()[i].DifferenceStrayLightCorrected);
        // The correction grows with the slant column.
        EXPECT_GT(chart.StrayLightCorrectedBySlantOzone()[i].Y, chart.UncorrectedBySlantOzone()[i].Y);
    }
    // The gap between the two differences is 0.2 points at 450 DU but 4.8 points at 1800 DU.
    EXPECT_GT(chart.StrayLightCorrectedBySlantOzone()[2].Y - chart.UncorrectedBySlantOzone()[2].Y,
              chart.StrayLightCorrectedBySlantOzone()[0].Y - chart.UncorrectedBySlantOzone()[0].Y);
    // The zero line spans the smallest and the largest slant ozone of the pairs, 450 and 1800 DU.
    ASSERT_EQ(chart.ZeroBySlantOzone().size(), 2u);
    EXPECT_DOUBLE_EQ(chart.ZeroBySlantOzone()[0].X, 450);
    EXPECT_DOUBLE_EQ(chart.ZeroBySlantOzone()[1].X, 1800);
    EXPECT_DOUBLE_EQ(chart.ZeroBySlantOzone()[1].Y, 0);
    ASSERT_EQ(chart.StrayLightTitle().size(), 2u);
    EXPECT_EQ(chart.StrayLightTitle()[0], "Stray light of Brewer #117: a = -60, b = 2.5");
    // The median of -3 % and -5 % above 1300 DU; the 450 DU pair takes no part.
    const double afterMedian = (agreement.Points()[1].DifferenceStrayLightCorrected +
                                agreement.Points()[2].DifferenceStrayLightCorrected) / 2;
    // With the correction the two pairs above 1300 DU read -0.5 % and -0.2 %, so their median is
    // -0.35 %, beside -4.00 % without it.
    EXPECT_NEAR(afterMedian, -0.35, 1e-9);
    EXPECT_EQ(chart.StrayLightTitle()[1], "Median difference with the new constants above 1300 DU slant ozone: "
                                          "without the correction -4.00 %, with it -0.35 %");
    const std::vector<ChartFigure> figures = chart.Figures();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[2].Name, "StrayLightBySlantOzone");
    // The third figure plots differences in percent rather than ratios, and its title is the
    // stray-light title.
    EXPECT_EQ(figures[2].YAxis, AgreementChartModel::kDifferenceAxis);
    EXPECT_EQ(figures[2].Series[1].Legend, AgreementChartModel::kUncorrected);
    EXPECT_EQ(figures[2].Series[2].Legend, AgreementChartModel::kStrayLightCorrected);
    EXPECT_EQ(figures[2].Title, chart.StrayLightTitle());

    // Only small slant columns: no median to give.
    const std::vector<MeasurementPair> small{{0, 0}};
    // The single 450 DU pair still gives points, but none lies above 1300 DU, so the title's
    // second line says so in place of the medians.
    TransferAgreement onlySmall(small, reference, instrument, after);
    onlySmall.CorrectStrayLight(StrayLightModel{-60, 2.5, 0}, uncorrected, corrected);
    chart.Show(onlySmall, "117", "186");
    ASSERT_EQ(chart.StrayLightTitle().size(), 2u);
    EXPECT_EQ(chart.StrayLightTitle()[1], "No pair above 1300 DU slant ozone");
}

}  // namespace
}  // namespace quorvane
