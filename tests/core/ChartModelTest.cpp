// SPDX-License-Identifier: GPL-3.0-or-later
// The chart model of the graph page: what a block adds, which values are left out, the axis
// arithmetic, local noon, colours, markers and looks, the naming of lamp and mercury series, point
// information, the empty chart, time ticks and titles, label thinning, comment markers, the footer
// and the axis-limits dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bfile/BFileContent.h"
#include "charts/AxisLimitsModel.h"
#include "charts/GraphPageModel.h"
#include "charts/LabelThinning.h"
#include "charts/PointInformation.h"
#include "charts/TimeAxis.h"
#include "constants/AllInstruments.h"
#include "common/DateTime.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

// Day 172 of the leap year 2024 (152 days from January to May, plus 20), which matches the
// header's DayText.
const DateTime kDay = EncodeDate(2024, 6, 20);

// One B-file of instrument 185 (or another) made in memory, with a day header.
struct FileFixture {
    // The path never exists on disk. Every block comes from the fixture's methods, and the file
    // number distinguishes files shown together on one page.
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
        // The constants in force point at the header's own carried set, so values a test writes
        // into CarriedConstants, such as CalR5 and CalR6, are the ones the page reads.
        h.ConstantsInForce = &h.CarriedConstants;
    }

    // A direct-sun block at a time of day (hours) with its ozone, passing quality control unless
    // the standard deviation says otherwise.
    ScanMeasurement& Ds(double hours, double ozone, double ozoneStd = 0.5) {
        return Block(file->DsBlocks, "ds", hours, ozone, ozoneStd);
    }

    // A block of any kind, made as Ds makes its blocks.
    ScanMeasurement& Block(BFileContent::BlockList& list, const char* kind, double hours, double ozone,
                           double ozoneStd = 0.5) {
        // The block has no records. Read and Computed get identical summaries, so old and new
        // series agree unless a test changes one of them.
        ScanMeasurement& block = *list.Add(0, file->Header.get(), false);
        block.Kind = kind;
        for (BlockSummary* s : {&block.Read, &block.Computed}) {
            s->Time = kDay + hours / 24;
            s->Ozone = ozone;
            s->SO2 = 1.5;
            s->OzoneStd = ozoneStd;
            // An air mass of 1.75 appears as the mu label "1.8", rounded to one decimal, in the
            // quality-control test.
            s->Mu = 1.75;
            // The leave-one-out mean is always one above the block's ozone, with a deviation of
            // 0.4. A failing block at 300 therefore shows its mean at 301.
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
    // No database is passed, so colours come from the palette and not from an instrument's stored
    // colour.
    void Show(FileFixture& fixture) { page.ShowFileResults(*fixture.file, opt, nullptr); }
    // Dereferences without a check: calling this for a file with no direct-sun graph is an error.
    Graph& Ds(int fileNumber = 1) { return *page.GraphOf(fileNumber, kDsGraph); }

    Options opt;
    GraphPageModel page;
};

// The first block fails on its deviation of 6.0 but still gets a mu label. The old ozone series
// keeps only the passing block, while the new series holds the failing block's leave-one-out mean
// plus the passing block.
TEST_F(ChartModelTest, BlockFailingQualityControlAddsOnlyItsMuLabelAndALeaveOneOutMeanShownWithAvg4) {
    FileFixture f;
    f.Ds(8, 300, 6.0);  // above MaxStd 2.5; its leave-one-out deviation passes
    f.Ds(9, 320);
    Show(f);
    const Graph& ds = Ds();
    ASSERT_EQ(page.Series2.Count(), 2);
    EXPECT_EQ(page.Series2.Points()[0].Label, "1.8");
    EXPECT_EQ(ds.OldOzone.Count(), 1);
    ASSERT_EQ(ds.NewOzone.Count(), 2);
    const PlotPoint& mean = ds.NewOzone.Points()[0];
    EXPECT_TRUE(mean.LeaveOneOut);
    // With markers drawn, the leave-one-out point is lime. The next check shows that an ordinary
    // point without markers takes the graph's colour.
    EXPECT_EQ(ShownColour(mean, ds.NewOzone, true), kLime);
    EXPECT_DOUBLE_EQ(mean.Y, 301);
    EXPECT_EQ(ShownColour(ds.NewOzone.Points()[1], ds.NewOzone, false), ds.Colour());

    // Without avg4 the mean is not drawn and does not reach the axis; with it, at once.
    page.Choices.New = true;
    page.Choices.Original = false;
    page.DataSelectionClick();
    // Without avg4 only 320 counts. Rounded to tens this is 320..320, widened to 30 DU around its
    // centre it is 305..335, and rounded outward again it is 300..340.
    EXPECT_EQ(ds.NewOzone.YRange(page.Choices.avg4), (AxisRange{320, 320}));
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{300, 340}));
    page.Choices.avg4 = true;
    page.Avg4Click();
    // With avg4 the 301 joins: 300..320 after rounding, 295..325 after widening, and 290..330
    // after rounding outward.
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{290, 330}));
}

// The cases show that an AOD of -10.0 is plotted while -10.01 is not, and that temperatures of -80
// and -10 are left out while -79.9 and -10.1 are kept. Extra follows the AOD count, and the SO2
// point is always added.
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
        EXPECT_EQ(ds.Aod.Count(), c.aodPoints);
        EXPECT_EQ(ds.Extra.Count(), c.aodPoints);
        EXPECT_EQ(ds.OzoneTemperature.Count(), c.temperaturePoints);
        EXPECT_EQ(ds.NewSo2.Count(), 1);
    }
}

TEST_F(ChartModelTest, FilterOfTheFirstRecordColoursPointsButNotLinesWithoutProcessingAgain) {
    // Records carry the filter wheel position (64 steps a filter), summary lines the filter number.
    struct Case {
        const char* name;
        int recordCount;
        int firstRecordPosition;
        int summaryFilter;
        ChartColour colour;
    };
    // The filter is the wheel position divided by 64. Filter 2 shows green, 1 yellow, 0 white, 5
    // black and 3 blue. Only when a block has no records does the summary's filter number decide.
    const Case cases[] = {
        {"position 128 is filter 2", 3, 128, 2, kGreen},
        {"position 64 with summary filter 1 is filter 1", 3, 64, 1, kYellow},
        {"the first record counts, not the summary", 3, 0, 3, kWhite},
        {"position 320 is filter 5", 1, 320, 5, kBlack},
        {"a block without records takes its summary's number", 0, 0, 3, kBlue},
    };
    FileFixture f;
    for (const Case& c : cases) {
        ScanMeasurement& block = *f.file->DsBlocks.Add(c.recordCount, f.file->Header.get(), false);
        block.Kind = "ds";
        // Later records sit at position 256. Since the expected colours ignore them, only the
        // first record decides.
        for (int r = 1; r <= c.recordCount; ++r) block.Record(r).FilterPosition = r == 1 ? c.firstRecordPosition : 256;
        for (BlockSummary* s : {&block.Read, &block.Computed}) {
            // DsCount already includes the new block, so the blocks fall at 9, 10, 11 hours and so
            // on, each at its own X.
            s->Time = kDay + (8 + f.file->DsCount()) / 24.0;
            s->Ozone = 300;
            s->OzoneStd = 0.5;
            s->FilterPosition = c.summaryFilter;
        }
    }
    Show(f);  // "NDF" decides when the points are drawn, not when they are added
    const LinesWithPoints& ozone = Ds().NewOzone;
    const auto& points = ozone.Points();
    ASSERT_EQ(points.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ShownColour(points[i], ozone, true), cases[i].colour) << cases[i].name;
        // Without markers every point takes the line colour, whatever its filter.
        EXPECT_EQ(ShownColour(points[i], ozone, false), ozone.LineColour()) << cases[i].name;
    }
    EXPECT_EQ(ozone.LineColour(), PaletteColour(InstrumentPalette::ColourBlindSafe, 185));
    // Filter numbers outside the wheel's range return the fallback colour passed in.
    EXPECT_EQ(NdFilterColour(6, kRed), kRed);
    EXPECT_EQ(NdFilterColour(-1, kRed), kRed);
}

// A real day of El Arenosillo #186: its summary lines carry filter numbers 0..5, its records the
// filter wheel positions; every plotted block takes the colour of its filter.
TEST_F(ChartModelTest, FilterColoursOfARealDay) {
    const std::filesystem::path file =
        std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186" / "B17019.186";
    // The shared corpus is optional, and its absence skips the test instead of failing it.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus at " << file;
    opt.Recalculate = true;
    SilentUserInterface ui;
    RunContext run(opt, ui);
    BFileContent content(file.string(), 1);
    ASSERT_TRUE(ReadBFile(content, run));
    page.ShowFileResults(content, opt, nullptr);

    std::map<DateTime, ChartColour> expected;
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        // On this day the first record's wheel position is always 64 times the filter number of
        // the summary line.
        EXPECT_EQ(block.Record(1).FilterPosition, 64 * block.Read.FilterPosition) << b;
        // The expected colour is keyed by block time, which the next loop matches against each
        // point's X.
        expected[block.Computed.Time] = NdFilterColour(block.Read.FilterPosition, 0x123456);
    }
    std::set<ChartColour> colours;
    const LinesWithPoints& ozone = Ds().NewOzone;
    ASSERT_GT(ozone.Count(), 50);
    for (const PlotPoint& point : ozone.Points()) {
        // Leave-one-out points are skipped because they are lime regardless of filter.
        if (point.LeaveOneOut) continue;  // lime whatever the filter
        ASSERT_EQ(expected.count(point.X), 1u);
        EXPECT_EQ(ShownColour(point, ozone, true), expected[point.X]);
        colours.insert(ShownColour(point, ozone, true));
    }
    EXPECT_GE(colours.size(), 4u);  // filters 2..5 at least; not all white
}

TEST_F(ChartModelTest, OzoneAxisIsRoundedOutwardAndWidenedTo30Du) {
    struct Case {
        double low, high, min, max;
    };
    // Both ends are rounded outward to tens and then widened to 30 DU around the centre. For
    // 302..309 this gives 300..310, then 290..320. For 281..333 it gives 280..340, already wide
    // enough.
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
    // Before a second quantity is chosen, the right axis sits at -10..10, no separator is shown,
    // and the ozone axis has the full height.
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{-10, 10}));
    EXPECT_FALSE(page.Series3.Active);
    EXPECT_EQ(page.LeftAxis.EndPercent, 100);

    page.ToPlotChange(ToPlotChoice::SO2);
    EXPECT_TRUE(page.Series3.Active);
    // Choosing SO2 shrinks the ozone axis to 70% of the height, and the separator's two points lie
    // on the ozone axis minimum.
    EXPECT_EQ(page.LeftAxis.EndPercent, 70);
    ASSERT_EQ(page.Series3.Count(), 2);
    EXPECT_EQ(page.Series3.Points()[0].Y, page.LeftAxis.Range.Min);
    EXPECT_EQ(page.RightAxis.Title, "SO2, DU");
    // Every block's SO2 is 1.5, so the right axis is rounded out to whole units, 1..2.
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{1, 2}));
}

TEST_F(ChartModelTest, SecondQuantityRanges) {
    struct Case {
        ToPlotChoice choice;
        AxisRange data;
        AxisRange expected;
        const char* original;
    };
    // Ranges are rounded outward per quantity: SO2 to whole DU (-0.4..2.2 becomes -1..3), AOD to
    // tenths (0.31..0.33 becomes 0.3..0.4), ozone temperature to halves (-46.2..-44.7 becomes
    // -46.5..-44.5), and Hg to steps of two (283..286.5 becomes 282..288).
    for (const Case& c : {Case{ToPlotChoice::SO2, {-0.4, 2.2}, {-1, 3}, "Old"},
                          Case{ToPlotChoice::AOD, {0.31, 0.33}, {0.3, 0.4}, "Old./AOD"},
                          Case{ToPlotChoice::AOD, {0.3, 0.3}, {0, 0.1}, "Old./AOD"},
                          Case{ToPlotChoice::O3T, {-46.2, -44.7}, {-46.5, -44.5}, "Old"},
                          Case{ToPlotChoice::SL, {331, 342}, {320, 355}, "Old/R5"},
                          Case{ToPlotChoice::HG, {283, 286.5}, {282, 288}, "Old/Hg"}}) {
        SCOPED_TRACE(ToPlotText(c.choice));
        const SecondAxisLayout layout = SecondAxisFor(c.choice, c.data);
        EXPECT_NEAR(layout.Range.Min, c.expected.Min, 1e-9);
        EXPECT_NEAR(layout.Range.Max, c.expected.Max, 1e-9);
        EXPECT_EQ(layout.OriginalCaption, c.original);
    }
}

TEST_F(ChartModelTest, BottomTitleNamesTheDaysShownAndLocalNoonOnlyForADay) {
    FileFixture first;
    first.Ds(8, 300);
    first.Ds(16, 302);
    // Local noon is drawn only when this choice is on and the shown range qualifies, as the three
    // files below trace.
    page.Choices.ShowLocalNoon = true;
    Show(first);
    EXPECT_EQ(page.BottomAxis.LabelPattern, "hh");
    EXPECT_EQ(page.BottomAxis.Title, "Jun 20, 2024 (172) UTC hours");
    // The time shown leaves a little room on either side of the data.
    EXPECT_NEAR(page.BottomAxis.Range.Min, kDay + 8.0 / 24 - GraphPageModel::kSmallestTimeMargin, 1e-9);
    ASSERT_TRUE(page.Series1.Active);
    // West positive: the station at 9.8 degrees east has noon 39 minutes before 12 UTC.
    EXPECT_NEAR(page.Series1.Points()[0].X, kDay + 0.5 - 9.8 / 15 / 24, 1e-9);

    // The next day's morning: both days are named, and the labels stay hours.
    FileFixture next(2, "b17324.185");
    next.file->Header->Date = kDay + 1;
    next.Ds(24 + 6, 303);
    Show(next);
    EXPECT_EQ(page.BottomAxis.Title, "Jun 20-21, 2024 (172-173) UTC hours");
    EXPECT_EQ(page.BottomAxis.LabelPattern, "hh");
    EXPECT_TRUE(page.Series1.Active);

    FileFixture later(3, "b17424.185");
    later.file->Header->Date = kDay + 2;
    later.Ds(48 + 8, 303);
    Show(later);
    // Over three days the labels carry the date with the hour, the title drops "hours", and the
    // noon series is switched off.
    EXPECT_EQ(page.BottomAxis.LabelPattern, "mmm dd/yy, hh'h'");
    EXPECT_EQ(page.BottomAxis.Title, "Jun 20-22, 2024 (172-174) UTC");
    EXPECT_FALSE(page.Series1.Active);

    // A longitude of exactly 0 gives no noon even though 12 UTC lies in the range, while 0.1 does.
    EXPECT_FALSE(LocalNoon(kDay + 0.3, kDay + 0.7, 0).has_value());
    EXPECT_TRUE(LocalNoon(kDay + 0.3, kDay + 0.7, 0.1).has_value());
}

TEST_F(ChartModelTest, ZoomingTheTimeKeepsTheVerticalAxesAndResetGoesBackToTheData) {
    FileFixture f;
    f.Ds(8, 300);
    f.Ds(16, 330);
    Show(f);
    const AxisRange automatic = page.BottomAxis.Range;
    // A vertical range set by hand must survive the time zoom that follows.
    page.SetAxisRange(VerticalAxis::Left, {310, 320});
    page.SetTimeView({kDay + 10.0 / 24, kDay + 11.0 / 24});
    EXPECT_EQ(page.BottomAxis.Range, (AxisRange{kDay + 10.0 / 24, kDay + 11.0 / 24}));
    // The top axis always mirrors the bottom axis after a zoom.
    EXPECT_EQ(page.TopAxis.Range, page.BottomAxis.Range);
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{310, 320}));
    EXPECT_TRUE(page.TimeViewSet());
    // A new file and the boxes keep the time chosen.
    page.DataSelectionClick();
    EXPECT_EQ(page.BottomAxis.Range, (AxisRange{kDay + 10.0 / 24, kDay + 11.0 / 24}));
    // An empty time span is refused, and the previous zoom stays.
    page.SetTimeView({kDay + 0.5, kDay + 0.5});  // nothing to show: refused
    EXPECT_EQ(page.BottomAxis.Range.Min, kDay + 10.0 / 24);

    page.ResetView();
    EXPECT_FALSE(page.TimeViewSet());
    EXPECT_EQ(page.BottomAxis.Range, automatic);
    // The reset also drops the hand-set ozone range: the data 300..330 already span 30 DU on tens.
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{300, 330}));
}

TEST_F(ChartModelTest, AnEmptyChartHasNoDataAndClearingForgetsTheAxes) {
    page.ArrangeGraphAxes();
    EXPECT_FALSE(page.HasData());
    EXPECT_EQ(page.BottomAxis.Title, "UTC");
    // Without data the position text is empty, whatever the coordinates.
    EXPECT_EQ(PositionText(0, 0, 0, page.HasData()), "");

    FileFixture f;
    f.Ds(8, 400);
    f.Ds(9, 410);
    Show(f);
    EXPECT_TRUE(page.HasData());
    page.SetTimeView({kDay, kDay + 1});
    page.ClearClick();
    EXPECT_FALSE(page.HasData());
    EXPECT_FALSE(page.TimeViewSet());
    EXPECT_EQ(page.BottomAxis.Title, "UTC");
    EXPECT_EQ(page.BottomAxis.Range, AxisRange{});
    // After clearing, the axis no longer shows the cleared data's 390..420, which 400 and 410
    // would give.
    EXPECT_NE(page.LeftAxis.Range, (AxisRange{390, 420}));

    // Only boxes that show nothing: no data either.
    Show(f);
    // New is off by default, so with Original off as well nothing is shown and the page reports no
    // data.
    page.Choices.Original = false;
    page.DataSelectionClick();
    EXPECT_FALSE(page.HasData());
}

TEST(PositionTextTest, TimeOfDayOrDateAndTimeByTheSpan) {
    const DateTime at = EncodeDate(2019, 6, 21) + (10 * 60 + 32) / 1440.0;
    struct Case {
        double time;
        double value;
        double span;
        bool hasData;
        const char* text;
    };
    // Spans of 0.6 and 1.5 give only the time of day, while 3 adds the date. Values are shown to
    // one decimal. Missing data, an infinite value or a time beyond the calendar gives an empty
    // text.
    const Case cases[] = {
        {at, 325.44, 0.6, true, "10:32  325.4"},
        {at, 325.44, 1.5, true, "10:32  325.4"},
        {at, -3.06, 3, true, "21/06/19 10:32  -3.1"},
        {at, 325.44, 0.6, false, ""},
        {at, std::numeric_limits<double>::infinity(), 0.6, true, ""},
        {1e9, 325, 0.6, true, ""},  // beyond the calendar
    };
    for (const Case& c : cases) EXPECT_EQ(PositionText(c.time, c.value, c.span, c.hasData), c.text) << c.text;
}

TEST(ChartStyleTest, InstrumentColoursFromTheDatabaseOrThePaletteByNumber) {
    using enum InstrumentPalette;
    struct Case {
        InstrumentPalette palette;
        int instrument;
        ChartColour colour;
    };
    // In the colour-blind-safe palette, -3 shares 13's colour.
    const Case cases[] = {
        {Classic, 185, kBlue},          {Classic, 13, kLime},           {Classic, 8, kRed},
        {Classic, 7, 0x808000},         {ColourBlindSafe, 185, 0xB27200}, {ColourBlindSafe, 13, 0x009FE6},
        {ColourBlindSafe, 302, 0x000000}, {ColourBlindSafe, 151, 0x8C8C8C}, {ColourBlindSafe, 8, 0x005ED5},
        {ColourBlindSafe, -3, 0x009FE6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteColour(c.palette, c.instrument), c.colour) << c.instrument;
    // The four instruments of the El Arenosillo campaign and the two of the samples each get their own.
    std::set<ChartColour> campaign;
    // Without a database, InstrumentColour falls back to its default palette, which must still
    // tell these instruments apart.
    for (int instrument : {33, 117, 151, 186}) campaign.insert(InstrumentColour(instrument, nullptr));
    EXPECT_EQ(campaign.size(), 4u);
    EXPECT_NE(InstrumentColour(301, nullptr), InstrumentColour(302, nullptr));

    // A colour chosen in the database wins; 0 (none) and 1 (a new instrument's) do not count.
    AllInstruments database;
    for (int instrument : {185, 186, 183}) database.AddInstrument(instrument);
    database.FindInstrument(185).Colour = 0x123456;
    database.FindInstrument(186).Colour = 1;
    database.FindInstrument(183).Colour = 0;
    EXPECT_EQ(InstrumentColour(185, &database, Classic), 0x123456);
    // A stored colour of 1 counts as none, so 186 falls back to the palette's colour. The same
    // holds for 0, as 183 shows.
    EXPECT_EQ(InstrumentColour(186, &database, Classic), kGreen);
    EXPECT_EQ(InstrumentColour(183, &database, ColourBlindSafe), 0x8C8C8C);
}

TEST_F(ChartModelTest, MarkerByKindFillAndDashByOldOrNewWidthsByTheLook) {
    page.Look = GraphLook{2, 9, InstrumentPalette::Classic};
    FileFixture a(1, "b17224.185");
    FileFixture b(2, "b17324.185");
    // File 1 has every kind, file 2 direct sun only: it has no Graph of the other kinds.
    a.Ds(8, 300);
    a.Block(a.file->ZsBlocks, "zs", 9, 301);
    a.Block(a.file->SlBlocks, "sl", 10, 0);
    a.file->HgRecords.Add()->Time = kDay + 11 / 24.0;
    a.Block(a.file->FzBlocks, "fz", 12, 302);
    a.Block(a.file->FmBlocks, "fm", 23, 303);
    b.Ds(8, 300);
    Show(a);
    Show(b);
    // Indexed by graph kind, so each kind draws its members with its own marker.
    const MarkerStyle markers[kGraphKindCount] = {MarkerStyle::Circle, MarkerStyle::Triangle,
                                                  MarkerStyle::Rectangle, MarkerStyle::Cross,
                                                  MarkerStyle::DownTriangle, MarkerStyle::Diamond};
    // File 2 has only direct-sun blocks and therefore only a direct-sun graph.
    for (int kind = kDsGraph + 1; kind < kGraphKindCount; ++kind) EXPECT_EQ(page.GraphOf(2, kind), nullptr);
    for (int n : {1, 2}) {
        for (int kind = 0; kind < kGraphKindCount; ++kind) {
            if (n == 2 && kind != kDsGraph) continue;
            SCOPED_TRACE(GraphKindText(kind));
            ASSERT_NE(page.GraphOf(n, kind), nullptr);
            const Graph& graph = *page.GraphOf(n, kind);
            EXPECT_EQ(graph.Colour(), kBlue);
            for (const LinesWithPoints* member : {&graph.OldOzone, &graph.NewOzone, &graph.OldSo2, &graph.Aod}) {
                EXPECT_EQ(member->Marker, markers[kind]);
                EXPECT_EQ(member->PenWidth, 2);
                EXPECT_EQ(member->MarkerSize, 9);
            }
            // Old series are dashed with hollow markers, and new series are solid with filled
            // markers. The Hg graph's new SO2 member has no line at all.
            EXPECT_EQ(graph.OldOzone.Pen, PenStyle::Dash);
            EXPECT_FALSE(graph.OldOzone.MarkersFilled);
            EXPECT_FALSE(graph.OldSo2.MarkersFilled);
            EXPECT_EQ(graph.NewOzone.Pen, PenStyle::Solid);
            EXPECT_TRUE(graph.NewOzone.MarkersFilled);
            EXPECT_TRUE(graph.NewSo2.MarkersFilled);
            EXPECT_EQ(graph.NewSo2.Pen, kind == kHgGraph ? PenStyle::Clear : PenStyle::Solid);
        }
    }
    // The Extra member always uses stars, whatever the kind's marker.
    EXPECT_EQ(Ds(1).Extra.Marker, MarkerStyle::Star);

    // Another look and palette reach the files shown.
    page.SetLook(GraphLook{1, 5, InstrumentPalette::ColourBlindSafe}, nullptr);
    EXPECT_EQ(Ds(2).OldOzone.MarkerSize, 5);
    EXPECT_EQ(Ds(2).NewOzone.PenWidth, 1);
    EXPECT_EQ(Ds(2).Colour(), PaletteColour(InstrumentPalette::ColourBlindSafe, 185));
    EXPECT_EQ(ShownColour(Ds(2).NewOzone.Points()[0], Ds(2).NewOzone, false), Ds(2).Colour());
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
    // The ozone axis here is 290..320, and a hundredth of its 30 DU span gives the 0.3 radius.
    EXPECT_DOUBLE_EQ(si.Radius, 0.3);  // a hundredth of 290..320
    EXPECT_DOUBLE_EQ(re.Radius, 2 * si.Radius);
    EXPECT_EQ(re.Colour, kRed);
    // The re marker is labelled with its code, while the si marker carries the comment text.
    EXPECT_EQ(re.Label, "re");
    EXPECT_EQ(si.Label, "Sun sighting");
    // Comment markers sit on the ozone axis minimum.
    EXPECT_EQ(si.Y, 290);
}

TEST_F(ChartModelTest, FooterTitlesAndLocationCheck) {
    opt.ApplySL = true;
    FileFixture f;
    f.file->Header->SlCorrectionO3 = -12;
    f.Ds(8, 300);
    f.Block(f.file->ZsBlocks, "zs", 9, 301);
    Show(f);
    // The footer names the first file's place. Longitude -9.8 appears as 9.8E because west is
    // positive.
    EXPECT_EQ(page.Footer, "Quorvane Hill (46.8N,9.8E)");
    EXPECT_EQ(Ds().NewOzone.Title, "185 ds o3 new (dR6: -12)");
    EXPECT_EQ(Ds().NewOzone.Average.Title, "185 ds o3 new (dR6: -12) avg");
    EXPECT_EQ(page.GraphOf(1, kZsGraph)->OldOzone.Title, "185 zs o3 old");
    EXPECT_EQ(Ds().OldSo2.Title, "185 ds so2 old");

    FileFixture near(2, "b17324.185");
    near.file->Header->Latitude = 47.5;
    near.Ds(8, 300);
    Show(near);
    // A latitude 0.7 degrees away still counts as the same place.
    EXPECT_EQ(page.Footer, "Quorvane Hill (46.8N,9.8E)");
    FileFixture far(3, "b17424.185");
    far.file->Header->Longitude = 11.2;
    far.Ds(8, 300);
    Show(far);
    // A longitude of 11.2 against -9.8 counts as another place, and the footer says so.
    EXPECT_EQ(page.Footer, "The files are from different locations (by name)!");
}

TEST_F(ChartModelTest, ChoicesDecideWhatIsShownAndClearResets) {
    FileFixture f;
    f.Ds(8, 300);
    Show(f);
    // By default the page shows old values only.
    EXPECT_TRUE(Ds().OldOzone.IsActive());
    EXPECT_FALSE(Ds().NewOzone.IsActive());
    EXPECT_TRUE(Ds().OldOzone.InLegend);

    page.Choices.New = true;
    page.DataSelectionClick();
    EXPECT_TRUE(Ds().NewOzone.IsActive());
    page.ToPlotChange(ToPlotChoice::HG);
    // Ozone temperature is offered only for the lamp choice, as the SL test confirms.
    EXPECT_FALSE(page.Choices.TeEnabled);

    page.Choices.Ozone = false;
    page.DataSelectionClick();
    EXPECT_FALSE(page.LeftAxis.Visible);
    // With ozone hidden, the right axis takes the full height, starting at 0%.
    EXPECT_EQ(page.RightAxis.StartPercent, 0);

    page.ClearClick();
    EXPECT_EQ(page.FileCount(), 0);
    EXPECT_EQ(page.GraphOf(1, kDsGraph), nullptr);
    // "----" is the footer of an empty page.
    EXPECT_EQ(page.Footer, "----");
    EXPECT_EQ(page.Series2.Count(), 0);
}

// A day with two lamp tests whose evaluated R5 (540, 545) and R6 (330, 334) differ, as do the calibration's
// CalR5 (520) and CalR6 (340): each box, legend entry, axis title and reference line names the
// ratio it draws.
TEST_F(ChartModelTest, LampBoxesLegendAxisAndReferenceLinesNameTheSameRatio) {
    FileFixture f;
    f.file->Header->CarriedConstants.CalR5 = 520;
    f.file->Header->CarriedConstants.CalR6 = 340;
    const double r5[] = {540, 545};
    const double r6[] = {330, 334};
    for (int i = 0; i < 2; ++i) {
        ScanMeasurement& lamp = *f.file->SlBlocks.Add(0, f.file->Header.get(), false);
        lamp.Kind = "sl";
        lamp.Read.Time = lamp.Computed.Time = kDay + (3 + 10 * i) / 24.0;
        lamp.Computed.MS8 = r5[i];
        lamp.Computed.MS9 = r6[i];
        lamp.Computed.Temperature = 19 + 8 * i;
        // The summary line as read differs from its evaluation: a point takes both ratios and its
        // label from the evaluated one.
        lamp.Read.MS8 = r5[i] + 21;
        lamp.Read.MS9 = r6[i] - 18;
        lamp.Read.Temperature = 35;
    }
    // Every point takes its ratios and labels from Computed, so the Read values (R5 + 21, R6 - 18,
    // 35 °C) must never appear.
    Show(f);
    page.ToPlotChange(ToPlotChoice::SL);
    EXPECT_TRUE(page.Choices.TeEnabled);
    const Graph& sl = *page.GraphOf(1, kSlGraph);
    EXPECT_EQ(page.OriginalCaption, "Old/R5");
    EXPECT_EQ(page.NewCaption, "New/R6");
    EXPECT_EQ(sl.OldSo2.Title, "185 sl R5");
    EXPECT_EQ(sl.NewSo2.Title, "185 sl R6");
    EXPECT_DOUBLE_EQ(sl.OldSo2.Points()[1].Y, 545);
    EXPECT_DOUBLE_EQ(sl.NewSo2.Points()[1].Y, 334);
    EXPECT_EQ(sl.OldSo2.Average.Title, "185 sl R5 cal.");
    EXPECT_DOUBLE_EQ(sl.OldSo2.Average.Points()[0].Y, 520);
    EXPECT_EQ(sl.NewSo2.Average.Title, "185 sl R6 cal.");
    EXPECT_DOUBLE_EQ(sl.NewSo2.Average.Points()[1].Y, 340);
    // The label is the evaluated temperature of the second lamp test, 19 + 8.
    EXPECT_EQ(sl.NewSo2.Label(1), "27");

    struct Case {
        bool old;
        bool recalculated;
        const char* title;
    };
    for (const Case& c : {Case{true, false, "Standard lamp ratio R5"}, Case{false, true, "Standard lamp ratio R6"},
                          Case{true, true, "Standard lamp ratios R5 and R6"}}) {
        page.Choices.Original = c.old;
        page.Choices.New = c.recalculated;
        page.DataSelectionClick();
        EXPECT_EQ(page.RightAxis.Title, c.title);
        EXPECT_EQ(sl.OldSo2.IsActive(), c.old);
        EXPECT_EQ(sl.NewSo2.IsActive(), c.recalculated);
    }
    // The range covers the ratios 330..545 and the calibration values 340 and 520, rounded outward
    // to 320..555.
    EXPECT_EQ(page.RightAxis.Range, (AxisRange{320, 555}));
}

// Mercury tests: the legend names them, and each label gives the lamp temperature and the steps
// from the calibration step.
TEST_F(ChartModelTest, MercuryTestsAreNamedAndLabelled) {
    FileFixture f;
    f.file->FileConstants.CalStep = 285;
    const double steps[] = {285, 287};
    for (int i = 0; i < 2; ++i) {
        HG& test = *f.file->HgRecords.Add();
        test.Time = kDay + (6 + i) / 24.0;
        test.CalibrationStep = 285;
        test.Value[2] = 285;
        test.Value[3] = steps[i];
        test.Value[5] = 21 + i;
    }
    // The second test is two steps off the calibration step, 287 against 285.
    Show(f);
    page.ToPlotChange(ToPlotChoice::HG);
    const Graph& hg = *page.GraphOf(1, kHgGraph);
    EXPECT_EQ(hg.OldSo2.Title, "185 hg Hg test");
    EXPECT_EQ(page.OriginalCaption, "Old/Hg");
    EXPECT_EQ(page.RightAxis.Title, "Calculated cal.step (HG)");
    ASSERT_EQ(hg.OldSo2.Count(), 2);
    // The label is the temperature, followed by the deviation in steps. A deviation of 0 leaves
    // that part blank, so the text ends in a space.
    EXPECT_EQ(hg.OldSo2.Label(0), "21 ");  // "###" and " ##" as the labels have always been written
    EXPECT_EQ(hg.OldSo2.Label(1), "22 2");
    EXPECT_DOUBLE_EQ(hg.OldSo2.Points()[1].Y, 285);  // the first test's deviation (0) added
    // Two steps off shows red, and no deviation shows the graph's colour.
    EXPECT_EQ(ShownColour(hg.OldSo2.Points()[1], hg.OldSo2, false), kRed);  // two steps off
    EXPECT_EQ(ShownColour(hg.OldSo2.Points()[0], hg.OldSo2, false), hg.Colour());
    EXPECT_TRUE(hg.OldSo2.MarksVisible);
}

TEST_F(ChartModelTest, PointInformationSaysWhatAPointIs) {
    opt.CalculateAerosol = true;
    FileFixture f;
    // The new point reads Computed and the old point reads Read, so the two lines below show 325.4
    // ± 0.8 against 321.0 ± 1.1.
    ScanMeasurement& block = f.Ds(10.5, 325.44, 0.8);
    block.Read.Ozone = 321.0;
    block.Read.OzoneStd = 1.1;
    block.Read.Mu = block.Computed.Mu = 1.752;
    block.Read.Temperature = block.Computed.Temperature = 27;
    block.Read.FilterPosition = block.Computed.FilterPosition = 2;
    block.Computed.AerosolOpticalDepthStd = 0.021;
    // This block fails on its deviation, so its only new point is the leave-one-out mean. That
    // point's text shows 301.0 ± 0.4 and no ND filter.
    f.Ds(11, 300, 6.0);  // its leave-one-out mean only
    ScanMeasurement& lamp = *f.file->SlBlocks.Add(0, f.file->Header.get(), false);
    lamp.Kind = "sl";
    lamp.Read.Time = lamp.Computed.Time = kDay + 0.25;
    lamp.Computed.MS9 = 334;
    lamp.Computed.MS9Std = 3;
    lamp.Computed.Temperature = 19;
    Show(f);
    const Graph& ds = Ds();
    const Graph& sl = *page.GraphOf(1, kSlGraph);
    struct Case {
        const Graph& graph;
        const LinesWithPoints& member;
        int index;
        const char* text;
    };
    // An index past the member's points, or a member that is not in the graph, gives an empty
    // text.
    const Case cases[] = {
        {ds, ds.NewOzone, 0,
         "185 ds o3 new\n20/06/2024 10:30:00 UTC\nozone 325.4 \u00B1 0.8 DU\nmu 1.752, ND filter 2, 27 \u00B0C"},
        {ds, ds.OldOzone, 0,
         "185 ds o3 old\n20/06/2024 10:30:00 UTC\nozone 321.0 \u00B1 1.1 DU\nmu 1.752, ND filter 2, 27 \u00B0C"},
        {ds, ds.NewOzone, 1,
         "185 ds o3 new\n20/06/2024 11:00:00 UTC\nozone 301.0 \u00B1 0.4 DU, mean without the block's most deviating "
         "record\nmu 1.750, 0 \u00B0C"},
        {ds, ds.Aod, 0, "185 ds aod\n20/06/2024 10:30:00 UTC\nAOD 0.300 \u00B1 0.021\nmu 1.752, ND filter 2, 27 \u00B0C"},
        {sl, sl.NewSo2, 0, "185 sl R6\n20/06/2024 06:00:00 UTC\nR6 334 \u00B1 3\n19 \u00B0C"},
        {ds, ds.NewOzone, 2, ""},
        {ds, sl.NewSo2, 0, ""},  // not a member of that graph
    };
    for (const Case& c : cases) EXPECT_EQ(PointInformation(c.graph, c.member, c.index), c.text);
}

TEST_F(ChartModelTest, FilterLampsFollowTheIncludedFilters) {
    // Until ShowOptions is called, every filter is lit.
    EXPECT_TRUE(page.Filters.Lit(0));  // every filter is included until the options say otherwise
    opt.UseND = {true, false, true, true, true, false};
    page.ShowOptions(opt);
    for (int filter = 0; filter < FilterIndicators::kCount; ++filter) {
        EXPECT_EQ(page.Filters.Lit(filter), opt.UseND[static_cast<std::size_t>(filter)]) << filter;
        EXPECT_EQ(FilterIndicators::Caption(filter), std::to_string(filter));
    }
    // Numbers outside 0..5 are never lit.
    EXPECT_FALSE(page.Filters.Lit(6));
    EXPECT_FALSE(page.Filters.Lit(-1));
    // The hint gives the wheel position as 64 times the filter number, and says whether the
    // observations are included.
    EXPECT_EQ(page.Filters.Hint(1), "ND filter 1 (FW2 position 64): observations left out (Options, \"FW2 positions to include\")");
    EXPECT_EQ(page.Filters.Hint(2), "ND filter 2 (FW2 position 128): observations included");
}

TEST_F(ChartModelTest, AodAndO3tOnlyWhileCalculated) {
    // Without the calculations the two choices give "Nothing".
    for (ToPlotChoice choice : {ToPlotChoice::AOD, ToPlotChoice::O3T}) {
        // AOD and ozone temperature are refused while their calculations are off, so the choice
        // falls back to Nothing.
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
        // ShowOptions reports true exactly when the current choice had to be dropped.
        EXPECT_EQ(page.ShowOptions(opt), c.after != c.chosen);
        EXPECT_EQ(page.Choices.ToPlot, c.after);
        EXPECT_EQ(page.Choices.TeEnabled, c.after == ToPlotChoice::SL);
        if (c.after == ToPlotChoice::Nothing) {
            // Once the choice falls back to Nothing, the right axis returns to its default range
            // and the dropped members are hidden.
            EXPECT_EQ(page.RightAxis.Range, (AxisRange{-10, 10}));
            EXPECT_FALSE(Ds().Aod.IsActive());
            EXPECT_FALSE(Ds().OzoneTemperature.IsActive());
        }
    }
}

TEST_F(ChartModelTest, DeletingAPointRearrangesTheAxesAndTheDayAverage) {
    FileFixture f;
    f.Ds(8, 300);
    f.Ds(9, 350);
    Show(f);
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{300, 350}));
    page.DeletePoint(Ds().OldOzone, 1);
    EXPECT_EQ(Ds().OldOzone.Count(), 1);
    // Only 300 remains: 300..300 is widened to 285..315 and rounded outward to 280..320.
    EXPECT_EQ(page.LeftAxis.Range, (AxisRange{280, 320}));  // widened, then rounded again to tens
    EXPECT_DOUBLE_EQ(Ds().OldOzone.Average.Points()[0].Y, 300);
}

// "Avg": the day's mean of each quantity shown, from its first to its last point.
TEST_F(ChartModelTest, AvgShowsTheDayMeanOfTheValuesShown) {
    FileFixture f;
    f.Ds(8, 300);
    f.Ds(12, 310);
    f.Ds(15, 332);
    Show(f);
    page.Choices.OldAvg = true;
    page.AvgClick(false);
    const ChartSeries& average = Ds().OldOzone.Average;
    EXPECT_TRUE(average.Active);
    EXPECT_TRUE(average.InLegend);
    ASSERT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.Points()[0].X, kDay + 8.0 / 24);
    EXPECT_DOUBLE_EQ(average.Points()[1].X, kDay + 15.0 / 24);
    // The mean of 300, 310 and 332 is 314, drawn from the first point's time to the last.
    EXPECT_DOUBLE_EQ(average.Points()[1].Y, 314);
    EXPECT_FALSE(Ds().NewOzone.Average.Active);
    page.Choices.OldAvg = false;
    page.AvgClick(false);
    EXPECT_FALSE(average.Active);
}

TEST(AxisLimitsModelTest, PresetsOkAndCancel) {
    GraphPageChoices choices;
    AxisLimitsModel dialog;
    ASSERT_TRUE(dialog.Open(ClickedAxis::Left, choices, {290.5, 320.7}, {-10, 10}));
    EXPECT_EQ(dialog.PresetCaptions[0], "100/600");
    // Opened limits are cut toward zero: 290.5 gives "290" and 320.7 gives "320", while -47.2
    // below gives "-47" and not "-48".
    EXPECT_EQ(dialog.MinText, "290");
    EXPECT_EQ(dialog.MaxText, "320");
    dialog.ChoosePreset(1);
    AxisLimitsModel::Outcome ok = dialog.Accept();
    ASSERT_TRUE(ok.Accepted);
    EXPECT_EQ(ok.Range, (AxisRange{200, 500}));
    // Cancelling returns the range as opened and shown, 290..320, even after a preset was chosen.
    EXPECT_EQ(dialog.Cancelled(), (AxisRange{290, 320}));

    dialog.MinText = "2o0";
    ok = dialog.Accept();
    EXPECT_FALSE(ok.Accepted);
    EXPECT_NE(ok.Message.find("\"2o0\" is not a number"), std::string::npos);
    dialog.MinText = "600";
    // A minimum of 600 above the preset's maximum of 500 is refused.
    EXPECT_FALSE(dialog.Accept().Accepted);

    // The right axis opens only for a quantity with presets; other axes reuse the last ones.
    EXPECT_FALSE(dialog.Open(ClickedAxis::Right, choices, {}, {}));
    choices.ToPlot = ToPlotChoice::SL;
    // Nothing and SL have no right-axis presets, so the dialog does not open.
    EXPECT_FALSE(dialog.Open(ClickedAxis::Right, choices, {}, {}));
    choices.ToPlot = ToPlotChoice::O3T;
    ASSERT_TRUE(dialog.Open(ClickedAxis::Right, choices, {}, {-47.2, -40.9}));
    EXPECT_EQ(dialog.PresetCaptions[2], "-60/-30");
    EXPECT_EQ(dialog.EditedAxis, VerticalAxis::Right);
    EXPECT_EQ(dialog.MinText, "-47");
    // An other axis reuses the last presets, here those of ozone temperature.
    ASSERT_TRUE(dialog.Open(ClickedAxis::Other, GraphPageChoices{}, {}, {1, 2}));
    EXPECT_EQ(dialog.PresetCaptions[0], "-80/-10");
    choices.Ozone = false;
    // With ozone hidden, the left axis does not open either.
    EXPECT_FALSE(dialog.Open(ClickedAxis::Left, choices, {}, {}));
}

TEST(TimeAxisTest, TitleNamesTheDaysOfTheRange) {
    const DateTime d = EncodeDate(2019, 6, 21);
    struct Case {
        const char* name;
        std::optional<AxisRange> range;
        const char* title;
    };
    // A range ending exactly at midnight names only its first day. Past about a week "hours" is
    // dropped. Day numbers follow each year, so 2016's last day is 366.
    const Case cases[] = {
        {"no data", std::nullopt, "UTC"},
        {"a day", AxisRange{d + 0.3, d + 0.7}, "Jun 21, 2019 (172) UTC hours"},
        {"two days", AxisRange{d + 0.6, d + 1.2}, "Jun 21-22, 2019 (172-173) UTC hours"},
        {"ending at midnight", AxisRange{d + 0.5, d + 1}, "Jun 21, 2019 (172) UTC hours"},
        {"across a month", AxisRange{EncodeDate(2019, 6, 30) + 0.5, EncodeDate(2019, 7, 1) + 0.2},
         "Jun 30 - Jul 01, 2019 (181-182) UTC hours"},
        {"a week", AxisRange{d, d + 6.5}, "Jun 21-27, 2019 (172-178) UTC"},
        {"across years", AxisRange{EncodeDate(2016, 12, 31) + 0.8, EncodeDate(2019, 1, 2) + 0.5},
         "Dec 31, 2016 - Jan 02, 2019 (366-002) UTC"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeAxisTitle(c.range), c.title) << c.name;
}

// Labels 7 pixels a character, as a small screen font gives them.
TEST(TimeAxisTest, TicksFitTheWidthFromMinutesToDecades) {
    // Seven pixels a character stands in for a small screen font.
    const TextWidth width = [](const std::string& text) { return 7.0 * static_cast<double>(text.size()); };
    const DateTime d = EncodeDate(2019, 6, 21);
    const double minute = 1.0 / 1440;
    const double hour = 1.0 / 24;
    struct Case {
        const char* name;
        AxisRange range;
        double pixels;
        const char* pattern;
        double step;
        DateTime first;
    };
    // The first tick is the range start rounded up to the step. 9.2 hours is 9:12, which gives
    // 9:20 on a 10-minute step, and 0.26 days gives 09 on a 3-hour step. Month steps are 365.25/12
    // = 30.4375 days.
    const Case cases[] = {
        {"two hours", {d + 9.2 * hour, d + 11.2 * hour}, 800, "hh:nn", 10 * minute, d + 9 * hour + 20 * minute},
        {"half a day", {d + 0.25, d + 0.75}, 700, "hh", hour, d + 6 * hour},
        {"half a day, narrow", {d + 0.26, d + 0.75}, 150, "hh", 3 * hour, d + 9 * hour},
        {"four days", {d, d + 4}, 700, "dd/mm/yy", 1, d},
        {"four days, wide", {d + 0.1, d + 4}, 1800, "mmm dd/yy, hh'h'", 6 * hour, d + 6 * hour},
        {"a year", {EncodeDate(2019, 1, 1), EncodeDate(2020, 1, 1)}, 800, "mmm yy", 30.4375, EncodeDate(2019, 1, 1)},
        {"2016 and 2019", {EncodeDate(2016, 1, 20), EncodeDate(2019, 6, 1)}, 700, "mmm yy", 6 * 30.4375,
         EncodeDate(2016, 7, 1)},
        {"three decades", {EncodeDate(1991, 3, 1), EncodeDate(2020, 1, 1)}, 300, "yyyy", 5 * 365.25,
         EncodeDate(1995, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeTicks ticks = ChooseTimeTicks(c.range, c.pixels, width);
        EXPECT_EQ(ticks.Pattern, c.pattern);
        EXPECT_NEAR(ticks.Step, c.step, 1e-9);
        ASSERT_GE(ticks.Ticks.size(), 2u);
        EXPECT_NEAR(ticks.Ticks.front(), c.first, 1e-9);
        // Every label keeps its distance from the next, and no tick lies outside the range.
        for (std::size_t i = 0; i < ticks.Ticks.size(); ++i) {
            EXPECT_GE(ticks.Ticks[i], c.range.Min - 1e-9);
            EXPECT_LE(ticks.Ticks[i], c.range.Max + 1e-9);
            if (i == 0) continue;
            const double apart = (ticks.Ticks[i] - ticks.Ticks[i - 1]) / (c.range.Max - c.range.Min) * c.pixels;
            // Consecutive ticks must be at least a label's width plus kTimeLabelGap apart.
            EXPECT_GE(apart, width(FormatDateTime(ticks.Pattern, ticks.Ticks[i])) + kTimeLabelGap) << i;
        }
    }
    // An empty or reversed range gives no ticks.
    EXPECT_TRUE(ChooseTimeTicks({d, d}, 500, width).Ticks.empty());
    EXPECT_TRUE(ChooseTimeTicks({d + 1, d}, 500, width).Ticks.empty());
}

TEST(LabelThinningTest, LabelsCoveringEarlierOnesAreLeftOut) {
    const std::vector<LabelBox> boxes = {
        {0, 0, 20, 10},                                    // written
        {15, 2, 20, 10},                                   // covers the first
        {30, 0, 20, 10},                                   // covers only the second, which is not written
        {200, 50, 20, 10},                                 // far away
        {219, 59, 5, 5},                                   // covers the one before by a corner
        {0, 10, 20, 10},                                   // touches the first edge to edge
        {std::numeric_limits<double>::quiet_NaN(), 0, 5, 5},  // nowhere
        {-60, -5, 300, 6},                                 // wide, over the first and the third
    };
    // Boxes are taken in order, and a box is left out only when it overlaps one already written.
    // Touching edge to edge does not count as overlap, and a NaN box is never written.
    EXPECT_EQ(ThinLabels(boxes), (std::vector<bool>{true, false, true, true, false, true, false, false}));

    // Many labels of mixed sizes: none written covers another, and each left out covers a written one.
    std::vector<LabelBox> many;
    // A fixed-seed linear congruential generator makes the 600 boxes the same on every run.
    // Shifting by 8 drops the weakest low bits.
    unsigned state = 12345;
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 600; ++i) many.push_back({next(900), next(500), 8 + next(60), 6 + next(14)});
    const std::vector<bool> written = ThinLabels(many);
    // The comparisons are strict, so boxes that only share an edge do not overlap, as in the sixth
    // hand-made box.
    auto overlap = [](const LabelBox& a, const LabelBox& b) {
        return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
               b.Top < a.Top + a.Height;
    };
    for (std::size_t i = 0; i < many.size(); ++i) {
        bool coversWritten = false;
        for (std::size_t j = 0; j < i; ++j) coversWritten = coversWritten || (written[j] && overlap(many[i], many[j]));
        // This is the thinning rule itself: a box is written exactly when no earlier written box
        // overlaps it.
        EXPECT_EQ(written[i], !coversWritten) << i;
    }
}

}  // namespace
}  // namespace quorvane
