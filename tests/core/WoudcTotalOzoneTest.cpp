// SPDX-License-Identifier: GPL-3.0-or-later
// WOUDC TotalOzone files: the daily values, the tables of a month file, the station metadata in the
// settings file, and what stops an export. Every file written passes the format validator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WoudcFileValidator.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "output/WoudcDaily.h"
#include "output/WoudcExport.h"
#include "output/WoudcStation.h"
#include "output/WoudcStationEntry.h"
#include "output/WoudcTotalOzoneFile.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadAll;
using testing_support::TemporaryDirectory;
using woudc_testing::ExtCsvTable;
using woudc_testing::ParseExtCsv;
using woudc_testing::TableNamed;
using woudc_testing::WoudcFileViolations;
using woudc_testing::WoudcViolations;

// Brace initialisation fills hours, ozone, so2, mu and ozoneStd in that order, so {9.0, 320.0, 0,
// 1.5, 4.0} gives a block failing on its standard deviation.
struct Block {
    double hours;
    double ozone;
    double so2 = 0;
    double mu = 1.5;
    double ozoneStd = 0.5;  // above the default MaxStd of 2.5 the block fails quality control
};

class WoudcTest : public ::testing::Test {
protected:
    // Settings are loaded from a Quorvane.ini in the temporary directory, so station metadata
    // saved during a test goes to a file of its own.
    void SetUp() override {
        ASSERT_FALSE(temporary_.Path().empty()) << "no temporary directory";
        fs::create_directories(Output());
        settings_.Load(temporary_.Path("Quorvane.ini"));
    }

    std::string Output() const { return temporary_.Path("woudc"); }

    // A processed day of instrument 186 at El Arenosillo (longitude 6.73 west, as B-files give it).
    BFileContent& Day(int year, int month, int dayOfMonth, int instrument = 186) {
        // The B-file name is b, the three-digit day of the year, the two-digit year and the
        // instrument: 19 June 2019 on instrument 186 gives "b17019.186".
        const DateTime date = EncodeDate(year, month, dayOfMonth);
        const std::string name = StringPrintf("b%03d%02d.%03d", DayOfYear(date), year % 100, instrument);
        days_.push_back(std::make_unique<BFileContent>(temporary_.Path(name), static_cast<int>(days_.size()) + 1));
        BFileContent& content = *days_.back();
        content.Header = std::make_unique<DH>(name);
        content.DhCount = 1;
        content.DayComplete = true;
        DH& header = *content.Header;
        header.Date = date;
        header.Location = "El Arenosillo";
        header.Latitude = 37.1;
        header.Longitude = 6.73;
        header.CarriedConstants.Model = "mkiii";
        // The constants in force point into the header's own carried constants, so a test changing
        // CarriedConstants (such as TimeCorrection) changes what the export uses.
        header.ConstantsInForce = &header.CarriedConstants;
        return content;
    }

    static void Add(BFileContent& content, BFileContent::BlockList& list, const char* kind, const Block& b) {
        ScanMeasurement& block = *list.Add(5, content.Header.get(), false);
        block.Kind = kind;
        BlockSummary& s = block.Computed;
        // The block's minutes and its date-time both come from the decimal hour: 8.25 gives 495
        // minutes and the date plus 8.25 / 24 days.
        s.Minutes = b.hours * 60;
        s.Time = content.Header->Date + b.hours / 24;
        s.Ozone = b.ozone;
        s.OzoneStd = b.ozoneStd;
        s.SO2 = b.so2;
        s.Mu = b.mu;
    }
    static void AddDs(BFileContent& content, const Block& b) { Add(content, content.DsBlocks, "ds", b); }
    static void AddZs(BFileContent& content, const Block& b) { Add(content, content.ZsBlocks, "zs", b); }

    void SetStation(int instrument = 186, const std::string& agency = "INTA") {
        WoudcStation station;
        station.Agency = agency;
        station.StationId = 213;
        station.Country = "ESP";
        station.Height = 41;
        SaveWoudcStation(settings_, instrument, station);
    }

    // The default date of writing, 1 August 2019, lies after every day these tests use.
    WoudcExportPlan Plan(DateTime writtenOn = EncodeDate(2019, 8, 1)) const {
        std::vector<const BFileContent*> contents;
        for (const auto& day : days_) contents.push_back(day.get());
        return PlanWoudcExport(contents, settings_, opt_, Output(), writtenOn);
    }

    // Writes the plan and checks every file against the format rules.
    std::vector<std::string> Export(const WoudcExportPlan& plan, bool overwrite = false) const {
        const std::vector<std::string> written = WriteWoudcExport(plan, overwrite);
        for (const std::string& path : written) EXPECT_EQ(WoudcFileViolations(path), "") << path;
        return written;
    }

    TemporaryDirectory temporary_{"quorvane-woudc"};
    SettingsFile settings_;
    Options opt_;
    std::vector<std::unique_ptr<BFileContent>> days_;
};

// Three passing DS blocks: ozone (300 + 302 + 310) / 3 = 304.0, times from 8.25 to 16.00 with mean
// 36.75 / 3 = 12.25, SO2 (−0.4 − 0.2 + 0.1) / 3 = −0.17 printed as −0.2; the 900 DU block is left
// out.
TEST_F(WoudcTest, DailyRowTakesThePassingDirectSunBlocks) {
    BFileContent& day = Day(2019, 6, 19);
    AddDs(day, {8.25, 300.0, -0.4, 1.2});
    AddDs(day, {12.5, 302.0, -0.2, 2.0});
    AddDs(day, {16.0, 310.0, 0.1, 3.0});
    AddDs(day, {17.0, 900.0, 5.0, 1.1, 5.0});  // fails quality control
    AddZs(day, {10.0, 250.0});                 // direct sun wins
    const std::optional<WoudcDaily> daily = WoudcDailyOf(day, opt_);
    ASSERT_TRUE(daily);
    // Population standard deviation sqrt(56/3) = 4.32 (the sample one would be 5.3); harmonic mean
    // of mu 3 / (1/1.2 + 1/2 + 1/3) = 1.800 (the plain mean would be 2.067).
    EXPECT_EQ(daily->Row(), "2019-06-19,9,DS,304.0,4.3,8.25,16.00,12.25,3,1.800,-0.2");

    // Recalculated, the block times carry the time correction of the constants (a quarter hour).
    day.Header->CarriedConstants.TimeCorrection = 0.25;
    EXPECT_EQ(WoudcDailyOf(day, opt_)->Row(), daily->Row());
    opt_.Recalculate = true;
    EXPECT_EQ(WoudcDailyOf(day, opt_)->Row(), "2019-06-19,9,DS,304.0,4.3,8.50,16.25,12.50,3,1.800,-0.2");
}

// Ozone (330.04 + 331.0) / 2 = 330.52 prints 330.5, with population deviation 0.48 shown as 0.5;
// the mean time (7 + 19.5) / 2 = 13.25 and SO2 (1.0 + 0.5) / 2 = 0.75 prints 0.8.
TEST_F(WoudcTest, ZenithSkyServesADayWithoutPassingDirectSun) {
    BFileContent& day = Day(2019, 6, 20);
    AddDs(day, {9.0, 320.0, 0, 1.5, 4.0});  // fails
    AddZs(day, {7.0, 330.04, 1.0, 2.5});
    AddZs(day, {19.5, 331.0, 0.5, 2.5});
    const std::optional<WoudcDaily> daily = WoudcDailyOf(day, opt_);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->Row(), "2019-06-20,9,ZS,330.5,0.5,7.00,19.50,13.25,2,2.500,0.8");
}

// A day with no blocks, and a day whose DS and ZS blocks both fail quality control, give no row at
// all.
TEST_F(WoudcTest, DayWithoutPassingBlocksGivesNoRow) {
    BFileContent& empty = Day(2019, 6, 21);
    EXPECT_FALSE(WoudcDailyOf(empty, opt_));
    BFileContent& failing = Day(2019, 6, 22);
    AddDs(failing, {9.0, 320.0, 0, 1.5, 4.0});
    AddZs(failing, {9.0, 320.0, 0, 1.5, 4.0});
    EXPECT_FALSE(WoudcDailyOf(failing, opt_));
}

// Days 1, 2 and 5 of June have data, day 3 only a header and day 4 no file; each month gets one
// file named after its first day with a row.
TEST_F(WoudcTest, MonthWithAGapDayAndADayWithNothing) {
    SetStation();
    // Printed 300.1, 300.1 and 300.0: MONTHLY 300.1 from them, where the unrounded days (300.06,
    // 300.06, 300.02) would give 300.0; their sample standard deviation 0.058 prints as 0.1.
    AddDs(Day(2019, 6, 1), {10, 300.06});
    AddDs(Day(2019, 6, 2), {10, 300.06});
    Day(2019, 6, 3);  // nothing observed
    AddDs(Day(2019, 6, 5), {10, 300.02});
    AddDs(Day(2019, 7, 1), {10, 280});
    const WoudcExportPlan plan = Plan();
    EXPECT_TRUE(plan.Problems.empty());
    EXPECT_TRUE(plan.Notes.empty());
    const std::vector<std::string> written = Export(plan);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(fs::path(written[0]).filename(), "20190601.Brewer.MKIII.186.INTA.csv");
    EXPECT_EQ(fs::path(written[1]).filename(), "20190701.Brewer.MKIII.186.INTA.csv");

    const std::vector<ExtCsvTable> june = ParseExtCsv(ReadAll(written[0]));
    const ExtCsvTable& daily = TableNamed(june, "DAILY");
    ASSERT_EQ(daily.Rows.size(), 3u);
    EXPECT_EQ(daily.Rows[0][0], "2019-06-01");
    EXPECT_EQ(daily.Rows[1][0], "2019-06-02");
    EXPECT_EQ(daily.Rows[2][0], "2019-06-05");
    // The first TIMESTAMP table gives the first day of data and the second the last, 2019-06-05
    // here, with the time left empty.
    EXPECT_EQ(TableNamed(june, "TIMESTAMP", 0).Rows[0], (std::vector<std::string>{"+00:00:00", "2019-06-01", ""}));
    EXPECT_EQ(TableNamed(june, "TIMESTAMP", 1).Rows[0], (std::vector<std::string>{"+00:00:00", "2019-06-05", ""}));
    EXPECT_EQ(TableNamed(june, "MONTHLY").Rows[0], (std::vector<std::string>{"2019-06-01", "300.1", "0.1", "3"}));

    const std::vector<ExtCsvTable> july = ParseExtCsv(ReadAll(written[1]));
    // A single day gives a standard deviation of 0.0 and a count of 1.
    EXPECT_EQ(TableNamed(july, "MONTHLY").Rows[0], (std::vector<std::string>{"2019-07-01", "280.0", "0.0", "1"}));
}

TEST_F(WoudcTest, MonthlyRoundsHalfwayUpFromThePrintedValues) {
    const auto monthly = [](std::vector<double> ozone) {
        std::vector<WoudcDaily> days;
        for (double value : ozone) {
            days.emplace_back();
            days.back().ColumnO3 = value;
        }
        const WoudcMonthly m = WoudcMonthly::Of(days);
        return m.ColumnO3 + " " + m.StdDevO3 + " " + std::to_string(m.Npts);
    };
    // Sample standard deviation of 300.0 and 300.1 is sqrt(0.005) = 0.0707, printed 0.1; for 250
    // and 350 it is sqrt(5000) = 70.71, printed 70.7.
    EXPECT_EQ(monthly({300.0, 300.1}), "300.1 0.1 2");        // mean 300.05 exactly
    EXPECT_EQ(monthly({300.0, 300.0, 300.1, 300.1}), "300.1 0.1 4");
    EXPECT_EQ(monthly({250.0, 350.0}), "300.0 70.7 2");       // sample standard deviation
    EXPECT_EQ(monthly({312.3}), "312.3 0.0 1");
}

TEST_F(WoudcTest, LongitudeIsWrittenEastPositive) {
    struct Case {
        double bFileLongitude;  // west positive
        const char* written;
    };
    // B-files give west as positive, so the sign is flipped; 0.0 must print as "0", never as "-0".
    for (const Case& c : {Case{6.73, "-6.73"}, Case{-9.8, "9.8"}, Case{0.0, "0"}, Case{-179.5, "179.5"}}) {
        SCOPED_TRACE(c.written);
        BFileContent& day = Day(2019, 6, 19);
        day.Header->Longitude = c.bFileLongitude;
        AddDs(day, {10, 300});
        SetStation();
        // Every case writes the same month's file name, so the export runs with overwrite set.
        const std::vector<std::string> written = Export(Plan(), true);
        ASSERT_EQ(written.size(), 1u);
        const std::vector<ExtCsvTable> tables = ParseExtCsv(ReadAll(written[0]));
        const ExtCsvTable& location = TableNamed(tables, "LOCATION");
        EXPECT_EQ(location.Rows[0], (std::vector<std::string>{"37.1", c.written, "41"}));
        // Clearing the days keeps each case to its own single day.
        days_.clear();
    }
}

// The range is inclusive: 100.0 and 700.0 stay, 99.9 and 700.1 are left out, each with a note in
// the plan; June 1 being left out makes the file take June 2 as its name.
TEST_F(WoudcTest, OzoneOutsideTheRangeLeavesTheDayOutWithANote) {
    SetStation();
    AddDs(Day(2019, 6, 1), {10, 99.9});
    AddDs(Day(2019, 6, 2), {10, 100.0});
    AddDs(Day(2019, 6, 3), {10, 700.0});
    AddDs(Day(2019, 6, 4), {10, 700.1});
    const WoudcExportPlan plan = Plan();
    ASSERT_EQ(plan.Notes.size(), 2u);
    EXPECT_EQ(plan.Notes[0], "Brewer #186 2019-06-01: DS total ozone 99.9 DU lies outside 100..700 DU; the day is left out");
    EXPECT_NE(plan.Notes[1].find("2019-06-04: DS total ozone 700.1 DU"), std::string::npos);
    const std::vector<std::string> written = Export(plan);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fs::path(written[0]).filename(), "20190602.Brewer.MKIII.186.INTA.csv");
    EXPECT_EQ(TableNamed(ParseExtCsv(ReadAll(written[0])), "DAILY").Rows.size(), 2u);
}

// Only instrument 186 lacks metadata, yet the single problem stops the whole plan, so instrument
// 117's complete file is not written either.
TEST_F(WoudcTest, MissingMetadataStopsTheExportAndNamesTheCommand) {
    AddDs(Day(2019, 6, 1), {10, 300});
    AddDs(Day(2019, 6, 1, 117), {10, 300});
    SetStation(117);
    WoudcStation partial;  // no station id and no height
    partial.Agency = "INTA";
    partial.Country = "ESP";
    SaveWoudcStation(settings_, 186, partial);
    const WoudcExportPlan plan = Plan();
    ASSERT_EQ(plan.Problems.size(), 1u);
    EXPECT_EQ(plan.Problems[0], "The WOUDC station metadata of instrument 186 lacks the station id and the height: "
                                "set them with quorvane-cli db woudc 186 --station-id NNN --height M");
    EXPECT_THROW(WriteWoudcExport(plan, true), WoudcExportError);
    EXPECT_TRUE(fs::is_empty(Output())) << "nothing may be written, not even instrument 117's file";
}

TEST_F(WoudcTest, ModelThatIsNoBrewerModelStopsTheExport) {
    SetStation();
    BFileContent& day = Day(2019, 6, 1);
    AddDs(day, {10, 300});
    day.Header->CarriedConstants.Model = "dobson";
    const WoudcExportPlan plan = Plan();
    ASSERT_EQ(plan.Problems.size(), 1u);
    EXPECT_NE(plan.Problems[0].find("\"dobson\""), std::string::npos);
    // Names are matched without regard to case and "MK3" also maps to MKIII; an empty word or an
    // unknown model like "mkvi" gives an empty name.
    for (const auto& [word, model] : std::vector<std::pair<std::string, std::string>>{
             {"mkii", "MKII"}, {"MK3", "MKIII"}, {"mkiv", "MKIV"}, {"mkv", "MKV"}, {"", ""}, {"mkvi", ""}}) {
        EXPECT_EQ(WoudcModelName(word), model) << word;
    }
}

TEST_F(WoudcTest, FileOfTheSameMonthIsReplacedOnlyWhenAsked) {
    SetStation();
    AddDs(Day(2019, 6, 2), {10, 300});
    const std::vector<std::string> first = Export(Plan());
    ASSERT_EQ(first.size(), 1u);
    // Another instrument's file of the same month lies in the output directory; it must survive
    // every rewrite below.
    const std::string otherInstrument = temporary_.Write("woudc/20190601.Brewer.MKIII.117.INTA.csv", "kept");

    // Day 1 arrives: the month's file now begins a day earlier, under another name.
    AddDs(Day(2019, 6, 1), {10, 310});
    WoudcExportPlan again = Plan();
    ASSERT_EQ(again.Files.size(), 1u);
    EXPECT_EQ(fs::path(again.Files[0].Path).filename(), "20190601.Brewer.MKIII.186.INTA.csv");
    // ExistingWoudcFiles reports the earlier file of the same month even though the new file has a
    // different name.
    EXPECT_EQ(ExistingWoudcFiles(again), first);
    EXPECT_THROW(WriteWoudcExport(again, false), WoudcExportError);
    EXPECT_FALSE(fs::exists(again.Files[0].Path));

    Export(again, true);
    // With overwrite set the new file is written and the older file of the month is removed.
    EXPECT_FALSE(fs::exists(first[0])) << "a month never has two files";
    EXPECT_EQ(TableNamed(ParseExtCsv(ReadAll(again.Files[0].Path)), "DAILY").Rows.size(), 2u);
    EXPECT_EQ(ReadAll(otherInstrument), "kept");

    // The same name again: refused, then overwritten in place, with no temporary file left.
    AddDs(Day(2019, 6, 3), {10, 320});
    again = Plan();
    EXPECT_EQ(ExistingWoudcFiles(again), std::vector<std::string>{again.Files[0].Path});
    EXPECT_THROW(WriteWoudcExport(again, false), WoudcExportError);
    Export(again, true);
    EXPECT_EQ(TableNamed(ParseExtCsv(ReadAll(again.Files[0].Path)), "DAILY").Rows.size(), 3u);
    // Only two files remain, instrument 186's and the other instrument's, so no temporary file was
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Output()), fs::directory_iterator()), 2);
}

TEST_F(WoudcTest, TextsNamesAndTheDateOfWriting) {
    // Spaces in the agency become hyphens in the file name but stay as written inside the file.
    SetStation(186, "Agencia Estatal de Meteorologia");
    BFileContent& day = Day(2019, 6, 30);
    day.Header->Location = "Izana, Tenerife \xF1";  // a comma, and Latin-1 from a station computer
    AddDs(day, {10, 300});
    WoudcStation station = *LoadWoudcStation(settings_, 186);
    station.ScientificAuthority = "A. \"Toni\" Redondas";
    SaveWoudcStation(settings_, 186, station);
    // Written, by the clock, before the data: the date of writing is the last day.
    const std::vector<std::string> written = Export(Plan(EncodeDate(2019, 6, 1)));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fs::path(written[0]).filename(), "20190630.Brewer.MKIII.186.Agencia-Estatal-de-Meteorologia.csv");
    const std::string text = ReadAll(written[0]);
    // The authority field holds double quotes, so it is quoted and each inner quote doubled.
    EXPECT_NE(text.find("\n2019-06-30,Agencia Estatal de Meteorologia,1.0,\"A. \"\"Toni\"\" Redondas\"\n"),
              std::string::npos)
        << text;
    // The Latin-1 byte 0xF1 is written as the UTF-8 pair 0xC3 0xB1, and the name, which has a
    // comma, is quoted.
    EXPECT_NE(text.find("\nSTN,213,\"Izana, Tenerife \xC3\xB1\",ESP,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("#MONTHLY\nDate,ColumnO3,StdDevO3,Npts\n2019-06-30,300.0,0.0,1\n"), std::string::npos);
    // MONTHLY is the last table and the file ends with a single line feed.
    EXPECT_TRUE(text.ends_with("2019-06-30,300.0,0.0,1\n"));
}

// A file whose day did not complete, or that has no day header, contributes nothing, so no file is
// planned.
TEST_F(WoudcTest, FailedFilesAndFilesWithoutDayHeaderAreLeftOut) {
    SetStation();
    BFileContent& failed = Day(2019, 6, 1);
    AddDs(failed, {10, 300});
    failed.DayComplete = false;
    BFileContent& noHeader = Day(2019, 6, 2);
    AddDs(noHeader, {10, 300});
    noHeader.DhCount = 0;
    EXPECT_TRUE(Plan().Files.empty());
}

TEST_F(WoudcTest, StationMetadataKeepsItsOwnSectionAndBacksUpTheSettings) {
    const std::string path = temporary_.Path("Quorvane.ini");
    settings_.SetString("Options", "MaxStd", "2.3");
    settings_.SetString("Instruments", "Index001", "186");
    settings_.SetString("186", "Colour", "255");
    settings_.Save();
    ASSERT_TRUE(settings_.Load(path));
    // Another program adds a calibration meanwhile; it stays.
    std::ofstream(path, std::ios::app) << "[Instrument#186Calibration001]\nStartingDate=43600\n";
    const std::string before = ReadAll(path);
    WoudcStation station;
    station.Agency = "INTA";
    station.StationId = 13;
    station.Country = "ESP";
    station.GawId = "ARN";
    station.Height = 41.5;
    station.ScientificAuthority = "A. Redondas";
    station.Version = "2.1";
    SaveWoudcStation(settings_, 186, station);
    // Before writing, the file's previous content is copied to Quorvane.bak.
    EXPECT_EQ(ReadAll(temporary_.Path("Quorvane.bak")), before);
    const std::string after = ReadAll(path);
    SettingsFile untouched;
    untouched.LoadText(before);
    EXPECT_TRUE(after.starts_with(untouched.ToText())) << after;
    // The station id is written with three digits, 13 as "013".
    EXPECT_NE(after.find("[WOUDC#186]\nAgency=INTA\nStationId=013\nCountry=ESP\nGawId=ARN\nHeight=41.5\n"
                         "ScientificAuthority=A. Redondas\nVersion=2.1\n"),
              std::string::npos)
        << after;

    SettingsFile reloaded(path);
    const std::optional<WoudcStation> loaded = LoadWoudcStation(reloaded, 186);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->StationId, 13);
    EXPECT_EQ(loaded->Height, 41.5);
    EXPECT_EQ(loaded->Version, "2.1");
    EXPECT_TRUE(loaded->MissingValues().empty());
    EXPECT_FALSE(LoadWoudcStation(reloaded, 185));
    EXPECT_EQ(WoudcStationInstruments(reloaded), std::vector<int>{186});
}

TEST(WoudcValueChecks, AcceptGoodValuesAndNameWhatIsWrong) {
    // A country must be three upper-case letters; a version is digits, a point and digits.
    EXPECT_EQ(WoudcCountryProblem("ESP"), "");
    for (const char* bad : {"esp", "ES", "SPAIN", "E1P"}) EXPECT_NE(WoudcCountryProblem(bad), "") << bad;
    EXPECT_EQ(WoudcVersionProblem("1.0"), "");
    EXPECT_EQ(WoudcVersionProblem("10.12"), "");
    for (const char* bad : {"1", "1.", ".1", "1.0.1", "v1.0", ""}) EXPECT_NE(WoudcVersionProblem(bad), "") << bad;
    // Station id 1 passes and 1000 fails; a height of 12000 fails and −20 passes.
    EXPECT_EQ(WoudcStationIdProblem(1), "");
    EXPECT_NE(WoudcStationIdProblem(1000), "");
    EXPECT_NE(WoudcHeightProblem(12000), "");
    EXPECT_EQ(WoudcHeightProblem(-20), "");
    // Texts must be valid UTF-8 on one line: the same name in Latin-1 fails.
    EXPECT_EQ(WoudcTextProblem("L\xC3\xB3pez"), "");
    EXPECT_NE(WoudcTextProblem("L\xF3pez"), "");
    EXPECT_NE(WoudcTextProblem("two\nlines"), "");
}

// The validator must see each rule broken, or a fault of the writer could slip through it.
TEST(WoudcValidatorTest, CatchesEveryKindOfFault) {
    const std::string name = "20190619.Brewer.MKIII.186.INTA.csv";
    const std::string good =
        "* comment\n#CONTENT\nClass,Category,Level,Form\nWOUDC,TotalOzone,1.0,1\n\n"
        "#DATA_GENERATION\nDate,Agency,Version,ScientificAuthority\n2019-07-01,INTA,1.0,\n\n"
        "#PLATFORM\nType,ID,Name,Country,GAW_ID\nSTN,213,El Arenosillo,ESP,\n\n"
        "#INSTRUMENT\nName,Model,Number\nBrewer,MKIII,186\n\n"
        "#LOCATION\nLatitude,Longitude,Height\n37.1,-6.73,41\n\n"
        "#TIMESTAMP\nUTCOffset,Date,Time\n+00:00:00,2019-06-19,\n\n"
        "#DAILY\nDate,WLCode,ObsCode,ColumnO3,StdDevO3,UTC_Begin,UTC_End,UTC_Mean,nObs,mMu,ColumnSO2\n"
        "2019-06-19,9,DS,300.0,1.0,8.00,16.00,12.00,3,1.800,0.0\n"
        "2019-06-20,9,ZS,300.1,1.0,8.00,16.00,12.00,3,1.800,-0.2\n\n"
        "#TIMESTAMP\nUTCOffset,Date,Time\n+00:00:00,2019-06-20,\n\n"
        "#MONTHLY\nDate,ColumnO3,StdDevO3,Npts\n2019-06-19,300.1,0.1,2\n";
    // The good file must pass untouched, or every fault case below would prove nothing.
    ASSERT_EQ(WoudcViolations(name, good), std::vector<std::string>{});
    // Each fault changes the first occurrence of its text; the check that it was found keeps a
    // fault case from silently testing the good file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::vector<std::pair<std::string, std::string>> faults{
        {"CRLF", replaced("WOUDC,TotalOzone,1.0,1\n", "WOUDC,TotalOzone,1.0,1\r\n")},
        {"no final LF", good.substr(0, good.size() - 1)},
        {"trailing blank line", good + "\n"},
        {"two blank lines", replaced("\n\n#PLATFORM", "\n\n\n#PLATFORM")},
        {"no blank line", replaced("\n\n#PLATFORM", "\n#PLATFORM")},
        {"blank after name", replaced("#PLATFORM\n", "#PLATFORM\n\n")},
        {"trailing comma in header", replaced("Name,Model,Number\n", "Name,Model,Number,\n")},
        {"empty column dropped", replaced("ESP,\n", "ESP\n")},
        {"tables out of order", replaced("#INSTRUMENT", "#INSTRUMENTS")},
        {"wrong content", replaced("TotalOzone,1.0", "TotalOzone,2.0")},
        {"bad version", replaced("INTA,1.0,", "INTA,1,")},
        {"written before the data", replaced("2019-07-01", "2019-06-19")},
        {"station id", replaced("STN,213", "STN,21")},
        {"country", replaced("ESP", "Spain")},
        {"model", replaced("Brewer,MKIII", "Brewer,mkiii")},
        {"latitude", replaced("37.1,", "97.1,")},
        {"first timestamp", replaced("+00:00:00,2019-06-19,", "+00:00:00,2019-06-19,00:00:00")},
        {"last timestamp", replaced("+00:00:00,2019-06-20,", "+00:00:00,2019-06-19,")},
        {"dates not ascending", replaced("2019-06-20,9,ZS", "2019-06-19,9,ZS")},
        {"obs code", replaced(",ZS,", ",FM,")},
        {"ozone too high", replaced("300.1,1.0", "700.1,1.0")},
        {"ozone decimals", replaced("300.1,1.0", "300.10,1.0")},
        {"hours", replaced("8.00,16.00,12.00,3,1.800,-0.2", "8.0,16.00,12.00,3,1.800,-0.2")},
        {"mean outside", replaced("8.00,16.00,12.00,3,1.800,-0.2", "8.00,16.00,17.00,3,1.800,-0.2")},
        {"mu decimals", replaced("1.800,-0.2", "1.8,-0.2")},
        {"negative zero", replaced(",-0.2\n", ",-0.0\n")},
        {"monthly mean", replaced("2019-06-19,300.1,0.1,2", "2019-06-19,300.2,0.1,2")},
        {"monthly population std", replaced("2019-06-19,300.1,0.1,2", "2019-06-19,300.1,0.0,2")},
        {"monthly count", replaced("2019-06-19,300.1,0.1,2", "2019-06-19,300.1,0.1,3")},
    };
    for (const auto& [fault, text] : faults) EXPECT_NE(WoudcViolations(name, text), std::vector<std::string>{}) << fault;
    // A file name must carry the first day of data, a lower-case .csv extension and the model
    // found inside the file.
    for (const char* badName : {"20190620.Brewer.MKIII.186.INTA.csv", "20190619.Brewer.MKIII.186.INTA.CSV",
                                "20190619.Brewer.MKIV.186.INTA.csv"}) {
        EXPECT_NE(WoudcViolations(badName, good), std::vector<std::string>{}) << badName;
    }
}

// The window's station page: texts checked field by field in the page's order; empty required
// values are left for the export to name.
TEST(WoudcStationEntryTest, TextsAreCheckedInThePagesOrder) {
    // The agency has spaces around it and the country is lower case; both are accepted and the
    // station holds "INTA" and "ESP".
    const WoudcStationTexts good{" INTA ", "213", "esp", "", "41.5", "", "1.1"};
    struct Case {
        const char* name;
        WoudcStationTexts texts;
        const char* field;  // empty: accepted
    };
    auto with = [&](auto change) {
        WoudcStationTexts texts = good;
        change(texts);
        return texts;
    };
    // Only the first bad field in the page's order is named, so Country is reported ahead of the
    // bad Height.
    const Case cases[] = {
        {"good", good, ""},
        {"all empty", WoudcStationTexts{}, ""},
        {"station id not a number", with([](auto& t) { t.StationId = "21x"; }), "Station id"},
        {"station id out of range", with([](auto& t) { t.StationId = "1000"; }), "Station id"},
        {"country of two letters", with([](auto& t) { t.Country = "ES"; }), "Country"},
        {"height not a number", with([](auto& t) { t.Height = "41 m"; }), "Height"},
        {"height out of range", with([](auto& t) { t.Height = "9001"; }), "Height"},
        {"version without a point", with([](auto& t) { t.Version = "2"; }), "Version"},
        {"first of two bad fields", with([](auto& t) { t.Country = "E"; t.Height = "x"; }), "Country"},
        {"a line break in the authority", with([](auto& t) { t.ScientificAuthority = "a\nb"; }), "Scientific authority"},
    };
    for (const Case& c : cases) {
        const WoudcStationEntry entry = CheckWoudcStationTexts(c.texts);
        EXPECT_EQ(entry.Field, c.field) << c.name;
        // Metadata is returned exactly when no field is named, and a problem text always comes
        // with a rejection.
        EXPECT_EQ(entry.Station.has_value(), std::string(c.field).empty()) << c.name;
        if (!entry.Station) {
            EXPECT_FALSE(entry.Problem.empty()) << c.name;
        }
    }
    const WoudcStation station = *CheckWoudcStationTexts(good).Station;
    EXPECT_EQ(station.Agency, "INTA");
    EXPECT_EQ(station.StationId, 213);
    EXPECT_EQ(station.Country, "ESP");
    EXPECT_EQ(*station.Height, 41.5);
    EXPECT_EQ(station.Version, "1.1");
    // With no version entered, the default version is filled in.
    EXPECT_EQ(CheckWoudcStationTexts(WoudcStationTexts{}).Station->Version, WoudcStation::kDefaultVersion);
    // Shown again, the texts give the same metadata.
    const WoudcStationTexts shown = TextsOfWoudcStation(station);
    EXPECT_EQ(shown.StationId, "213");
    EXPECT_EQ(shown.Height, "41.5");
    // With no metadata at all the page shows version "1.0".
    EXPECT_EQ(TextsOfWoudcStation(std::nullopt).Version, "1.0");
}

}  // namespace
}  // namespace quorvane
