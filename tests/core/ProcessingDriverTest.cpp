// SPDX-License-Identifier: GPL-3.0-or-later
// The Process command: file numbers and replacement by name, the instrument-by-day table, the
// error log, Abort and Quick between files, progress, the calibration transfer step, the SL
// correction pass and the results-table row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "common/FileWriteError.h"
#include "files/BFilePaths.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// A front end that records what the run shows and presses Abort or Quick on request.
class RecordingUi : public SilentUserInterface {
public:
    void ShowMessage(const std::string&, const std::string& text, MessageIcon) override { Messages.push_back(text); }
    void Report(const RunMessage& message) override { Reports.push_back(message); }
    void ReportProgress(int done, int total) override {
        if (total == 100) Progress.push_back(done);
    }
    bool AbortRequested() override { return Abort; }
    bool QuickRequested() override { return Quick; }
    void BeginRun() override { WindowShown = true; }
    void EndRun() override {
        WindowShown = false;
        Abort = false;
        ++RunsEnded;
    }

    std::vector<std::string> Messages;
    std::vector<RunMessage> Reports;
    std::vector<int> Progress;
    bool Abort = false;
    bool Quick = false;
    bool WindowShown = false;
    int RunsEnded = 0;
};

// Steps that record the files they see; after a chosen table row they press Abort or Quick, and
// they throw where a test asks them to.
class RecordingSteps : public ProcessingSteps {
public:
    explicit RecordingSteps(RecordingUi& ui) : ui_(ui) {}

    void ShowOnGraphPage(BFileContent& content, RunContext&) override { Shown.push_back(content.FileName); }
    void WriteResultFiles(BFileContent& content, RunContext&) override {
        if (content.FileName == ThrowWhileWriting) throw std::runtime_error("disk full");
        Written.push_back(content.FileName);
        CommentsWritten.push_back(content.CoCount());
    }
    void AddTableRow(const BFileContent& content, RunContext&) override {
        Rows.push_back(TableRow::Of(content));
        if (static_cast<int>(Rows.size()) == AbortAfterRow) ui_.Abort = true;
        if (static_cast<int>(Rows.size()) == QuickAfterRow) ui_.Quick = true;
    }
    void TransferCalibration(ProcessedFiles&, RunContext&) override {
        ++Transfers;
        if (TransferThrows) throw std::runtime_error("no reference day");
    }
    void FileFailed(const std::string& path, const std::string& reason) override {
        Failed.push_back(path + ": " + reason);
    }

    std::vector<std::string> Shown;
    std::vector<std::string> Written;
    std::vector<int> CommentsWritten;
    std::vector<TableRow> Rows;
    std::vector<std::string> Failed;
    std::string ThrowWhileWriting;
    int AbortAfterRow = 0;
    int QuickAfterRow = 0;
    int Transfers = 0;
    bool TransferThrows = false;

private:
    RecordingUi& ui_;
};

class ProcessingDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        opt_.ReferenceInstrN = "999";
    }

    // A B-file with nothing but its day header (it reads, and has no blocks) at dir_/sub/name.
    std::string MakeFile(const std::string& name, const std::string& sub = "a") {
        fs::create_directories(dir_ / sub);
        const fs::path path = dir_ / sub / name;
        std::ofstream(path, std::ios::binary)
            << "version=2\rdh\r20\r06\r19\rTest Site\r 37.1\r 6.73\r 2.91\rpr\r1000\r\n";
        return path.string();
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(log_.Path());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        for (const RunMessage& report : ui_.Reports) lines.push_back(MessageLine(report));
        return lines;
    }
    RunSummary Process(const std::vector<std::string>& paths) { return driver_.ProcessFiles(paths); }

    // A directory of its own per test.
    const testing_support::TemporaryDirectory temporary_{"quorvane-driver"};
    const fs::path dir_ = temporary_.Path();
    Options opt_;
    RecordingUi ui_;
    RunContext run_{opt_, ui_};
    ProcessedFiles files_;
    RecordingSteps steps_{ui_};
    const ErrorLog log_{(dir_ / "bfilelog.txt").string()};
    ProcessingDriver driver_{run_, files_, log_, steps_};
};

TEST_F(ProcessingDriverTest, SameNameKeepsItsFileNumberAndTheTableFollowsTheNewestContent) {
    const std::string first = MakeFile("b17019.186", "a");
    const std::string other = MakeFile("b17119.186", "a");
    const std::string again = MakeFile("b17019.186", "b");
    const std::string otherCase = MakeFile("B17019.186", "c");

    const RunSummary summary = Process({first, other, again, otherCase});

    EXPECT_EQ(summary.Processed, 4);
    ASSERT_EQ(files_.List.Count(), 3);
    EXPECT_EQ(files_.List.At(1)->Directory, (dir_ / "b").string());  // replaced in its slot
    EXPECT_EQ(files_.List.At(2)->FileName, "b17119.186");
    EXPECT_EQ(files_.List.At(3)->FileName, "B17019.186");  // the name is compared with case
    EXPECT_EQ(files_.List.FindFileByName("b17119.186"), 2);
    EXPECT_EQ(files_.List.FindFileByName("b99999.186"), 0);
    EXPECT_EQ(files_.Table.At(186, 170), files_.List.At(3));
    EXPECT_EQ(files_.Table.At(186, 171), files_.List.At(2));
    EXPECT_EQ(steps_.Rows.size(), 4u);  // a file processed twice gets two rows
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ProcessingDriverTest, NamesOutsideTheTableOrNotNumbersAreLoggedAndTheRunGoesOn) {
    struct Case {
        const char* name;
        bool filed;
        const char* reason;  // in the log line
    };
    const Case cases[] = {
        {"b12705.txt", false, "'txt' is not a valid integer value"},
        {"b12705.500", false, "instrument 500 or day 127 lies outside the table of files"},
        {"b37005.185", false, "instrument 185 or day 370 lies outside the table of files"},
        {"bx1205.185", false, "'x12' is not a valid integer value"},
        {"b36905.499", true, ""},  // the last cell of the table
        {"b00005.000", true, ""},  // the first cell
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) paths.push_back(MakeFile(c.name));

    const RunSummary summary = Process(paths);

    // Each failed file: its log line with the reason, an error with the same reason, a table row.
    std::vector<std::string> failed;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!cases[i].filed) failed.push_back(paths[i]);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), failed.size());
    ASSERT_EQ(ui_.Reports.size(), failed.size());
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const RunMessage& report = ui_.Reports[i];
        EXPECT_EQ(report.Level, Severity::Error);
        EXPECT_EQ(report.Text, kFileNotProcessedText);
        EXPECT_EQ(report.File, failed[i]);
        EXPECT_FALSE(report.Reason.empty());
        EXPECT_EQ(lines[i], "An error occured with file " + failed[i] + ": " + report.Reason);
        EXPECT_EQ(steps_.Failed[i], failed[i] + ": " + report.Reason);
    }
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_EQ(summary.Failed, 4);
    EXPECT_EQ(summary.Processed, 2);
    EXPECT_EQ(steps_.Failed.size(), 4u);
    EXPECT_EQ(files_.List.Count(), 6);  // failed contents stay in the list
    EXPECT_EQ(files_.List.At(1)->FileName, "b12705.txt");
    EXPECT_EQ(files_.Table.At(499, 369), files_.List.At(5));
    EXPECT_EQ(files_.Table.At(0, 0), files_.List.At(6));
    EXPECT_EQ(files_.Table.At(500, 127), nullptr);
}

// When the list of processed files is full, a file processed before still gets its number back;
// for a new one the run ends with one message that says to split it.
TEST_F(ProcessingDriverTest, AFullListOfProcessedFilesEndsTheRunWithOneMessage) {
    const std::string known = MakeFile("b17019.186");
    ASSERT_EQ(Process({known}).Processed, 1);
    while (files_.List.TakeNextNumber() != 0) {
    }
    const RunSummary summary = Process({known, MakeFile("b17119.186"), MakeFile("b17219.186")});
    EXPECT_EQ(summary.Processed, 1);
    EXPECT_EQ(summary.Begun, 1);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"the list of processed files is full: split the run into smaller "
                                                      "ones: it holds 9999 files; 2 files of the run were not processed"});
    EXPECT_TRUE(LogLines().empty());
}

// Many days have no UV file, and nothing is said then; one that is there but cannot be read is said,
// with the reason, and the day is processed all the same.
TEST_F(ProcessingDriverTest, AUvFileThatCannotBeReadIsSaidAndTheDayGoesOn) {
    opt_.UVFiles = true;
    const std::string withoutUv = MakeFile("b17019.186");
    const std::string withDirectory = MakeFile("b17119.186");
    fs::create_directories(dir_ / "a" / "uv17119.186");
    const RunSummary summary = Process({withoutUv, withDirectory});
    EXPECT_EQ(summary.Processed, 2);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{(dir_ / "a" / "uv17119.186").string() +
                                                      ": the UV file could not be read: Is a directory"});
}

TEST_F(ProcessingDriverTest, MissingFileIsReportedNotLoggedAndAFailingStepIsLoggedWithItsReason) {
    const std::string missing = (dir_ / "a" / "b17019.186").string();
    const std::string failing = MakeFile("b17119.186");
    const std::string good = MakeFile("b17219.186");
    steps_.ThrowWhileWriting = "b17119.186";

    const RunSummary summary = Process({missing, failing, good});

    EXPECT_TRUE(ui_.Messages.empty());  // no message box during the run
    ASSERT_EQ(ui_.Reports.size(), 2u);
    EXPECT_EQ(MessageLine(ui_.Reports[0]), missing + ": B-file not processed: No such file or directory");
    EXPECT_EQ(MessageLine(ui_.Reports[1]), failing + ": B-file not processed: disk full");
    EXPECT_EQ(steps_.Failed, (std::vector<std::string>{missing + ": No such file or directory", failing + ": disk full"}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"An error occured while processing file " + failing + ": disk full"});
    EXPECT_EQ(summary.Failed, 2);
    EXPECT_EQ(summary.Processed, 1);
    EXPECT_EQ(files_.List.Count(), 3);  // the missing file's content stays in the list
    EXPECT_EQ(steps_.Written, std::vector<std::string>{"b17219.186"});
}

// On a fresh account the settings directory the log lives in does not exist yet.
TEST(ErrorLogTest, CreatesItsDirectoryAndAppendsLineAfterLine) {
    const testing_support::TemporaryDirectory temporary("quorvane-error-log");
    const fs::path path = temporary.Path() / "config" / "quorvane" / "bfilelog.txt";
    const ErrorLog log(path.string());
    log.LogProcessingError("An error occured with file a");
    log.LogProcessingError("An error occured with file b");
    EXPECT_EQ(testing_support::ReadAll(path), "An error occured with file a\nAn error occured with file b\n");

    const ErrorLog blocked((temporary.Path() / "config" / "quorvane" / "bfilelog.txt" / "x").string());
    EXPECT_THROW(blocked.LogProcessingError("x"), FileWriteError);  // a file where its directory should be
}

TEST_F(ProcessingDriverTest, LogThatCannotBeWrittenIsOneErrorOfTheRunWithItsReason) {
    fs::create_directories(log_.Path());  // a directory in the place of the log
    const std::vector<std::string> paths = {MakeFile("b12705.txt"), MakeFile("bx1205.185"), MakeFile("b17019.186")};

    const RunSummary summary = Process(paths);

    EXPECT_EQ(summary.Failed, 2);
    EXPECT_EQ(steps_.Failed.size(), 2u);  // still told of each file
    const std::string notWritten = log_.Path() + ": the error log could not be written: Is a directory";
    const std::vector<std::string> reports = ReportLines();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), notWritten), 1) << "once a run";

    ui_.Reports.clear();
    Process({paths[0]});
    const std::vector<std::string> again = ReportLines();
    EXPECT_EQ(std::count(again.begin(), again.end(), notWritten), 1) << "in every run";
}

// A block the instrument cut short and one whose record does not read, each reported with the
// file, the kind of block and the reason, and logged as before.
TEST_F(ProcessingDriverTest, DamagedBlocksAreLoggedAndReportedWithTheirKind) {
    const auto record = [](const std::string& kind, int minutes, const char* marker = "a") {
        return kind + "\r" + marker + "\r0\r " + std::to_string(minutes) +
               "\r0\r6\r20\r 26\r 20\r 140\r 181\r 1453\r 8915\r 19616\rrat\r 13409.05\r 14166.7\r "
               "6382.375\r 1965.867\r\r\n";
    };
    const std::string summary =
        "summary\r05:50:22\rJUN \r20/\r19\r 83.041\r 6.91\r 18\rds\r 0\r 20444\r 14305\r 6343\r 1921\r "
        "14297\r 7868\r-37.3\r 266.4\r 4091\r 179\r 32\r 28\r 4164\r 206\r 19\r 13.7\r\r\n";
    const std::string path = MakeFile("b17019.186");
    std::ofstream(path, std::ios::binary | std::ios::app)
        << record("ds", 400) + record("ds", 401) + summary                                          // cut short
        << record("ds", 500) + record("ds", 501) + record("ds", 502, "b") + record("ds", 503) +
               record("ds", 504) + summary;                                                         // damaged

    ASSERT_EQ(Process({path}).Processed, 1);

    ASSERT_EQ(ui_.Reports.size(), 2u);
    const RunMessage& cut = ui_.Reports[0];
    EXPECT_EQ(cut.Level, Severity::Warning);
    EXPECT_EQ(cut.Text, "ds block cut short");
    EXPECT_EQ(cut.Block, "ds");
    EXPECT_EQ(cut.File, path);
    EXPECT_EQ(cut.Reason, "at 06:40:00, cut short after 2 of 5 records");
    EXPECT_EQ(MessageLine(ui_.Reports[1]), path + ": ds block damaged: at 08:20:00, record 3 of 5 does not read");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "File " + path + ": ds block at 06:40:00 not read: cut short after 2 of 5 records",
                              "File " + path + ": ds block at 08:20:00 not read: record 3 of 5 does not read"}));
    EXPECT_TRUE(steps_.Failed.empty());
}

TEST_F(ProcessingDriverTest, AbortDuringTheThirdFileEndsTheRunAfterItButTheTransferStillRuns) {
    std::vector<std::string> paths;
    for (int day = 170; day < 175; ++day) paths.push_back(MakeFile("b" + std::to_string(day) + "19.186"));
    opt_.TransferCalibration = true;
    opt_.ReferenceInstrN = "186";
    steps_.AbortAfterRow = 3;

    const RunSummary summary = Process(paths);

    EXPECT_TRUE(summary.Aborted);
    EXPECT_EQ(summary.Begun, 3);
    EXPECT_EQ(steps_.Rows.size(), 3u);
    EXPECT_EQ(files_.List.Count(), 3);  // the fourth and fifth were never created
    EXPECT_EQ(files_.ReferenceFileNumber, 3);
    EXPECT_EQ(steps_.Transfers, 1);
    EXPECT_FALSE(ui_.WindowShown);
    EXPECT_FALSE(ui_.Abort);  // cleared when the run ends
}

TEST_F(ProcessingDriverTest, QuickFromTheNextFileOnSkipsTheGraphAndReferenceDetection) {
    std::vector<std::string> paths;
    for (int day = 170; day < 173; ++day) paths.push_back(MakeFile("b" + std::to_string(day) + "19.186"));
    opt_.ReferenceInstrN = "186";
    steps_.QuickAfterRow = 1;

    Process(paths);

    EXPECT_TRUE(opt_.QuickProcess);  // stays on after the run
    EXPECT_EQ(steps_.Shown, std::vector<std::string>{"b17019.186"});
    EXPECT_EQ(steps_.Written.size(), 3u);
    EXPECT_EQ(files_.ReferenceFileNumber, 1);
}

TEST_F(ProcessingDriverTest, AfterTheResultFilesOnlyTheCommentsTheGraphMarksAreKept) {
    const std::string path = MakeFile("b17019.186");
    std::ofstream(path, std::ios::binary | std::ios::app)
        << "co\r06:00:00\rsi:reset done\r\n"
        << "co\r06:10:00\rhg:Running hgsum from o300119a\r\n"
        << "co\r06:20:00\rRE:reset\r\n"
        << "co\r06:30:00\rds:Running ds\r\n";
    ASSERT_EQ(Process({path}).Processed, 1);
    EXPECT_EQ(steps_.CommentsWritten, std::vector<int>{4});  // the result files get every comment
    const BFileContent& content = *files_.List.At(1);
    ASSERT_EQ(content.CoCount(), 2);
    EXPECT_EQ(content.Comments[1].Text, "reset done");
    EXPECT_EQ(content.Comments[2].Code.View(), "RE");
}

TEST_F(ProcessingDriverTest, ProgressAfterEachProcessedFile) {
    std::vector<std::string> paths;
    for (int day = 170; day < 174; ++day) paths.push_back(MakeFile("b" + std::to_string(day) + "19.186"));
    Process(paths);
    EXPECT_EQ(ui_.Progress, (std::vector<int>{0, 25, 50, 75, 100}));

    ui_.Progress.clear();
    paths.insert(paths.begin() + 1, MakeFile("b17019.abc"));  // a failed file shows no progress
    paths.pop_back();
    Process(paths);
    EXPECT_EQ(ui_.Progress, (std::vector<int>{0, 25, 75, 100}));
}

TEST_F(ProcessingDriverTest, TransferNeedsTheOptionAndAReferenceFileAndItsFailureIsShown) {
    const std::string reference = MakeFile("b17019.186");
    const std::string other = MakeFile("b17019.033");
    opt_.ReferenceInstrN = "186";

    Process({reference, other});
    EXPECT_EQ(steps_.Transfers, 0);  // switched off

    opt_.TransferCalibration = true;
    steps_.TransferThrows = true;
    Process({other});  // the reference file of the earlier run still counts
    EXPECT_EQ(steps_.Transfers, 1);
    ASSERT_EQ(ui_.Reports.size(), 1u);
    EXPECT_EQ(ui_.Reports[0].Level, Severity::Error);
    EXPECT_EQ(MessageLine(ui_.Reports[0]),
              other + ": An error occured while transferring calibration: no reference day");
    EXPECT_TRUE(ui_.Messages.empty());

    files_.ClearGraph();
    Process({other});
    EXPECT_EQ(steps_.Transfers, 1);
}

TEST_F(ProcessingDriverTest, TheReferenceInstrumentIsMatchedByNumber) {
    const std::string file = MakeFile("b17019.033");
    struct Case {
        const char* reference;
        int fileNumber;
    };
    for (const Case& c : {Case{"33", 1}, Case{"033", 1}, Case{"0033", 1}, Case{"34", 0}, Case{"3x", 0}, Case{"", 0}}) {
        files_.ReferenceFileNumber = 0;
        opt_.ReferenceInstrN = c.reference;
        Process({file});
        EXPECT_EQ(files_.ReferenceFileNumber, c.fileNumber) << c.reference;
    }
}

// The "sl-tc." report of a transfer goes beside the last file of the run when the result files go
// beside the B-files, even when an earlier file of the list has a higher number.
TEST_F(ProcessingDriverTest, TheLampReportGoesBesideTheLastFileOfTheRun) {
    class TransferringSteps : public ProcessingSteps {
        void WriteResultFiles(BFileContent&, RunContext&) override {}
    } transferring;
    ProcessingDriver driver(run_, files_, log_, transferring);
    // One direct-sun block at 06:40, as read (ozone standard deviation 1.3 on its summary line).
    std::string block;
    for (int r = 0; r < 5; ++r)
        block += "ds\ra\r0\r 400\r0\r6\r20\r 26\r 20\r 140\r 181\r 1453\r 8915\r 19616\r"
                 "rat\r 13409.05\r 14166.7\r 6382.375\r 1965.867\r\r\n";
    block += "summary\r06:40:00\rJUN \r20/\r19\r 83.041\r 2.1\r 18\rds\r 0\r 20444\r 14305\r 6343\r 1921\r"
             " 14297\r 7868\r 1.1\r 306.4\r 4\r 2\r 3\r 2\r 4\r 3\r 0.4\r 1.3\r\n";
    auto dayWithBlock = [&](const std::string& name, const std::string& sub) {
        const std::string path = MakeFile(name, sub);
        std::ofstream(path, std::ios::binary | std::ios::app) << block;
        return path;
    };
    opt_.TransferCalibration = true;
    opt_.ReferenceInstrN = "186";
    opt_.sl_tc = true;
    opt_.SameOutputDirectory = true;
    // The third file takes the number of the first: the second has the highest number.
    driver.ProcessFiles({dayWithBlock("b17019.186", "a"), dayWithBlock("b17019.033", "b"),
                         dayWithBlock("b17019.186", "c")});
    ASSERT_EQ(files_.List.Count(), 2);
    EXPECT_EQ(files_.LastFileDirectory, (dir_ / "c").string());
    EXPECT_TRUE(fs::exists(dir_ / "c" / "sl-tc.033"));
    EXPECT_FALSE(fs::exists(dir_ / "b" / "sl-tc.033"));
    EXPECT_TRUE(ui_.Messages.empty());

    // A report that cannot be written is an error of the run.
    opt_.SameOutputDirectory = false;
    opt_.OutputDir = (dir_ / "missing").string();
    driver.ProcessFiles({dayWithBlock("b17019.033", "b")});
    EXPECT_EQ(ReportLines(), std::vector<std::string>{(dir_ / "missing" / "sl-tc.033").string() +
                                                      ": the lamp temperature report could not be appended: "
                                                      "No such file or directory"});
}

TEST_F(ProcessingDriverTest, ReprocessAllReadsEveryFileAgainAndKeepsTheTableValid) {
    const std::string first = MakeFile("b17019.186");
    const std::string second = MakeFile("b17119.186");
    Process({first, second});
    steps_.Rows.clear();

    driver_.ReprocessAll();

    EXPECT_EQ(steps_.Rows.size(), 2u);
    EXPECT_EQ(files_.List.Count(), 2);
    EXPECT_NE(files_.List.At(1), nullptr);
    EXPECT_EQ(files_.Table.At(186, 170), files_.List.At(1));  // never the destroyed content
    EXPECT_EQ(files_.List.At(1)->FileName, "b17019.186");
    EXPECT_EQ(ui_.Progress.back(), 100);
    EXPECT_FALSE(ui_.WindowShown);
}

TEST(TableRowTest, CellsOfAProcessedFile) {
    BFileContent content("/data/b17019.186", 1);
    content.DayStatistics.DsOzoneMean = 310.24;
    content.DayStatistics.DsOzoneStd = 1.46;
    content.AcceptedDs = 10;
    for (int i = 0; i < 12; ++i) content.DsBlocks.Add(5, nullptr, false);
    content.DayStatistics.DsSO2Mean = -0.35;
    content.DayStatistics.DsSO2Std = 2.04;
    content.DayStatistics.SlR6Mean = 1573.6;
    content.DayStatistics.SlR5Mean = 495.2;
    content.AcceptedSl = 3;
    for (int i = 0; i < 4; ++i) content.SlBlocks.Add(7, nullptr, false);
    content.ProvisionalHeader = std::make_unique<DH>(content.FileName);
    InstrumentConstants constants{};
    constants.IcfFile = "ICF17419.186";
    content.ProvisionalHeader->ConstantsInForce = &constants;
    content.ProvisionalHeader->EffectiveO3ETC = 1590;
    content.ProvisionalHeader->EffectiveSO2ETC = 205.4;

    const TableRow row = TableRow::Of(content);

    EXPECT_EQ(row.Cell, (TableRow::Cells{"b17019.186", "310.2+ 1.5( 10/ 12)", " -0.3+ 2.0", "1574/ 495(  3/  4)",
                                         "1590/ 205", "ICF17419.186"}));
    EXPECT_EQ(TableRow::Of(BFileContent("/data/b17019.186", 2)).Cell[5], "");  // no constants in force
    EXPECT_EQ(TableRow::Heading()[3], "SL");
}

// --- Real files -------------------------------------------------------------------------------

// The B-files of the directory, as the file list shows them: other files there are not processed.
std::vector<std::string> CorpusFiles(const fs::path& directory) { return BFilesIn(directory.string()); }

const fs::path kCorpusDir = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186";

TEST_F(ProcessingDriverTest, CorpusInstrumentDaysGivePlausibleDayOzone) {
    if (!fs::exists(kCorpusDir)) GTEST_SKIP() << "no corpus";
    for (const bool recalculate : {false, true}) {
        SCOPED_TRACE(recalculate ? "recalculated" : "as read");
        opt_.Recalculate = recalculate;
        steps_.Rows.clear();
        const RunSummary summary = Process(CorpusFiles(kCorpusDir));
        EXPECT_EQ(summary.Processed, 9);
        for (int number = 1; number <= files_.List.Count(); ++number) {
            const BFileContent& content = *files_.List.At(number);
            SCOPED_TRACE(content.FileName);
            EXPECT_GT(content.AcceptedDs, 0);
            EXPECT_GT(content.DayStatistics.DsOzoneMean, 280);
            EXPECT_LT(content.DayStatistics.DsOzoneMean, 340);
        }
        EXPECT_EQ(steps_.Rows.size(), 9u);
    }
}

TEST_F(ProcessingDriverTest, SlCorrectionTakesTheDayLampMeansOver) {
    if (!fs::exists(kCorpusDir)) GTEST_SKIP() << "no corpus";
    opt_.Recalculate = true;
    opt_.ApplySL = true;
    Process({(kCorpusDir / "B17319.186").string()});
    const BFileContent& content = *files_.List.At(1);
    ASSERT_NE(content.Header, nullptr);
    EXPECT_GT(content.AcceptedSl, 0);
    EXPECT_EQ(content.Header->DayR6, static_cast<int>(content.DayStatistics.SlR6Mean));
    EXPECT_EQ(content.Header->DayR5, static_cast<int>(content.DayStatistics.SlR5Mean));
}

}  // namespace
}  // namespace quorvane
