// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli db: editing and querying the instrument and calibration database.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "CliTestSupport.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/InstrumentConstants.h"
#include "options/Options.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"
#include "run/RunContext.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// Each test gets its own temporary directory with the settings file inside it, and Db runs the
// command line against that file. Members are initialised in declaration order, so temporary_ must
// stay above dir_ and settings_, which are both built from it.
class DbCliTest : public ::testing::Test {
protected:
    // Stops the test before any command runs if no temporary directory was made.
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    // Standard output and standard error together.
    CommandResult Db(const std::string& arguments) const {
        // Standard error is merged in because warnings and errors, which the tests look for, go
        // there.
        return RunCommand(CliCommand("--settings " + Quoted(settings_) + " db " + arguments + " 2>&1"));
    }
    std::string SettingsText() const { return ReadFile(settings_); }
    // An ICF written by the program (constant files must be there and read to enter the database).
    std::string Icf(const std::string& name) const {
        // The database refuses constant files that are missing or unreadable, so add-calibration
        // needs a real ICF. The reset constants are written with the model set to mkiii. A failed
        // write is recorded by EXPECT_NO_THROW, but the path is still returned, and the later
        // add-calibration then fails on it.
        quorvane::InstrumentConstants constants;
        quorvane::ResetConstants(constants);
        constants.Model = "mkiii";
        EXPECT_NO_THROW(quorvane::WriteIcfFile(constants, temporary_.Path(name)));
        return temporary_.Path(name);
    }

    const TemporaryDirectory temporary_{"quorvane-dbcli"};
    const fs::path dir_ = temporary_.Path();
    const std::string settings_ = temporary_.Path("Quorvane.ini");
};

TEST_F(DbCliTest, EditsTheDatabaseAndChoosesTheCalibrationInForce) {
    ASSERT_EQ(Db("add-instrument 185").status, 0);
    std::string dcf;
    // A DCF of 36 rows holding 2901 to 2936, with CR LF line ends.
    for (int value = 1; value <= 36; ++value) dcf += std::to_string(2900 + value) + "\r\n";
    const std::string dcfPath = temporary_.Write("dcf.185", dcf);
    // The June calibration is entered before the March one, yet list numbers them by starting
    // date: 1 is March and 2 is June.
    ASSERT_EQ(Db("add-calibration 185 --start \"2019-06-01 10:00\" --icf " + Icf("ICF15219.185") + " --dcf " +
                 dcfPath + " --r5 400 --r6 320 --new-o3-etc 1615 --time-correction -0.5")
                  .status,
              0);
    ASSERT_EQ(Db("add-calibration 185 --start 2019-03-01 --icf " + Icf("ICF06019.185")).status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "Quorvane.bak")) << "the settings file is backed up before each save";

    const std::string text = SettingsText();
    EXPECT_NE(text.find("Index001=185"), std::string::npos) << text;
    EXPECT_NE(text.find("NumberOfCalibrations=2"), std::string::npos) << text;
    EXPECT_NE(text.find("[Instrument#185Calibration002]"), std::string::npos) << text;
    // The start is also kept as a long date, so 2019-06-01 becomes "June 1, 2019".
    EXPECT_NE(text.find("StartingDateStr=June 1, 2019"), std::string::npos) << text;

    const auto list = Db("list");
    EXPECT_EQ(list.status, 0);
    const auto march = list.output.find("1  from 2019-03-01 00:00");
    const auto june = list.output.find("2  from 2019-06-01 10:00  R5 400  R6 320  new ETC O3 1615");
    EXPECT_NE(march, std::string::npos) << list.output;
    EXPECT_NE(june, std::string::npos) << list.output;
    EXPECT_NE(list.output.find("DCF " + dcfPath), std::string::npos) << list.output;

    // A calibration starting during a day is in force from the next day on.
    const auto onFirstJune = Db("select 185 2019-06-01");
    EXPECT_EQ(onFirstJune.status, 0);
    // The June calibration starts at 10:00 on 2019-06-01, so on that day calibration 1 is still in
    // force and 2 is shown as next. The check compares positions, so "in force" must come before
    // "next".
    EXPECT_LT(onFirstJune.output.find("in force:\n  1  from 2019-03-01"), onFirstJune.output.find("next:\n  2  from"))
        << onFirstJune.output;
    // From 2019-06-02 calibration 2 is in force, and as the last one it is also shown as next.
    const auto later = Db("select 185 2019-06-02").output;
    EXPECT_NE(later.find("in force:\n  2  from 2019-06-01"), std::string::npos) << later;
    EXPECT_NE(later.find("next:\n  2  from 2019-06-01"), std::string::npos) << later;

    // After calibration 1 is removed, the file has no section 002 left. The remaining calibration
    // is stored as 001.
    ASSERT_EQ(Db("remove-calibration 185 1").status, 0);
    const auto after = Db("list").output;
    EXPECT_EQ(after.find("2019-03-01"), std::string::npos) << after;
    EXPECT_EQ(SettingsText().find("[Instrument#185Calibration002]"), std::string::npos);
}

// A program that loaded the settings file earlier and saves later must not wipe out changes made
// in between. The CLI's new instrument, calibration and WOUDC data must all survive next to the
// window's options and its colour change.
TEST_F(DbCliTest, ChangesSurviveTheSavesOfAWindowOpenMeanwhile) {
    ASSERT_EQ(Db("add-instrument 17").status, 0);
    // The window loads the settings file and keeps it open.
    quorvane::SettingsFile window(settings_);
    quorvane::SilentUserInterface ui;
    quorvane::AllInstruments database;
    database.LoadDatabase(window, ui);
    quorvane::Options options;
    quorvane::LoadOptions(options, window);

    ASSERT_EQ(Db("add-instrument 185").status, 0);
    ASSERT_EQ(Db("add-calibration 185 --start 2019-03-01 --icf " + Icf("ICF06019.185")).status, 0);
    ASSERT_EQ(Db("woudc 185 --agency INTA --station-id 213 --country ESP --height 41").status, 0);

    // The window saves its options and a change of instrument 17.
    options.Recalculate = true;
    quorvane::SaveOptions(options, window);
    // The colour 0xFF is listed with six hex digits as 0x0000FF. Unchanged is cleared before
    // SaveDatabase so that the database counts as edited.
    database.FindInstrument(17).Colour = 0xFF;
    database.Unchanged = false;
    database.SaveDatabase(window, ui);

    const auto list = Db("list");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("017  colour 0x0000FF"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("185  colour"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("1  from 2019-03-01 00:00"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("WOUDC: agency INTA, station id 213"), std::string::npos) << list.output;
    EXPECT_NE(SettingsText().find("Recalculate=1"), std::string::npos);
}

// A shell loop running `quorvane-cli --settings settings db COMMAND` for each value of `seq FIRST
// LAST`, with $v in command standing for the value; prints FAILED v for a run that did not succeed.
std::string DbLoop(const std::string& settings, const std::string& sequence, const std::string& command) {
    // Successful runs write only to /dev/null, so the loop prints something only for a run that
    // exits non-zero. An empty output therefore means every run succeeded.
    return "(for v in $(seq " + sequence + "); do " + CliCommand("--settings " + Quoted(settings) + " db " + command) +
           " >/dev/null 2>&1 || echo FAILED $v; done)";
}

// Two loops run at once, and each run reads, changes and writes the same settings file. A save
// that overwrote a concurrent one would leave fewer than 60 instruments.
TEST_F(DbCliTest, ProgramsSavingAtOnceLoseNoChange) {
    // Two loops adding 30 instruments each.
    const auto instruments =
        RunCommand(DbLoop(settings_, "1 30", "add-instrument $v") + " & " +
                   DbLoop(settings_, "31 60", "add-instrument $v") + " & wait");
    EXPECT_EQ(instruments.output, "") << "every run succeeds";
    const std::string list = Db("list").output;
    // Counts one list line per instrument: three digits at the start of a line followed by two
    // spaces and "colour".
    const std::regex instrumentLine("(^|\n)[0-9]{3}  colour");
    EXPECT_EQ(std::distance(std::sregex_iterator(list.begin(), list.end(), instrumentLine), std::sregex_iterator()),
              60)
        << list;

    // Calibrations added while another loop writes the WOUDC metadata of the same instrument.
    for (int day = 1; day <= 30; ++day) Icf(quorvane::StringPrintf("ICF%02d.017", day));
    // Calibrations are added while the WOUDC loop rewrites the same instrument's sections.
    const auto mixed = RunCommand(
        DbLoop(settings_, "-w 1 30",
               "add-calibration 17 --start 2019-01-$v --icf \"" + temporary_.Path("ICF$v.017") + "\"") +
        " & " +
        DbLoop(settings_, "1 30", "woudc 17 --agency INTA --station-id 213 --country ESP --height $v") + " & wait");
    EXPECT_EQ(mixed.output, "") << "every run succeeds";
    const quorvane::SettingsFile written(settings_);
    // All 30 calibrations must be present, in starting-date order, each with its own ICF.
    EXPECT_EQ(written.GetInt("017", "NumberOfCalibrations", 0), 30);
    for (int day = 1; day <= 30; ++day) {
        const std::string section = quorvane::StringPrintf("Instrument#017Calibration%03d", day);
        EXPECT_EQ(written.GetString(section, "IcfFile", ""), temporary_.Path(quorvane::StringPrintf("ICF%02d.017", day)));
    }
    // Within its own loop the WOUDC writes run one after another, so the last height written, 30,
    // must be the one kept.
    EXPECT_EQ(written.GetString("WOUDC#017", "Height", ""), "30");
    EXPECT_EQ(written.GetString("WOUDC#017", "Agency", ""), "INTA");
    EXPECT_EQ(written.GetInt("Instruments", "NumberOfInstruments", 0), 60);
    // No file with ".tmp." in its name may be left in the directory after the concurrent saves.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
}

TEST_F(DbCliTest, EachSettingsFileKeepsItsOwnBackup) {
    const std::string station = temporary_.Path("station.ini");
    const auto db = [](const std::string& settings, const std::string& arguments) {
        return RunCommand(CliCommand("--settings " + Quoted(settings) + " db " + arguments + " 2>&1")).status;
    };
    ASSERT_EQ(db(settings_, "add-instrument 17"), 0);
    ASSERT_EQ(db(station, "add-instrument 185"), 0);
    ASSERT_EQ(db(settings_, "add-instrument 33"), 0);
    ASSERT_EQ(db(station, "add-instrument 186"), 0);
    // Each backup holds its own file as it was before the last save.
    const quorvane::SettingsFile quorvaneBackup(temporary_.Path("Quorvane.bak"));
    const quorvane::SettingsFile stationBackup(temporary_.Path("station.bak"));
    // Instrument numbers are stored with three digits, so 17 becomes "017".
    EXPECT_EQ(quorvaneBackup.GetString("Instruments", "Index001", ""), "017");
    EXPECT_FALSE(quorvaneBackup.HasKey("Instruments", "Index002"));
    EXPECT_EQ(stationBackup.GetString("Instruments", "Index001", ""), "185");
    EXPECT_FALSE(stationBackup.HasKey("Instruments", "Index002"));
}

TEST_F(DbCliTest, ASaveWaitsWhileAnotherProgramHoldsTheSettingsFile) {
    ASSERT_EQ(Db("add-instrument 17").status, 0);
    // The lock file only exists after the first save. O_CLOEXEC keeps the descriptor out of the
    // child shell, because an flock lock lasts as long as any descriptor to it is open. Without
    // it, close in the thread would not release the lock.
    const int lock = open((settings_ + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0) << "the lock file beside the settings file";
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // Closing the descriptor after 1500 ms releases the exclusive lock.
    std::thread release([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        close(lock);
    });
    const auto start = std::chrono::steady_clock::now();
    const auto added = Db("add-instrument 185");
    const auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    EXPECT_EQ(added.status, 0) << added.output;
    // The limit of 1200 ms sits below the 1500 ms hold to leave room for timing slack, while still
    // showing that the save waited for the lock.
    EXPECT_GE(waited, std::chrono::milliseconds(1200));
    EXPECT_NE(SettingsText().find("Index002=185"), std::string::npos);
}

TEST_F(DbCliTest, CalibrationWhoseStartDoesNotReadIsWarnedAndKept) {
    // The starting dates are day serials, and the list output shows 43617 as 2019-06-01. The value
    // 43101.5x cannot be read.
    std::ofstream(settings_) << "[Instruments]\nNumberOfInstruments=1\nIndex001=017\n[017]\nNumberOfCalibrations=2\n"
                                "[Instrument#017Calibration001]\nStartingDate=43101.5x\nIcfFile=/c/damaged.017\n"
                                "[Instrument#017Calibration002]\nStartingDate=43617\nIcfFile=/c/june.017\n";
    const auto list = Db("list");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("warning: " + settings_ +
                               ": [Instrument#017Calibration001] StartingDate=43101.5x cannot be read; this "
                               "calibration is left out of the choice of calibrations"),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("1  from (StartingDate 43101.5x cannot be read)"), std::string::npos) << list.output;

    // With calibration 1 left out, the only usable calibration is in force even on 2018-01-01,
    // before its start.
    const auto early = Db("select 17 2018-01-01").output;
    EXPECT_NE(early.find("in force:\n  2  from 2019-06-01"), std::string::npos) << early;
    ASSERT_EQ(Db("add-calibration 17 --start 2019-09-01 --icf " + Icf("sept.017")).status, 0);
    // Saving again writes the unreadable value back as it was.
    EXPECT_NE(SettingsText().find("StartingDate=43101.5x"), std::string::npos) << SettingsText();
    EXPECT_EQ(SettingsText().find("StartingDate=20000"), std::string::npos) << SettingsText();
}

TEST_F(DbCliTest, MistakesAndFailuresGiveTheirExitStatus) {
    struct Case {
        std::string arguments;
        int status;
    };
    ASSERT_EQ(Db("add-instrument 17").status, 0);
    // Exit status 1 means the database refuses the request: 17 already exists, 33 is not an
    // instrument, and 17 has no calibration 1. Exit status 2 means the arguments are wrong: 501
    // and 0 are out of range, there is no February 30 or hour 25, --start is missing, "yesterday"
    // is not a date, and frobnicate is not a command.
    for (const Case& c : {Case{"add-instrument 17", 1}, Case{"add-instrument 501", 2}, Case{"add-instrument 0", 2},
                          Case{"add-calibration 33 --start 2019-01-01 --icf " + Icf("icf.033"), 1},
                          Case{"add-calibration 17 --start 2019-02-30 --icf x", 2},
                          Case{"add-calibration 17 --start \"2019-02-03 25:00\" --icf x", 2},
                          Case{"add-calibration 17 --icf x", 2}, Case{"remove-calibration 17 1", 1},
                          Case{"select 17 yesterday", 2}, Case{"frobnicate", 2}}) {
        const auto result = Db(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
    }
    // A date with no calibration in force is a valid answer rather than an error.
    const auto none = Db("select 17 2019-01-01");
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.output.find("no calibration"), std::string::npos) << none.output;
}

}  // namespace

TEST_F(DbCliTest, InstrumentNumbersWithLeadingZerosAreDecimal) {
    ASSERT_EQ(Db("add-instrument 033").status, 0);
    ASSERT_EQ(Db("add-instrument 09").status, 0);
    ASSERT_EQ(Db("add-calibration 033 --start 2019-06-01 --icf " + Icf("ICF15219.033") + " --r5 0400").status, 0);
    const auto list = Db("list");
    EXPECT_NE(list.output.find("033 "), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("009 "), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("R5 400"), std::string::npos) << list.output;
    // Read as octal, 033 would be 27. The number 09 is read as 9 and listed as 009, and the R5
    // value 0400 becomes 400.
    EXPECT_EQ(list.output.find("027"), std::string::npos) << "033 must not be read as octal\n" << list.output;
}

TEST_F(DbCliTest, StrayLightParametersAreStoredListedAndChecked) {
    ASSERT_EQ(Db("add-instrument 33").status, 0);
    const std::string icf = Icf("ICF15219.033");
    // The = form keeps the leading minus of -20.5 from being taken as an option. The six slit
    // values belong to slits 0 to 5, so StraySlit1 is 0.002.
    ASSERT_EQ(Db("add-calibration 33 --start 2019-06-01 --icf " + icf + " --stray-light=-20.5,4.25 "
                 "--stray-slits 0,0.002,0,0,0,0.01")
                  .status,
              0);
    const std::string text = SettingsText();
    EXPECT_NE(text.find("StrayLightA=-20.5"), std::string::npos) << text;
    EXPECT_NE(text.find("StraySlit1=0.002"), std::string::npos) << text;
    const auto list = Db("list");
    EXPECT_NE(list.output.find("stray light a -20.5 b 4.25\n"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("stray-light coefficients of slits 0..5 0 0.002 0 0 0 0.01\n"), std::string::npos)
        << list.output;
    // Stray light lowers the reading: a positive a, a b of 0 or a wrong count of slits is refused.
    for (const char* wrong : {"--stray-light=20,4", "--stray-light=-20,0", "--stray-slits 0,0.1"}) {
        EXPECT_EQ(Db("add-calibration 33 --start 2019-07-01 --icf " + icf + " " + wrong).status, 2) << wrong;
    }
    // None of the refused calibrations may have been stored.
    EXPECT_EQ(Db("list").output.find("2019-07-01"), std::string::npos);
}
