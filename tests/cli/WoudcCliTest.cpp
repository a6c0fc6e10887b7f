// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli db woudc and process --woudc: the station metadata in the settings file, the month
// files of a run, refusals, and El Arenosillo 2019 against the results table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CliTestSupport.h"
#include "WoudcFileValidator.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;
using quorvane::woudc_testing::ExtCsvTable;
using quorvane::woudc_testing::ParseExtCsv;
using quorvane::woudc_testing::TableNamed;
using quorvane::woudc_testing::WoudcFileViolations;

// Default status -1 marks a run that never filled it in. out holds standard output and err holds
// standard error.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Every run reads and writes the settings file in the test's own temporary directory. Simulated
// B-files go to data_ and WOUDC files go to woudc_.
class WoudcCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        // woudc_ must exist beforehand, because process --woudc with a directory that does not
        // exist is a usage error.
        fs::create_directories(data_);
        fs::create_directories(woudc_);
    }

    // Standard error is redirected to a file and read back, while RunCommand's output holds
    // standard output only. The file is overwritten by each run, so err belongs to this run alone.
    Outcome Run(const std::string& arguments) const {
        const fs::path errFile = dir_ / "stderr.txt";
        CommandResult run = RunCommand(CliCommand("--settings " + Quoted(settings_) + " " + arguments + " 2>" +
                                                  Quoted(errFile.string())));
        return {run.status, std::move(run.output), ReadFile(errFile)};
    }

    // The agency, station id, country and height must all be given, or db woudc refuses. The
    // height 1200 given here is the one that reappears in the LOCATION tables below.
    void SetStation(int instrument, const std::string& agency = "Test Agency") const {
        const Outcome set = Run("db woudc " + std::to_string(instrument) + " --agency " + Quoted(agency) +
                                " --station-id 999 --country che --height 1200");
        // A failed ASSERT in a void helper only returns from the helper. The calling test goes on,
        // with the failure recorded.
        ASSERT_EQ(set.status, 0) << set.err;
    }

    void Simulate(int instrument, const std::string& date) const {
        const Outcome made = Run("simulate --instrument " + std::to_string(instrument) + " --date " + date +
                                 " --station 'Test Site' --latitude 46.8 --longitude -9.8 --pressure 845 --output " +
                                 Quoted(data_.string()));
        ASSERT_EQ(made.status, 0) << made.err;
    }

    // The files in the WOUDC directory, each checked against the format rules.
    std::vector<fs::path> WrittenFiles() const {
        // Sorting orders the files by name, which begins with the first date. Violations are
        // reported with EXPECT, so every file is still returned.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(woudc_)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) EXPECT_EQ(WoudcFileViolations(file), "") << file;
        return files;
    }

    const TemporaryDirectory temporary_{"quorvane-woudc-cli"};
    const fs::path dir_ = temporary_.Path();
    const std::string settings_ = temporary_.Path("Quorvane.ini");
    const fs::path data_ = dir_ / "data";
    const fs::path woudc_ = dir_ / "woudc";
};

TEST_F(WoudcCliTest, DbWoudcSetsChangesAndListsTheMetadata) {
    ASSERT_EQ(Run("db add-instrument 186").status, 0);
    // The station id keeps its leading zero, and the country "esp" is stored as ESP.
    const Outcome set = Run("db woudc 186 --agency 'INTA Huelva' --station-id 013 --country esp --height 41");
    ASSERT_EQ(set.status, 0) << set.err;
    // The .bak file must exist after the settings file has been rewritten.
    EXPECT_TRUE(fs::exists(dir_ / "Quorvane.bak")) << "the settings file is backed up before it is rewritten";
    // A second call sets only the optional fields. The required ones from the first call stay, as
    // the section check below shows.
    ASSERT_EQ(Run("db woudc 186 --version 1.1 --gaw-id ARN --authority 'A. Redondas'").status, 0);
    // Instrument 033 is not in the database, yet its metadata is accepted, and so is a negative
    // height.
    ASSERT_EQ(Run("db woudc 033 --agency AEMET --station-id 300 --country ESP --height -2.5").status, 0);

    const std::string text = ReadFile(settings_);
    EXPECT_NE(text.find("Index001=186"), std::string::npos) << "the database section stays: " << text;
    // The keys come out in a fixed order (Agency, StationId, Country, GawId, Height,
    // ScientificAuthority, Version), not the order in which they were given.
    EXPECT_NE(text.find("[WOUDC#186]\nAgency=INTA Huelva\nStationId=013\nCountry=ESP\nGawId=ARN\nHeight=41\n"
                        "ScientificAuthority=A. Redondas\nVersion=1.1\n"),
              std::string::npos)
        << text;

    const Outcome list = Run("db list");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("186  colour"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("     WOUDC: agency INTA Huelva, station id 013, country ESP, GAW id ARN, height 41 m, "
                            "scientific authority A. Redondas, version 1.1\n"),
              std::string::npos)
        << list.out;
    // An instrument that has only WOUDC metadata is still listed.
    EXPECT_NE(list.out.find("033  not in the database\n     WOUDC: agency AEMET, station id 300"), std::string::npos)
        << list.out;
    // With the instrument number alone, db woudc prints the stored metadata instead of changing
    // it.
    EXPECT_NE(Run("db woudc 186").out.find("WOUDC: agency INTA Huelva"), std::string::npos);
}

TEST_F(WoudcCliTest, DbWoudcRefusesBadValuesAndIncompleteMetadata) {
    // Each case pairs the arguments with a fragment that standard error must contain.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"db woudc 186 --agency INTA", "the WOUDC station id, country, height must be given too"},
        {"db woudc 186 --agency INTA --station-id 1000 --country ESP --height 41", "--station-id '1000'"},
        {"db woudc 186 --agency INTA --station-id 13 --country Spain --height 41", "--country 'Spain'"},
        {"db woudc 186 --agency INTA --station-id 13 --country ESP --height 41 --version 2", "--version '2'"},
        {"db woudc 186 --agency '' --station-id 13 --country ESP --height 41", "agency"},
        {"db woudc 600 --agency INTA --station-id 13 --country ESP --height 41", "600 is not within 1..500"},
    };
    // Each case must exit with status 2 and name its reason on standard error.
    for (const auto& [arguments, message] : cases) {
        const Outcome refused = Run(arguments);
        EXPECT_EQ(refused.status, 2) << arguments;
        EXPECT_NE(refused.err.find(message), std::string::npos) << arguments << "\n" << refused.err;
    }
    // The settings file must not exist after the refused cases, so no refusal wrote settings.
    EXPECT_FALSE(fs::exists(settings_)) << "nothing saved";
}

TEST_F(WoudcCliTest, ProcessWritesOneFilePerInstrumentAndMonth) {
    Simulate(301, "2024-06-28");
    // Files are grouped by month, so June yields one file with two days, named by the first day
    // present (the 28th).
    Simulate(301, "2024-06-30");  // the 29th is missing
    Simulate(301, "2024-07-01");
    Simulate(302, "2024-06-30");
    SetStation(301);

    // Instrument 302 has no metadata: nothing is written, and the message says how to set it.
    const Outcome missing = Run("process --woudc " + Quoted(woudc_.string()) + " " + Quoted(data_.string()));
    // Status 1 with an empty directory: instrument 301's files are not written either, even though
    // 301 has metadata.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("instrument 302 lacks the agency, the station id, the country and the height: set them "
                               "with quorvane-cli db woudc 302 --agency NAME --station-id NNN --country ISO3 "
                               "--height M"),
              std::string::npos)
        << missing.err;
    EXPECT_TRUE(fs::is_empty(woudc_));

    SetStation(302);
    const Outcome done = Run("process --woudc " + Quoted(woudc_.string()) + " " + Quoted(data_.string()));
    EXPECT_EQ(done.status, 0) << done.err;
    const std::vector<fs::path> files = WrittenFiles();
    ASSERT_EQ(files.size(), 3u);
    // The name joins the first date, Brewer, the model, the instrument and the agency. The
    // agency's space is written as a hyphen ("Test Agency" becomes Test-Agency).
    EXPECT_EQ(files[0].filename(), "20240628.Brewer.MKIII.301.Test-Agency.csv");
    EXPECT_EQ(files[1].filename(), "20240630.Brewer.MKIII.302.Test-Agency.csv");
    EXPECT_EQ(files[2].filename(), "20240701.Brewer.MKIII.301.Test-Agency.csv");
    // The summary lists each file's path with its number of days.
    EXPECT_NE(done.out.find("WOUDC TotalOzone files:\n" + files[0].string() + "  (2 days)\n"), std::string::npos)
        << done.out;
    const std::vector<ExtCsvTable> june = ParseExtCsv(ReadFile(files[0]));
    const ExtCsvTable& daily = TableNamed(june, "DAILY");
    ASSERT_EQ(daily.Rows.size(), 2u);
    EXPECT_EQ(daily.Rows[0][0], "2024-06-28");
    EXPECT_EQ(daily.Rows[1][0], "2024-06-30");
    // Column 2 of DAILY holds the observation code, DS for direct sun.
    EXPECT_EQ(daily.Rows[0][2], "DS");
    // The simulated longitude -9.8 appears as 9.8, so the sign is flipped between the command line
    // and LOCATION. The height comes from the metadata.
    EXPECT_EQ(TableNamed(june, "LOCATION").Rows[0], (std::vector<std::string>{"46.8", "9.8", "1200"}));

    // A second run refuses to overwrite; --force does.
    const std::string before = ReadFile(files[0]);
    const Outcome again = Run("process --woudc " + Quoted(woudc_.string()) + " " + Quoted(data_.string()));
    EXPECT_EQ(again.status, 1);
    // The refusal names the first file, which is the earliest by sort order.
    EXPECT_NE(again.err.find(files[0].string() + " exists already"), std::string::npos) << again.err;
    const Outcome forced = Run("process --woudc " + Quoted(woudc_.string()) + " --force " + Quoted(data_.string()));
    EXPECT_EQ(forced.status, 0) << forced.err;
    // After --force there are still exactly three files, each checked again by WrittenFiles.
    EXPECT_EQ(WrittenFiles().size(), 3u);
}

TEST_F(WoudcCliTest, UsageErrors) {
    Simulate(301, "2024-06-28");
    // --force without --woudc is a usage error.
    EXPECT_EQ(Run("process --force " + Quoted(data_.string())).status, 2) << "--force needs --woudc";
    const Outcome absent = Run("process --woudc " + Quoted((dir_ / "absent").string()) + " " + Quoted(data_.string()));
    // A missing WOUDC directory is a usage error with status 2, not a processing failure.
    EXPECT_EQ(absent.status, 2);
    EXPECT_NE(absent.err.find("no such directory"), std::string::npos) << absent.err;
}

TEST_F(WoudcCliTest, SampleDaysGiveValidFiles) {
    const fs::path samples = fs::path(QUORVANE_SOURCE_DIR) / "samples";
    SetStation(301);
    SetStation(302);
    // --set comes before the command name and changes a setting for this run only.
    const Outcome done =
        Run("--set Recalculate=1 process --quiet --woudc " + Quoted(woudc_.string()) + " " + Quoted(samples.string()));
    EXPECT_EQ(done.status, 0) << done.err;
    const std::vector<fs::path> files = WrittenFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "20240620.Brewer.MKIII.301.Test-Agency.csv");
    // The two sample days give different model names in the file name: MKIII for 301 and MKIV for
    // 302.
    EXPECT_EQ(files[1].filename(), "20240620.Brewer.MKIV.302.Test-Agency.csv");
}

// El Arenosillo 2019, instrument #186, recalculated: the DAILY ozone of each day is the results
// table's day ozone (both are the mean over the passing direct-sun blocks).
TEST_F(WoudcCliTest, ElArenosilloJuneAgreesWithTheResultsTable) {
    const fs::path corpus = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186";
    // Without the corpus the test is skipped, not failed.
    if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus";
    SetStation(186, "INTA");
    const Outcome done =
        Run("--set Recalculate=1 process --quiet --woudc " + Quoted(woudc_.string()) + " " + Quoted(corpus.string()));
    ASSERT_EQ(done.status, 0) << done.err;

    std::map<std::string, std::string> tableOzone;  // by date, as the table prints it
    for (const std::string& line : Split(done.out, '\n')) {
        const std::vector<std::string> cells = Split(line, '\t');
        // Only table rows are kept: those with at least two cells whose first cell has 10
        // characters and starts with B.
        if (cells.size() < 2 || cells[0].size() != 10 || cells[0][0] != 'B') continue;
        // The three characters after the B are the day of the year.
        const int dayOfYear = std::atoi(cells[0].substr(1, 3).c_str());
        char date[32];
        // 2019 is not a leap year, so day 152 is June 1. For example, day 170 - 151 = 19 gives
        // 2019-06-19.
        std::snprintf(date, sizeof date, "2019-06-%02d", dayOfYear - 151);
        // The ozone is the text of the cell before its first '+', with leading spaces removed. It
        // is kept as text, so the comparison below is of printed values.
        const std::string ozone = cells[1].substr(0, cells[1].find('+'));
        tableOzone[date] = ozone.substr(ozone.find_first_not_of(' '));
    }
    ASSERT_EQ(tableOzone.size(), 9u) << done.out;

    const std::vector<fs::path> files = WrittenFiles();
    ASSERT_EQ(files.size(), 1u);
    // One file for the month, named by its first day, the 19th.
    EXPECT_EQ(files[0].filename(), "20190619.Brewer.MKIII.186.INTA.csv");
    const std::vector<ExtCsvTable> tables = ParseExtCsv(ReadFile(files[0]));
    const ExtCsvTable& daily = TableNamed(tables, "DAILY");
    ASSERT_EQ(daily.Rows.size(), 9u);
    double sum = 0;
    for (const auto& row : daily.Rows) {
        EXPECT_EQ(row[2], "DS") << row[0];
        // The DAILY value must equal the table's text exactly, so both must round the same way.
        EXPECT_EQ(row[3], tableOzone[row[0]]) << row[0];
        sum += std::atof(row[3].c_str());
    }
    // The first TIMESTAMP table holds the first day and the second holds the last day (the 27th).
    EXPECT_EQ(TableNamed(tables, "TIMESTAMP", 0).Rows[0], (std::vector<std::string>{"+00:00:00", "2019-06-19", ""}));
    EXPECT_EQ(TableNamed(tables, "TIMESTAMP", 1).Rows[0], (std::vector<std::string>{"+00:00:00", "2019-06-27", ""}));
    const std::vector<std::string>& monthly = TableNamed(tables, "MONTHLY").Rows[0];
    EXPECT_EQ(monthly[0], "2019-06-19");
    // The monthly mean is checked against the mean of the nine printed daily values. The tolerance
    // of 0.05 allows for their rounding.
    EXPECT_NEAR(std::atof(monthly[1].c_str()), sum / 9, 0.05);
    // Column 3 of MONTHLY is the number of days, 9.
    EXPECT_EQ(monthly[3], "9");
    EXPECT_EQ(TableNamed(tables, "LOCATION").Rows[0], (std::vector<std::string>{"37.1", "-6.73", "1200"}));
}

}  // namespace
