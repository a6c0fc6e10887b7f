// SPDX-License-Identifier: GPL-3.0-or-later
// The chart model of the graph page: what a block adds, which values are left out, the axis
// arithmetic, local noon, colours, comment markers, the footer and the axis-limits dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bfile/BFileContent.h"
#include "charts/AxisLimitsModel.h"
#include "charts/GraphPageModel.h"
#include "common/DateTime.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

const DateTime kDay = EncodeDate(2024, 6, 20);

// One B-file of instrument 185 (or another) made in memory, with a day header.
struct FileFixture {
    explicit FileFixture(int fileNumber = 1, const std::string& name = "b17224.185") {
        file = std::make_unique<BFileContent>("/nonexistent/" + name, fileNumber);
        file->Header = std::make_unique<DH>(name);
        file->DhCount = 1;
        DH& h = *file->Header;
        h.Date = kDay;
        h.DayText = "172";
        h.Latitude = 46.8;
        h.Longitude = -9.8;
        h.Location = "Quorvane Hill";
        h.ConstantsInForce = &h.CarriedConstants;
    }

    // A direct-sun block at a time of day (hours) with its ozone, passing quality control unless
    // the standard deviation says otherwise.
    ScanMeasurement& Ds(double hours, double ozone, double ozoneStd = 0.5) {
        ScanMeasurement& block = *file->DsBlocks.Add(0, file->Header.get(), false);
        block.Kind = "ds";
        for (BlockSummary* s : {&block.Read, &block.Computed}) {
            s->Time = kDay + hours / 24;
            s->Ozone = ozone;
            s->SO2 = 1.5;
            s->OzoneStd = ozoneStd;
            s->Mu = 1.75;
            s->LeaveOneOutOzone = ozone + 1;
            s->LeaveOneOutOzoneStd = 0.4;
            s->AerosolOpticalDepth = 0.3;
            s->OzoneTemperature = -45;
        }
        return block;
    }

    void Comment(double hours, const char* code, const char* text) {
        TComment& comment = *file->Comments.Add();
        comment.Code = code;
        comment.Text = text;
        comment.Time = kDay + hours / 24;
    }

    std::unique_ptr<BFileContent> file;
};

class ChartModelTest : public ::testing::Test {
protected:
    void Show(FileFixture& fixture) { page.ShowFileResults(*fixture.file, opt, nullptr); }
    Graph& Ds(int fileNumber = 1) { return *page.GraphOf(fileNumber, kDsGraph); }

    Options opt;
    GraphPageModel page;
};

TEST_F(ChartModelTest, BlockFailingQualityControlAddsOnlyItsMuLabelUnlessAvg4) {
    for (bool avg4 : {false, true}) {
        SCOPED_TRACE(avg4 ? "avg4" : "no avg4");
        GraphPageModel fresh;
        fresh.Choices.avg4 = avg4;
        FileFixture f;
        f.Ds(8, 300, 6.0);  // above MaxStd 2.5; its leave-one-out deviation passes
        fresh.ShowFileResults(*f.file, opt, nullptr);
        const Graph& ds = *fresh.GraphOf(1, kDsGraph);
        ASSERT_EQ(fresh.Series2.Count(), 1);
        EXPECT_EQ(fresh.Series2.Points()[0].Label, "1.8");
        for (const LinesWithPoints* member : ds.Members()) {
            if (member != &ds.NewOzone) {
                EXPECT_TRUE(member->Points.Empty());
            }
        }
        ASSERT_EQ(ds.NewOzone.Points.Count(), avg4 ? 1 : 0);
        if (avg4) {
            EXPECT_EQ(ds.NewOzone.Points.Points()[0].Colour, kLime);
            EXPECT_DOUBLE_EQ(ds.NewOzone.Points.Points()[0].Y, 301);
            EXPECT_EQ(ds.NewOzone.Line.Points()[0].Colour, DefaultInstrumentColour(185));
        }
    }
}

TEST_F(ChartModelTest, OutOfRangeAerosolAndTemperaturesAreNotPlotted) {
    opt.CalculateAerosol = true;
    opt.CalculateTemperature = true;
    struct Case {
        double aod;
        double temperature;
        int aodPoints;
        int temperaturePoints;
    };
    for (const Case& c : {Case{-10.01, -10, 0, 0}, Case{-10.0, -80, 1, 0}, Case{0.2, -79.9, 1, 1}, Case{0.2, -10.1, 1, 1}}) {
        SCOPED_TRACE(c.aod);
        GraphPageModel fresh;
        FileFixture f;
        ScanMeasurement& block = f.Ds(8, 300);
        block.Computed.AerosolOpticalDepth = c.aod;
        block.Computed.OzoneTemperature = c.temperature;
        fresh.ShowFileResults(*f.file, opt, nullptr);
        const Graph& ds = *fresh.GraphOf(1, kDsGraph);
        EXPECT_EQ(ds.Aod.Points.Count(), c.aodPoints);
        EXPECT_EQ(ds.Extra.Points.Count(), c.aodPoints);
        EXPECT_EQ(ds.OzoneTemperature.Points.Count(), c.temperaturePoints);
        EXPECT_EQ(ds.NewSo2.Points.Count(), 1);
    }
}

TEST_F(ChartModelTest, FilterOfTheFirstRecordColoursPointsButNotLines) {
    // Records carry the filter wheel position (64 steps a filter), summary lines the filter number.
    struct Case {
        const char* name;
        int recordCount;
        int firstRecordPosition;
        int summaryFilter;
        ChartColour colour;
    };
    const Case cases[] = {
        {"position 128 is filter 2", 3, 128, 2, kGreen},
        {"position 64 with summary filter 1 is filter 1", 3, 64, 1, kYellow},
        {"the first record counts, not the summary", 3, 0, 3, kWhite},
        {"position 320 is filter 5", 1, 320, 5, kBlack},
        {"a block without records takes its summary's number", 0, 0, 3, kBlue},
    };
    page.Choices.ColorNDF = true;
    FileFixture f;
    for (const Case& c : cases) {
        ScanMeasurement& block = *f.file->DsBlocks.Add(c.recordCount, f.file->Header.get(), false);
        block.Kind = "ds";
        for (int r = 1; r <= c.recordCount; ++r) block.Record(r).FilterPosition = r == 1 ? c.firstRecordPosition : 256;
        for (BlockSummary* s : {&block.Read, &block.Computed}) {
            s->Time = kDay + (8 + f.file->DsCount()) / 24.0;
            s->Ozone = 300;
            s->OzoneStd = 0.5;
            s->FilterPosition = c.summaryFilter;
        }
    }
    Show(f);
    const auto& points = Ds().NewOzone.Points.Points();
    ASSERT_EQ(points.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(points[i].Colour, cases[i].colour) << cases[i].name;
    for (const ChartPoint& point : Ds().NewOzone.Line.Points()) EXPECT_EQ(point.Colour, kBlue);
    EXPECT_EQ(NdFilterColour(6, kRed), kRed);
    EXPECT_EQ(NdFilterColour(-1, kRed), kRed);
}

// A real day of El Arenosillo #186: its summary lines carry filter numbers 0..5, its records the
// filter wheel positions; every plotted block takes the colour of its filter.
TEST_F(ChartModelTest, FilterColoursOfARealDay) {
    const std::filesystem::path file =
        std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186" / "B17019.186";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus at " << file;
    opt.Recalculate = true;
    SilentUserInterface ui;
    RunContext run(opt, ui);
    BFileContent content(file.string(), 1);
    ASSERT_TRUE(ReadBFile(content, run));
    page.Choices.ColorNDF = true;
    page.ShowFileResults(content, opt, nullptr);

    std::map<DateTime, ChartColour> expected;
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        EXPECT_EQ(block.Record(1).FilterPosition, 64 * block.Read.FilterPosition) << b;
        expected[block.Computed.Time] = NdFilterColour(block.Read.FilterPosition, 0x123456);
    }
    std::set<ChartColour> colours;
    const auto& points = Ds().NewOzone.Points.Points();
    ASSERT_GT(points.size(), 50u);
    for (const ChartPoint& point : points) {
        ASSERT_EQ(expected.count(point.X), 1u);
        EXPECT_EQ(point.Colour, expected[point.X]);
        colours.insert(point.Colour);
    }
    EXPECT_GE(colours.size(), 4u);  // filters 2..5 at least; not all white
}

TEST_F(ChartModelTest, OzoneAxisIsRoundedOutwardAndWidenedTo30Du) {
    struct Case {
        double low, high, min, max;
    };
    for (const Case& c : {Case{302, 309, 290, 320}, Case{250, 390, 250, 390}, Case{281, 333, 280, 340}}) {
        SCOPED_TRACE(c.low);
        GraphPageModel fresh;
        FileFixture f;
        f.Ds(8, c.low);
        f.Ds(10, c.high);
        fresh.ShowFileResults(*f.file, opt, nullptr);
        EXPECT_EQ(fresh.LeftAxis.Range, (AxisRange{c.min, c.max}));
        EXPECT_EQ(fresh.LeftAxis.Title, "Ozone, DU");
    }
}

TEST_F(ChartModelTest, NothingFixesTheRightAxisWithoutSeparator) {
    FileFixture f;
    f.Ds(8, 305);
    Show(f);
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{-10, 10}));
    EXPECT_FALSE(page.Series3.Active);
    EXPECT_EQ(page.LeftAxis.EndPercent, 100);

    page.ToPlotChange(ToPlotChoice::SO2);
    EXPECT_TRUE(page.Series3.Active);
    EXPECT_EQ(page.LeftAxis.EndPercent, 70);
    ASSERT_EQ(page.Series3.Count(), 2);
    EXPECT_EQ(page.Series3.Points()[0].Y, page.LeftAxis.Range.Min);
    EXPECT_EQ(page.RightAxis.Title, "SO2, DU");
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{1, 2}));
}

TEST_F(ChartModelTest, SecondQuantityRanges) {
    struct Case {
        ToPlotChoice choice;
        AxisRange data;
        AxisRange expected;
        const char* original;
    };
    for (const Case& c : {Case{ToPlotChoice::SO2, {-0.4, 2.2}, {-1, 3}, "Old"},
                          Case{ToPlotChoice::AOD, {0.31, 0.33}, {0.3, 0.4}, "Old./AOD"},
                          Case{ToPlotChoice::AOD, {0.3, 0.3}, {0, 0.1}, "Old./AOD"},
                          Case{ToPlotChoice::O3T, {-46.2, -44.7}, {-46.5, -44.5}, "Old"},
                          Case{ToPlotChoice::SL, {331, 342}, {320, 355}, "Old/R6"},
                          Case{ToPlotChoice::HG, {283, 286.5}, {282, 288}, "Old/Hg"}}) {
        SCOPED_TRACE(ToPlotText(c.choice));
        const SecondAxisLayout layout = SecondAxisFor(c.choice, c.data);
        EXPECT_NEAR(layout.Range.Min, c.expected.Min, 1e-9);
        EXPECT_NEAR(layout.Range.Max, c.expected.Max, 1e-9);
        EXPECT_EQ(layout.OriginalCaption, c.original);
    }
}

TEST_F(ChartModelTest, BottomLabelsAndLocalNoonFollowTheSpan) {
    FileFixture first;
    first.Ds(8, 300);
    first.Ds(16, 302);
    page.Choices.ShowLocalNoon = true;
    Show(first);
    EXPECT_EQ(page.BottomAxis.LabelPattern, "hh");
    EXPECT_EQ(page.BottomAxis.Title, "Jun 20, 2024 (172) UTC hours");
    ASSERT_TRUE(page.Series1.Active);
    // West positive: the station at 9.8 degrees east has noon 39 minutes before 12 UTC.
    EXPECT_NEAR(page.Series1.Points()[0].X, kDay + 0.5 - 9.8 / 15 / 24, 1e-9);

    FileFixture second(2, "b17424.185");
    second.file->Header->Date = kDay + 2;
    second.Ds(8 + 48, 303);
    page.ShowFileResults(*second.file, opt, nullptr);
    EXPECT_EQ(page.BottomAxis.LabelPattern, "mmm dd/yy, hh'h'");
    EXPECT_EQ(page.BottomAxis.Title, "UTC");
    EXPECT_FALSE(page.Series1.Active);

    EXPECT_EQ(BottomAxisLabelsFor(7.5, kDay, "172").Pattern, "dd/mm/yy");
    EXPECT_EQ(BottomAxisLabelsFor(7.5, kDay, "172").Increment, 1);
    EXPECT_FALSE(LocalNoon(kDay + 0.3, kDay + 0.7, 0).has_value());
    EXPECT_TRUE(LocalNoon(kDay + 0.3, kDay + 0.7, 0.1).has_value());
}

TEST_F(ChartModelTest, InstrumentColoursAndStyles) {
    EXPECT_EQ(DefaultInstrumentColour(185), kBlue);
    EXPECT_EQ(DefaultInstrumentColour(13), kLime);
    EXPECT_EQ(DefaultInstrumentColour(8), kRed);

    FileFixture a(1, "b17224.185");
    FileFixture b(2, "b17324.185");
    a.Ds(8, 300);
    b.Ds(8, 300);
    Show(a);
    Show(b);
    for (int n : {1, 2}) {
        EXPECT_EQ(Ds(n).Colour(), kBlue);
        EXPECT_EQ(Ds(n).NewSo2.Points.Marker, MarkerStyle::Circle);
    }
    Graph styled;
    styled.SetStyles(PenStyle::Dash, PenStyle::Dot, MarkerStyle::DiagCross);
    EXPECT_EQ(styled.NewSo2.Line.Marker, MarkerStyle::Rectangle);
    EXPECT_EQ(styled.Aod.Points.Marker, MarkerStyle::Rectangle);
    EXPECT_EQ(styled.NewOzone.Line.Pen, PenStyle::Dot);
    EXPECT_EQ(styled.OldOzone.Average.Pen, PenStyle::Dash);
    EXPECT_EQ(styled.Extra.Line.Marker, MarkerStyle::Star);
}

TEST_F(ChartModelTest, ReCommentBubbleIsTwiceTheSightingRadiusInRed) {
    page.Choices.si = true;
    FileFixture f;
    f.Ds(8, 302);
    f.Ds(10, 309);
    f.Comment(9, "si", "Sun sighting");
    f.Comment(9.5, "re", "reset");
    Show(f);
    ASSERT_EQ(page.Series9.Count(), 2);
    const ChartPoint& si = page.Series9.Points()[0];
    const ChartPoint& re = page.Series9.Points()[1];
    EXPECT_DOUBLE_EQ(si.Radius, 0.3);  // a hundredth of 290..320
    EXPECT_DOUBLE_EQ(re.Radius, 2 * si.Radius);
    EXPECT_EQ(re.Colour, kRed);
    EXPECT_EQ(re.Label, "re");
    EXPECT_EQ(si.Label, "Sun sighting");
    EXPECT_EQ(si.Y, 290);
}

TEST_F(ChartModelTest, FooterTitlesAndLocationCheck) {
    opt.ApplySL = true;
    FileFixture f;
    f.file->Header->SlCorrectionO3 = -12;
    f.Ds(8, 300);
    Show(f);
    EXPECT_EQ(page.Footer, "Quorvane Hill (46.8N,9.8E)");
    EXPECT_EQ(Ds().NewOzone.Line.Title, "185 ds o3  n (dR6: -12)");
    EXPECT_EQ(Ds().NewOzone.Average.Title, "185 ds o3  n (dR6: -12) avg");
    EXPECT_EQ(page.GraphOf(1, kZsGraph)->OldOzone.Line.Title, "185 zs o3  o");

    FileFixture near(2, "b17324.185");
    near.file->Header->Latitude = 47.5;
    near.Ds(8, 300);
    Show(near);
    EXPECT_EQ(page.Footer, "Quorvane Hill (46.8N,9.8E)");
    FileFixture far(3, "b17424.185");
    far.file->Header->Longitude = 11.2;
    far.Ds(8, 300);
    Show(far);
    EXPECT_EQ(page.Footer, "The files are from different locations (by name)!");
}

TEST_F(ChartModelTest, ChoicesDecideWhatIsShownAndClearResets) {
    FileFixture f;
    f.Ds(8, 300);
    ScanMeasurement& lamp = *f.file->SlBlocks.Add(0, f.file->Header.get(), false);
    lamp.Kind = "sl";
    lamp.Read.Time = lamp.Computed.Time = kDay + 0.1;
    // The summary line and the recomputation differ in both ratios and in the temperature.
    lamp.Read.MS8 = 561;
    lamp.Read.MS9 = 312;
    lamp.Read.Temperature = 27;
    lamp.Computed.MS8 = 540;
    lamp.Computed.MS9 = 334;
    lamp.Computed.Temperature = 19;
    Show(f);
    EXPECT_TRUE(Ds().OldOzone.IsActive());
    EXPECT_FALSE(Ds().NewOzone.IsActive());
    EXPECT_TRUE(Ds().OldOzone.Line.InLegend);

    page.Choices.New = true;
    page.DataSelectionClick();
    EXPECT_TRUE(Ds().NewOzone.IsActive());

    page.ToPlotChange(ToPlotChoice::SL);
    EXPECT_TRUE(page.Choices.TeEnabled);
    const Graph& sl = *page.GraphOf(1, kSlGraph);
    EXPECT_TRUE(sl.OldSo2.IsActive());
    EXPECT_EQ(sl.OldSo2.Line.Title, "185 sl R5");
    // R5 and R6 of a lamp point come from the same, evaluated summary, and so does its label.
    ASSERT_EQ(sl.OldSo2.Line.Points().size(), 1u);
    ASSERT_EQ(sl.NewSo2.Line.Points().size(), 1u);
    EXPECT_EQ(sl.OldSo2.Line.Points()[0].Y, 540);
    EXPECT_EQ(sl.NewSo2.Line.Points()[0].Y, 334);
    EXPECT_EQ(sl.OldSo2.Line.Points()[0].Label, "19");
    EXPECT_EQ(sl.NewSo2.Line.Points()[0].Label, "19");
    EXPECT_EQ(page.RightAxis.Title, "Standard lamp ratio R6");
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{320, 550}));
    EXPECT_EQ(page.OriginalCaption, "Old/R6");
    page.ToPlotChange(ToPlotChoice::HG);
    EXPECT_FALSE(page.Choices.TeEnabled);

    page.Choices.Ozone = false;
    page.DataSelectionClick();
    EXPECT_FALSE(page.LeftAxis.Visible);
    EXPECT_EQ(page.RightAxis.StartPercent, 0);

    page.ClearClick();
    EXPECT_EQ(page.FileCount(), 0);
    EXPECT_EQ(page.GraphOf(1, kDsGraph), nullptr);
    EXPECT_EQ(page.Footer, "----");
    EXPECT_EQ(page.Series2.Count(), 0);
}

TEST_F(ChartModelTest, FilterLampsFollowTheIncludedFilters) {
    EXPECT_TRUE(page.Filters.Lit(0));  // every filter is included until the options say otherwise
    opt.UseND = {true, false, true, true, true, false};
    page.ShowOptions(opt);
    for (int filter = 0; filter < FilterIndicators::kCount; ++filter) {
        EXPECT_EQ(page.Filters.Lit(filter), opt.UseND[static_cast<std::size_t>(filter)]) << filter;
        EXPECT_EQ(FilterIndicators::Caption(filter), std::to_string(filter));
    }
    EXPECT_FALSE(page.Filters.Lit(6));
    EXPECT_FALSE(page.Filters.Lit(-1));
    EXPECT_EQ(page.Filters.Hint(1), "ND filter 1 (FW2 position 64): observations left out (Options, \"FW2 positions to include\")");
    EXPECT_EQ(page.Filters.Hint(2), "ND filter 2 (FW2 position 128): observations included");
}

TEST_F(ChartModelTest, AodAndO3tOnlyWhileCalculated) {
    // Without the calculations the two choices give "Nothing".
    for (ToPlotChoice choice : {ToPlotChoice::AOD, ToPlotChoice::O3T}) {
        page.ToPlotChange(choice);
        EXPECT_EQ(page.Choices.ToPlot, ToPlotChoice::Nothing) << ToPlotText(choice);
    }
    struct Case {
        bool aerosol;
        bool temperature;
        ToPlotChoice chosen;
        ToPlotChoice after;  // once the options are shown again with both switched off
    };
    const Case cases[] = {
        {true, false, ToPlotChoice::AOD, ToPlotChoice::Nothing},
        {false, true, ToPlotChoice::O3T, ToPlotChoice::Nothing},
        {true, true, ToPlotChoice::SO2, ToPlotChoice::SO2},
        {true, true, ToPlotChoice::SL, ToPlotChoice::SL},
    };
    FileFixture f;
    f.Ds(8, 300);
    Show(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToPlotText(c.chosen));
        opt.CalculateAerosol = c.aerosol;
        opt.CalculateTemperature = c.temperature;
        EXPECT_FALSE(page.ShowOptions(opt));
        EXPECT_EQ(page.Choices.ToPlotEnabled(ToPlotChoice::AOD), c.aerosol);
        EXPECT_EQ(page.Choices.ToPlotEnabled(ToPlotChoice::O3T), c.temperature);
        page.ToPlotChange(c.chosen);
        ASSERT_EQ(page.Choices.ToPlot, c.chosen);
        opt.CalculateAerosol = opt.CalculateTemperature = false;
        EXPECT_EQ(page.ShowOptions(opt), c.after != c.chosen);
        EXPECT_EQ(page.Choices.ToPlot, c.after);
        EXPECT_EQ(page.Choices.TeEnabled, c.after == ToPlotChoice::SL);
        if (c.after == ToPlotChoice::Nothing) {
            EXPECT_EQ(page.RightAxis.Range, (AxisRange{-10, 10}));
            EXPECT_FALSE(Ds().Aod.IsActive());
            EXPECT_FALSE(Ds().OzoneTemperature.IsActive());
        }
    }
}

TEST_F(ChartModelTest, DeletingAPointRemovesItFromLineAndPoints) {
    FileFixture f;
    f.Ds(8, 300);
    f.Ds(9, 350);
    Show(f);
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{300, 350}));
    page.DeletePoint(Ds().OldOzone.Points, 1);
    EXPECT_EQ(Ds().OldOzone.Line.Count(), 1);
    EXPECT_EQ(Ds().OldOzone.Points.Count(), 1);
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{280, 320}));  // widened, then rounded again to tens
}

TEST(AxisLimitsModelTest, PresetsOkAndCancel) {
    GraphPageChoices choices;
    AxisLimitsModel dialog;
    ASSERT_TRUE(dialog.Open(ClickedAxis::Left, choices, {290.5, 320.7}, {-10, 10}));
    EXPECT_EQ(dialog.PresetCaptions[0], "100/600");
    EXPECT_EQ(dialog.MinText, "290");
    EXPECT_EQ(dialog.MaxText, "320");
    dialog.ChoosePreset(1);
    AxisLimitsModel::Outcome ok = dialog.Accept();
    ASSERT_TRUE(ok.Accepted);
    EXPECT_EQ(ok.Range, (AxisRange{200, 500}));
    EXPECT_EQ(dialog.Cancelled(), (AxisRange{290, 320}));

    dialog.MinText = "2o0";
    ok = dialog.Accept();
    EXPECT_FALSE(ok.Accepted);
    EXPECT_NE(ok.Message.find("\"2o0\" is not a number"), std::string::npos);
    dialog.MinText = "600";
    EXPECT_FALSE(dialog.Accept().Accepted);

    // The right axis opens only for a quantity with presets; other axes reuse the last ones.
    EXPECT_FALSE(dialog.Open(ClickedAxis::Right, choices, {}, {}));
    choices.ToPlot = ToPlotChoice::SL;
    EXPECT_FALSE(dialog.Open(ClickedAxis::Right, choices, {}, {}));
    choices.ToPlot = ToPlotChoice::O3T;
    ASSERT_TRUE(dialog.Open(ClickedAxis::Right, choices, {}, {-47.2, -40.9}));
    EXPECT_EQ(dialog.PresetCaptions[2], "-60/-30");
    EXPECT_EQ(dialog.EditedAxis, VerticalAxis::Right);
    EXPECT_EQ(dialog.MinText, "-47");
    ASSERT_TRUE(dialog.Open(ClickedAxis::Other, GraphPageChoices{}, {}, {1, 2}));
    EXPECT_EQ(dialog.PresetCaptions[0], "-80/-10");
    choices.Ozone = false;
    EXPECT_FALSE(dialog.Open(ClickedAxis::Left, choices, {}, {}));
}

}  // namespace
}  // namespace quorvane
