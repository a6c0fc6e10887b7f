// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that fuzzing found to break the core, kept in tests/data/fuzz-findings as they were found:
// each must now be read without undefined behaviour, a hang or unbounded memory (these tests run
// under AddressSanitizer and UndefinedBehaviorSanitizer too), and with a sensible result.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "bfile/UvTimes.h"
#include "common/InputStream.h"
#include "common/NumberRange.h"
#include "constants/AllInstruments.h"
#include "constants/CompanionFileReaders.h"
#include "constants/InstrumentConstants.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "output/UvScanFile.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Builds the path of a kept input under the test data directory; callers that process a finding
// copy it first, so the kept file itself is never written.
std::string Finding(const std::string& name) {
    return (fs::path(QUORVANE_TEST_DATA_DIR) / "fuzz-findings" / name).string();
}

// Processes a copy of a B-file with recalculation and the SL correction on; its content is kept.
class ProcessedFinding {
public:
    // The input is copied into this object's temporary directory before processing, because
    // SameOutputDirectory sends the outputs beside the B-file, into that directory and not into
    // the test data.
    explicit ProcessedFinding(const std::string& name) {
        options_.Recalculate = true;
        options_.ApplySL = true;
        options_.SameOutputDirectory = true;
        const std::string path = (directory_.Path() / name).string();
        fs::copy_file(Finding(name), path);
        content_ = std::make_unique<BFileContent>(path, 1);
        // The driver lives only for the constructor; the processed content stays afterwards
        // because content_ owns it.
        ProcessingDriver driver(run_, files_, log_, steps_);
        driver.ProcessBFile(*content_);
    }
    const BFileContent& Content() const { return *content_; }

private:
    const testing_support::TemporaryDirectory directory_{"quorvane-finding"};
    Options options_;
    SilentUserInterface ui_;
    // run_ is built from options_ and ui_, which are declared above it and so are constructed
    // first.
    RunContext run_{options_, ui_};
    ProcessedFiles files_;
    // log_ takes its path from directory_, so directory_ has to stay declared before it.
    const ErrorLog log_{(directory_.Path() / "bfilelog.txt").string()};
    ProcessingSteps steps_;
    std::unique_ptr<BFileContent> content_;
};

TEST(FuzzFindingsTest, AHugeDayLampMeanGivesTheIntegerLimitAsTheSlCorrection) {
    // A temperature coefficient of 1e10 in the inst record makes the day's lamp means about -3e10.
    const ProcessedFinding finding("B17019.033");
    // HeaderInForce can be null, so it is asserted before being dereferenced.
    const DH* header = finding.Content().HeaderInForce();
    ASSERT_NE(header, nullptr);
    // The mean, about -3e10, is below the int range, so the header's value is compared with
    // TruncatedToInt of the mean rather than with a plain conversion, which would be undefined.
    EXPECT_EQ(header->DayR6, TruncatedToInt(finding.Content().DayStatistics.SlR6Mean));
    EXPECT_EQ(header->DayR5, TruncatedToInt(finding.Content().DayStatistics.SlR5Mean));
}

TEST(FuzzFindingsTest, AUvScanWhoseYearIsNoYearIsNotRead) {
    UVFile file;
    UvTimeList times{};
    // The read still succeeds, but a year this far outside the int range leaves no scans and a
    // zero first time.
    ASSERT_TRUE(ReadUvFile(Finding("UV17019.033"), file, times));  // year 2147483648
    EXPECT_EQ(file.Count(), 0);
    EXPECT_EQ(times[0], 0);
}

TEST(FuzzFindingsTest, DeclaredCountsAreBoundedByTheEntriesPresent) {
    SilentUserInterface ui;
    {
        // The declared count of 999999999 does not drive the load: no instruments are found, and
        // the setting itself reads back as 0.
        SettingsFile settings(Finding("settings-instrument-count.ini"));  // NumberOfInstruments=999999999
        AllInstruments database;
        database.LoadDatabase(settings, ui);
        EXPECT_EQ(database.Count(), 0);
        EXPECT_EQ(settings.GetInt("Instruments", "NumberOfInstruments", -1), 0);
    }
    // Here one instrument, number 17, is found, but none of the 999999999 declared calibrations is
    // present, so its count stays 0.
    SettingsFile settings(Finding("settings-calibration-count.ini"));  // NumberOfCalibrations=999999999
    AllInstruments database;
    database.LoadDatabase(settings, ui);
    ASSERT_EQ(database.Count(), 1);
    EXPECT_EQ(database.InstrumentAt(0).Number, 17);
    EXPECT_EQ(database.InstrumentAt(0).CalibrationCount(), 0);
}

TEST(FuzzFindingsTest, ACalibrationDatedOutsideTheCalendarIsWarnedAndWrittenBackAsFound) {
    SilentUserInterface ui;
    SettingsFile settings(Finding("settings-starting-date.ini"));  // StartingDate=1e300 and nan
    AllInstruments database;
    // The load reports two items and still keeps both calibrations, even though their dates cannot
    // be placed.
    EXPECT_EQ(database.LoadDatabase(settings, ui).size(), 2u);
    ASSERT_EQ(database.Count(), 1);
    ASSERT_EQ(database.InstrumentAt(0).CalibrationCount(), 2);
    // Day 43600 selects neither calibration, because a date of 1e300 or NaN is not ordered against
    // it.
    EXPECT_EQ(database.SelectCalibration(17, 43600).InForce, nullptr) << "neither has a place in time";
    database.SaveAll = true;
    // SaveAll writes every calibration, and each unusable date goes back as the text it was read
    // as, with no StartingDateStr added.
    database.WriteDatabase(settings, ui);
    EXPECT_EQ(settings.GetString("Instrument#017Calibration001", "StartingDate", ""), "1e300");
    EXPECT_EQ(settings.GetString("Instrument#017Calibration002", "StartingDate", ""), "nan");
    EXPECT_FALSE(settings.HasKey("Instrument#017Calibration001", "StartingDateStr"));
}

TEST(FuzzFindingsTest, CalibrationSectionsNamedInOtherLettersSurviveBeingWrittenAndReadAgain) {
    SilentUserInterface ui;
    // The section name differs only in letter case; both calibrations must be found, written, then
    // found again from the written text.
    SettingsFile settings(Finding("settings-section-case.ini"));  // [instrument#017CALIBRATION001]
    AllInstruments database;
    database.LoadDatabase(settings, ui);
    ASSERT_EQ(database.Count(), 1);
    ASSERT_EQ(database.InstrumentAt(0).CalibrationCount(), 2);
    database.SaveAll = true;
    database.WriteDatabase(settings, ui);
    SettingsFile written;
    written.LoadText(settings.ToText());
    AllInstruments reloaded;
    reloaded.LoadDatabase(written, ui);
    ASSERT_EQ(reloaded.Count(), 1);
    ASSERT_EQ(reloaded.InstrumentAt(0).CalibrationCount(), 2);
    EXPECT_DOUBLE_EQ(reloaded.InstrumentAt(0).CalibrationAt(0).StartingDate, 43525);
}

TEST(FuzzFindingsTest, SlitWidthsAtTheLargestCalibrationStepAndZero) {
    InstrumentConstants record;
    ResetConstants(record);
    // With CalStep and Zero at INT_MAX the step, computed in double, is 2 × INT_MAX; a result of
    // 4294967294 shows that it never overflowed int.
    record.CalStep = INT_MAX;
    record.Zero = INT_MAX;
    // Thirty-six numbers in twelve groups of three, all but the first of each group zero.
    InputStream dwl(std::string("1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 6 0 0"));
    EXPECT_TRUE(ReadSlitWidths(record, dwl));
    EXPECT_DOUBLE_EQ(DispersionStep(record), 2.0 * INT_MAX);
    EXPECT_DOUBLE_EQ(record.HalfWidth[2], 0.5);
    EXPECT_DOUBLE_EQ(record.HalfWidth[6], 2.5);
}

}  // namespace
}  // namespace quorvane
