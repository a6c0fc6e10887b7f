// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sun Scan" page model on synthetic scans: the mercury-test window and step correction, the
// used flags (Remove ND0, right clicks, outlier rejection), the axis rules, the detail title and the
// saved average file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "TestSupport.h"
#include "bfile/BFileContent.h"
#include "bfile/SunScanCollections.h"
#include "common/DateTime.h"
#include "evaluation/NumericUtils.h"
#include "options/Options.h"
#include "pages/SunScanPageModel.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

constexpr int kInstrument = 186;
constexpr int kCalStep = 283;

DateTime At(int hour, int minute, int second) {
    return EncodeDate(2019, 6, 19) + (hour * 60 + minute + second / 60.0) / 1440;
}

// A scan whose peak is at bestStep with slant ozone (ozone x mu) slant; its records trace a
// parabola out and back over 15 steps around the peak.
SunScanRecord MakeScan(DateTime time, double bestStep, double slant, int filter = 64) {
    SunScanRecord scan;
    scan.Time = time;
    scan.BestO3Step = bestStep;
    scan.Mu = 2.5;
    scan.O3AtBestStep = slant / scan.Mu;
    scan.BestSO2Step = bestStep + 2;
    scan.SO2AtBestStep = 3.21;
    scan.FilterPosition = filter;
    scan.CalStep = kCalStep;
    scan.MeanOzone = scan.O3AtBestStep - 20;
    const int first = static_cast<int>(bestStep) - 14;
    // ozone - mean = c1 + c2 v + c3 v^2 with the vertex at v = bestStep - first + 1
    const double vertex = bestStep - first + 1;
    scan.O3Fit = {20 - 0.05 * vertex * vertex, 0.1 * vertex, -0.05};
    for (int k = 0; k < 15; ++k) scan.Steps.push_back(first + 2 * k);
    for (int k = 14; k >= 0; --k) scan.Steps.push_back(first + 2 * k);
    for (double step : scan.Steps) {
        const double v = step - first + 1;
        scan.Ozone.push_back(scan.MeanOzone + scan.O3Fit[0] + scan.O3Fit[1] * v + scan.O3Fit[2] * v * v);
    }
    scan.RecordCount = 30;
    scan.KeptCount = 28;
    return scan;
}

void AttachTest(SunScanRecord& scan, DateTime time, double value2) {
    scan.MercuryTest.Time = time;
    scan.MercuryTest.Value[2] = value2;
    scan.MercuryTest.CalibrationStep = kCalStep;
}

class SunScanPageTest : public ::testing::Test {
protected:
    SunScanCollections collections;
    SunScanPageModel page{collections};

    std::vector<SunScanRecord>& Scans(int instrument = kInstrument) {
        return collections.ForInstrument(instrument).Scans;
    }
    // Scans half a DU either side of a straight line of slant ozone against step, one per step
    // from 280.
    void AddLine(int count, DateTime start = At(8, 0, 0)) {
        for (int i = 0; i < count; ++i)
            Scans().push_back(MakeScan(start + i / 1440.0 * 15, 280 + i, 800 + 3 * i + (i % 2 ? 0.5 : -0.5)));
    }
    int ColourOfScan(int scan) const {
        for (const PagePoint& p : page.Results())
            if (p.Index == scan) return p.Colour;
        return -1;
    }
    const PagePoint& PointOfScan(int scan) const {
        for (const PagePoint& p : page.Results())
            if (p.Index == scan) return p;
        throw std::logic_error("no point");
    }
    int PointIndexOfScan(int scan) const {
        for (std::size_t i = 0; i < page.Results().size(); ++i)
            if (page.Results()[i].Index == scan) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SunScanPageTest, InstrumentListAndChoiceFollowTheCollections) {
    EXPECT_FALSE(page.Refresh());
    EXPECT_TRUE(page.Instruments().empty());

    AddLine(3);
    Scans(33).push_back(MakeScan(At(9, 0, 0), 290, 700));
    ASSERT_TRUE(page.Refresh());
    EXPECT_EQ(page.InstrumentTexts(), (std::vector<std::string>{"033", "186"}));
    EXPECT_EQ(page.Instrument(), 33);  // the first one

    page.ScInstrNChange(kInstrument);
    EXPECT_EQ(page.Chart1Title(), "Instrument #186 current cal step = 283");
    Scans().push_back(MakeScan(At(12, 0, 0), 290, 830));
    ASSERT_TRUE(page.Refresh());
    EXPECT_EQ(page.Instrument(), kInstrument);  // still shown after the next file
    EXPECT_EQ(page.ScanCount(), 4);
    EXPECT_EQ(page.DetailScan(), 0);
}

TEST_F(SunScanPageTest, MercuryTestElevenMinutesLaterCorrectsOnlyWithAWindowOfEleven) {
    AddLine(3);
    // value 2 is 1.5 steps above the calibration step: the scan moves 1.5 steps down
    AttachTest(Scans()[1], Scans()[1].Time + 11 / 1440.0, kCalStep + 1.5);
    page.Refresh();
    ASSERT_EQ(page.HgWindow(), 10);
    EXPECT_FALSE(page.HgApplied(1));
    EXPECT_EQ(ColourOfScan(1), kScanUncorrectedColour);
    EXPECT_DOUBLE_EQ(PointOfScan(1).X, 281);

    page.SetHgWindow(11);
    EXPECT_TRUE(page.HgApplied(1));
    EXPECT_EQ(ColourOfScan(1), kScanCorrectedColour);
    EXPECT_DOUBLE_EQ(PointOfScan(1).X, 279.5);
    EXPECT_EQ(ColourOfScan(0), kScanUncorrectedColour);  // no test: red

    page.SetHgWindow(-3);
    EXPECT_EQ(page.HgWindow(), 0);
    EXPECT_FALSE(page.HgApplied(1));
}

TEST_F(SunScanPageTest, RemoveNd0AndRightClicks) {
    AddLine(6);
    Scans()[2].FilterPosition = 0;
    Scans()[4].FilterPosition = 0;
    page.Refresh();
    ASSERT_TRUE(page.Used(2));

    page.ZeroNDClick(true);
    for (int scan : {2, 4}) {
        EXPECT_FALSE(page.Used(scan));
        EXPECT_EQ(ColourOfScan(scan), kScanNotUsedColour);
    }
    EXPECT_EQ(ColourOfScan(3), kScanUncorrectedColour);

    // While "Remove ND0" is checked a right click cannot bring an ND0 scan back.
    page.Chart1ClickSeries(PointIndexOfScan(2), true);
    EXPECT_FALSE(page.Used(2));
    EXPECT_EQ(ColourOfScan(2), kScanNotUsedColour);
    // Any other scan: a right click takes it out without a new rejection, a second one brings it back.
    page.Chart1ClickSeries(PointIndexOfScan(3), true);
    EXPECT_FALSE(page.Used(3));
    EXPECT_EQ(ColourOfScan(3), kScanNotUsedColour);
    page.Chart1ClickSeries(PointIndexOfScan(3), true);
    EXPECT_TRUE(page.Used(3));
    EXPECT_EQ(ColourOfScan(3), kScanUncorrectedColour);

    // Unchecking does not bring them back; a right click then does, and so does choosing the
    // instrument again.
    page.ZeroNDClick(false);
    EXPECT_FALSE(page.Used(2));
    EXPECT_FALSE(page.Used(4));
    page.Chart1ClickSeries(PointIndexOfScan(2), true);
    EXPECT_TRUE(page.Used(2));
    EXPECT_EQ(ColourOfScan(2), kScanUncorrectedColour);
    EXPECT_FALSE(page.Used(4));
    page.ScInstrNChange(kInstrument);
    EXPECT_TRUE(page.Used(2));
    EXPECT_TRUE(page.Used(4));

    // A left click shows the scan in the lower chart.
    page.Chart1ClickSeries(PointIndexOfScan(3), false);
    EXPECT_EQ(page.DetailScan(), 3);
    page.Chart1ClickSeries(99, true);  // no such point: nothing changes
    EXPECT_EQ(page.DetailScan(), 3);
}

TEST_F(SunScanPageTest, FitLineThroughUsedScansWithOutlierRejection) {
    AddLine(7);
    Scans()[5].O3AtBestStep += 40;  // 100 DU of slant ozone off the line
    page.Refresh();
    EXPECT_FALSE(page.Used(5));
    EXPECT_EQ(ColourOfScan(5), kScanNotUsedColour);
    for (int scan : {0, 1, 2, 3, 4, 6}) EXPECT_TRUE(page.Used(scan)) << scan;

    // The line runs from the lowest to the highest step through the used scans.
    ASSERT_EQ(page.ResultsFit().size(), 2u);
    EXPECT_DOUBLE_EQ(page.ResultsFit()[0].X, 280);
    EXPECT_DOUBLE_EQ(page.ResultsFit()[1].X, 286);
    EXPECT_NEAR(page.ResultsFit()[0].Y, 800, 0.5);
    EXPECT_NEAR(page.ResultsFit()[1].Y, 818, 0.5);
    EXPECT_EQ(page.ResultsFit()[0].Colour, kScanFitColour);

    // A right click puts it back without a new rejection, and the line moves.
    page.Chart1ClickSeries(PointIndexOfScan(5), true);
    EXPECT_TRUE(page.Used(5));
    EXPECT_GT(page.ResultsFit()[1].Y, 820);
}

TEST_F(SunScanPageTest, FewerThanThreeUsedScansDrawNoLine) {
    AddLine(3);
    Scans()[1].BestO3Step = kMissingValue;  // no peak: no point
    page.Refresh();
    ASSERT_EQ(page.Results().size(), 2u);
    EXPECT_EQ(page.ScanOfPoint(0), 0);
    EXPECT_EQ(page.ScanOfPoint(1), 2);
    EXPECT_EQ(page.ScanOfPoint(2), -1);
    EXPECT_TRUE(page.ResultsFit().empty());
    EXPECT_EQ(ColourOfScan(0), kScanUncorrectedColour);
}

TEST_F(SunScanPageTest, AnyNumberOfScansPerInstrument) {
    AddLine(150);
    page.Refresh();
    EXPECT_EQ(page.ScanCount(), 150);
    EXPECT_EQ(page.Results().size(), 150u);
    page.Chart1ClickSeries(PointIndexOfScan(149), true);
    EXPECT_FALSE(page.Used(149));
    page.Chart1ClickSeries(PointIndexOfScan(120), false);
    EXPECT_EQ(page.DetailScan(), 120);
}

TEST_F(SunScanPageTest, AxisRules) {
    Scans().push_back(MakeScan(At(8, 0, 0), 999, 700));
    Scans().push_back(MakeScan(At(9, 0, 0), 1000, 705));
    Scans().push_back(MakeScan(At(10, 0, 0), 1001, 710));
    page.Refresh();
    ASSERT_TRUE(page.StepAxis());
    EXPECT_EQ(*page.StepAxis(), (AxisRange{996, 1004}));
    EXPECT_EQ(*page.OzoneAxis(), (AxisRange{400, 1000}));

    // Wide spans and ozone beyond 400..1000 keep the data's own range.
    Scans().clear();
    Scans().push_back(MakeScan(At(8, 0, 0), 270, 350));
    Scans().push_back(MakeScan(At(9, 0, 0), 280, 1200));
    page.Refresh();
    EXPECT_EQ(*page.StepAxis(), (AxisRange{270, 280}));
    EXPECT_EQ(*page.OzoneAxis(), (AxisRange{350, 1200}));
}

TEST_F(SunScanPageTest, DetailTitleAndPoints) {
    SunScanRecord scan = MakeScan(At(17, 42, 38), 285.26, 780.85);
    scan.O3AtBestStep = 312.34;
    scan.Mu = 2.5;
    SunScanRecord noTest = scan;
    AttachTest(scan, At(17, 50, 11), 283.5921);
    SunScanRecord exact = scan;
    exact.MercuryTest.Value[2] = kCalStep;
    Scans() = {scan, noTest, exact};
    Scans()[2].MercuryTest.Time = At(18, 10, 0);  // 27 minutes: not applied
    page.Refresh();

    EXPECT_EQ(page.Chart2Title(), (std::vector<std::string>{
                                      "Max ozone = 312.3 mu = 2.500 Step# = 285.3 (28 pts)",
                                      "Jun 19, 2019 at 17:42:38, next hg at 17:50:11",
                                      "0.59 step correction.",
                                  }));
    page.ShowScanDetail(1);
    EXPECT_EQ(page.Chart2Title()[1], "Jun 19, 2019 at 17:42:38 no Hg after that.");
    EXPECT_EQ(page.Chart2Title().size(), 2u);
    page.ShowScanDetail(2);
    EXPECT_EQ(page.Chart2Title()[2], "No correction. (not applied)");

    page.Chart1ClickSeries(PointIndexOfScan(2), true);
    ASSERT_EQ(page.Chart2Title().size(), 4u);
    EXPECT_EQ(page.Chart2Title()[3], "*** CURRENTLY NOT USED ***");

    // Out in light blue, back in dark blue; the parabola over the way out, peaking at the best step.
    ASSERT_EQ(page.ScanData().size(), 30u);
    EXPECT_EQ(page.ScanData()[14].Colour, kScanOutwardColour);
    EXPECT_EQ(page.ScanData()[15].Colour, kScanBackColour);
    EXPECT_DOUBLE_EQ(page.ScanData()[0].X, 271);
    ASSERT_EQ(page.ScanDataFit().size(), 15u);
    EXPECT_NEAR(page.ScanDataFit()[7].Y, page.ScanData()[7].Y, 1e-9);
    EXPECT_EQ(page.ScanDataFit()[0].Colour, kScanFitColour);

    page.ShowScanDetail(7);
    EXPECT_TRUE(page.Chart2Title().empty());
    EXPECT_EQ(page.DetailScan(), -1);
}

TEST_F(SunScanPageTest, SavedAverageFile) {
    SunScanRecord scan = MakeScan(At(17, 42, 38), 285.26, 780.85);
    scan.BestSO2Step = 287.5;
    SunScanRecord withTest = scan;
    AttachTest(withTest, At(17, 50, 11), 283.5921);
    Scans() = {withTest, scan};
    page.Refresh();
    page.Chart1ClickSeries(PointIndexOfScan(1), true);

    EXPECT_EQ(page.ProposedAverageFileName(), "*.186");
    EXPECT_EQ(page.AverageFileText(),
              "2019 06 19 17:42:38 2.500 312.3  285.26  780.85   3.2  287.50 17:50:11   0.6  1\n"
              "2019 06 19 17:42:38 2.500 312.3  285.26  780.85   3.2  287.50  no test   0.0  0\n");

    testing_support::TemporaryDirectory dir("sunscan-page");
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = dir.Write("sunscan.186", "old content that is replaced\n");
    ASSERT_TRUE(page.SaveAverageFile(path));
    EXPECT_EQ(testing_support::ReadAll(path), page.AverageFileText());
    EXPECT_FALSE(page.SaveAverageFile(dir.Path("missing/x.186")));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(SunScanPageCorpusTest, ElArenosilloScansOfInstrument186) {
    const std::filesystem::path directory =
        std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186";
    if (!std::filesystem::is_directory(directory)) GTEST_SKIP() << "no corpus at " << directory;
    Options options;
    options.Recalculate = true;
    SilentUserInterface ui;
    RunContext run(options, ui);
    int number = 0;
    std::vector<std::unique_ptr<BFileContent>> contents;
    for (const char* name : {"B17019.186", "B17119.186", "B17219.186"}) {
        contents.push_back(std::make_unique<BFileContent>((directory / name).string(), ++number));
        ASSERT_TRUE(ReadBFile(*contents.back(), run)) << name;
    }
    SunScanPageModel page(SunScansOf(run));
    ASSERT_TRUE(page.Refresh());
    EXPECT_EQ(page.InstrumentTexts(), std::vector<std::string>{"186"});
    ASSERT_EQ(page.ScanCount(), 8);
    // The mercury test after the second scan of day 170 came 13 minutes later: not applied.
    for (int scan = 0; scan < 8; ++scan) EXPECT_EQ(page.HgApplied(scan), scan != 1) << scan;
    ASSERT_EQ(page.Results().size(), 8u);
    EXPECT_EQ(page.Results()[1].Colour, kScanUncorrectedColour);
    EXPECT_EQ(page.Results()[0].Colour, kScanCorrectedColour);
    // The peak moves to lower steps as the slant ozone grows: the line falls.
    ASSERT_EQ(page.ResultsFit().size(), 2u);
    EXPECT_GT(page.ResultsFit()[0].Y, page.ResultsFit()[1].Y);
    EXPECT_GT(page.StepAxis()->Max - page.StepAxis()->Min, 8);
    EXPECT_EQ(page.Chart2Title()[1], "Jun 19, 2019 at 17:42:26, next hg at 17:50:11");
    const std::string saved = page.AverageFileText();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 8);
}

}  // namespace
}  // namespace quorvane
