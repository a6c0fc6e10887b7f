// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "ResultFilesFixture.h"
#include "output/OutputDirectory.h"
#include "output/ResultFile.h"
#include "output/ResultFileWriter.h"
#include "output/ResultLines.h"

namespace quorvane {
namespace {

using testing_support::ReadAll;
using testing_support::WriteText;
namespace fs = std::filesystem;

class ResultFilesTest : public testing_support::ResultFilesFixture {
  protected:
    // Lists only the top level of the output directory. FileNamesByModeAndWeighting compares the
    // whole set, so any extra file written there fails the test.
    std::set<std::string> FilesWritten() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory_))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Turns on every option whose file FileNamesByModeAndWeighting expects. That test also expects
    // the dh-graph, sl_logs, logs_am/pm and ls_am/pm files in every mode.
    void EnableEveryPerKindFile() {
        opt_.SaveDsGraphFile = opt_.db = opt_.SaveFmGraphFile = opt_.fz = opt_.DhSum = true;
        opt_.SaveZsGraphFile = opt_.SaveCoGraphFile = opt_.SaveSLGraphFile = opt_.SaveHGGraphFile = true;
        opt_.Logs = opt_.LS = true;
    }
    // An sl block of 7 records at 9.25 h, which prints as 09:15:00 and 38479.385 (38479 +
    // 9.25/24). The fractions show that lamp columns are cut toward zero rather than rounded:
    // 123.9 prints 123, -45.6 prints -45, -567.9 prints -567 and 654321.4 prints 654321.
    ScanMeasurement& AddLampBlock() {
        ScanMeasurement& block = AddBlock(content_->SlBlocks, "sl", 7, 9.25);
        BlockSummary& s = block.Computed;
        s.FilterPosition = 0;
        s.Temperature = 30.2;
        s.Ratios = {123.9, -45.6, 789, 10};
        s.MS8 = 1234.7;
        s.MS9 = -567.9;
        s.MS8Std = 12.9;
        s.MS9Std = 3.2;
        s.LampIntensity = 654321.4;
        return block;
    }
    fs::path Path(const char* name) const { return directory_ / name; }
};

TEST_F(ResultFilesTest, DirectSunLineWithAndWithoutAerosolAndTemperatureColumns) {
    ScanMeasurement& block = AddBlock(content_->DsBlocks, "ds", 2, 12);
    block.Computed.AerosolOpticalDepth = 0.123;
    block.Computed.OzoneTemperature = -45.678;
    block.Computed.OzoneTemperatureStd = 1.234;
    block.Computed.TemperatureRetrievalAerosol = 12.34;
    block.Computed.TemperatureRetrievalAerosolStd = 0.4;
    const std::string start =
        "127 07 05 2005 12:00:00 12.000  38479.500 123.456  45.678   1.234 128  25 312.3  +0.8  -1.2  +1.5";
    // With CalculateAerosol and CalculateTemperature off, the five aerosol and temperature columns
    // print zeros even though values are set.
    EXPECT_EQ(BlockLine(block, Header(), opt_), start + "  0.00   0.00  0.00    0.0   0.0 311.01 312.02\n");
    opt_.CalculateAerosol = opt_.CalculateTemperature = true;
    // With both options on, the same values print rounded: 0.123 as 0.12, -45.678 as -45.68, 1.234
    // as 1.23, 12.34 as 12.3 and 0.4 as 0.4.
    EXPECT_EQ(BlockLine(block, Header(), opt_), start + "  0.12 -45.68  1.23   12.3   0.4 311.01 312.02\n");
}

TEST_F(ResultFilesTest, MoonLineCarriesLunarPhaseAndEveryRecordOzone) {
    // The kind is upper case "FM", so AddBlock's third argument, a comparison with "fm", is false
    // here. The line still carries the lunar phase to six decimals and every record's ozone,
    // 311.01 to 315.05.
    ScanMeasurement& block = AddBlock(content_->FmBlocks, "FM", 5, 12);
    block.Computed.LunarPhase = 0.5;
    EXPECT_EQ(
        BlockLine(block, Header(), opt_),
        "127 07 05 2005 12:00:00 12.000  38479.500 123.456  45.678   1.234 128  25 312.3  +0.8  -1.2  +1.5  "
        "0.00   0.00  0.00    0.0   0.0 0.500000 311.01 312.02 313.03 314.04 315.05\n");
}

TEST_F(ResultFilesTest, BlockFailingQualityControlWritesNothingButLampBlocksAlwaysWrite) {
    ScanMeasurement& ds = AddBlock(content_->DsBlocks, "ds", 5, 12);
    // A failing non-lamp block gives an empty string, not a line.
    ds.Computed.OzoneStd = 2.6;  // above MaxStd 2.5
    EXPECT_EQ(BlockLine(ds, Header(), opt_), "");
    ScanMeasurement& sl = AddLampBlock();
    // The sl block's standard deviation is far over the limit, yet a full line is expected. The 0
    // after 38479.385 is its filter position and the 30 is 30.2 cut.
    sl.Computed.OzoneStd = 50;
    EXPECT_EQ(
        BlockLine(sl, Header(), opt_),
        "127 07 05 2005 09:15:00  9.250  38479.385 0  30   123   -45   789    10  1234  -567    12     3   "
        "654321\n");
}

TEST_F(ResultFilesTest, StandardLampFileStartsEveryBFileWithTemperatureCoefficients) {
    // Only the last five of the seven TC values reach the tc line, with four decimals each, so
    // 12.34567 prints 12.3457.
    Header().CarriedConstants.TC = {9, 9, 0.1234, -1.5, 0, 12.34567, 3};
    AddLampBlock();
    opt_.SaveSLGraphFile = opt_.Append = true;
    // Two calls in Append mode stand for the same B-file processed twice. Each call writes its own
    // tc line before the block lines.
    WriteResultFiles(*content_, run_);
    WriteResultFiles(*content_, run_);
    const std::string tc = "tc:   0.1234  -1.5000   0.0000  12.3457   3.0000\n";
    const std::string line = BlockLine(content_->SlBlocks[1], Header(), opt_);
    EXPECT_EQ(ReadAll(Path("sl-graph.185")), tc + line + tc + line);
    EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(ResultFilesTest, LogLinesSplitTheDayAtNoonAndAddLsColumns) {
    // All three blocks are at noon and differ only in azimuth, so LogLine splits them by azimuth.
    // The true argument selects the morning file and false the afternoon file.
    for (double azimuth : {100.0, 180.0, 250.0}) {
        ScanMeasurement& block = AddBlock(content_->DsBlocks, "ds", 5, 12);
        block.Computed.Azimuth = azimuth;
        block.Computed.RayleighAirMass = 1.2;
        block.Computed.LogCountRateWithoutFilter = {100.4, 0, 2000, 3000, 4000, 5000, 6000, 0};
        block.Computed.MS8 = 123.9;
        block.Computed.MS9 = -45.6;
    }
    // Rates 100.4 and MS8 123.9 print cut to 100 and 123. The log rates in slots 1 and 7 are left
    // out of the line.
    const std::string tail =
        "   1.234   1.200 128  25  312.3   0.8 100 2000 3000 4000 5000 6000 123 -45 307.90 4158.56\n";
    const std::string start = "127 07 05 2005 12:00:00 12.000  38479.500 ";
    const ScanMeasurement& morning = content_->DsBlocks[1];
    const ScanMeasurement& noon = content_->DsBlocks[2];
    const ScanMeasurement& afternoon = content_->DsBlocks[3];
    EXPECT_EQ(LogLine(morning, Header(), true), start + "100.000  45.678" + tail);
    EXPECT_EQ(LogLine(morning, Header(), false), "");
    EXPECT_EQ(LogLine(noon, Header(), true), start + "180.000  45.678" + tail);
    // Azimuth 180 belongs to both halves, so the noon block goes into both files.
    EXPECT_EQ(LogLine(noon, Header(), false), LogLine(noon, Header(), true));
    EXPECT_EQ(LogLine(afternoon, Header(), true), "");

    // The ls block copies the morning summary. Its special weighting columns go in just before the
    // newline, rounded: 1234.56 as 1234.6 and 7.26 as 7.3.
    ScanMeasurement& ls = AddBlock(content_->LsBlocks, "ls", 5, 12);
    ls.Computed = morning.Computed;
    ls.Computed.SpecialWeighting = 1234.56;
    ls.Computed.SpecialWeightingStd = 7.26;
    std::string lsLine = start + "100.000  45.678" + tail;
    lsLine.insert(lsLine.size() - 1, "  1234.6     7.3");
    EXPECT_EQ(LogLine(ls, Header(), true), lsLine);

    opt_.Logs = true;
    // Only Logs is enabled, and the two log files must hold exactly the lines that LogLine
    // produced above.
    WriteResultFiles(*content_, run_);
    EXPECT_EQ(ReadAll(Path("logs_am_12705.185")),
              LogLine(morning, Header(), true) + LogLine(noon, Header(), true));
    EXPECT_EQ(ReadAll(Path("logs_pm_12705.185")),
              LogLine(noon, Header(), false) + LogLine(afternoon, Header(), false));
}

TEST_F(ResultFilesTest, LampLogTakesFirstRecordRatesBeforeCorrections) {
    ScanMeasurement& sl = AddLampBlock();
    sl.Computed.Azimuth = 0;
    sl.Computed.LogCountRateWithoutFilter = {1, 0, 2, 3, 4, 5, 6, 0};
    sl.Record(1).UncorrectedLogCountRate = {11, 0, 22, 33, 44, 55, 66, 0};
    // The lamp log must carry record 1's uncorrected rates (11 22 33 44 55 66), not the block's
    // corrected 1 to 6, followed by MS8 and MS9 cut to 1234 and -567.
    EXPECT_NE(LogLine(sl, Header(), true).find(" 11 22 33 44 55 66 1234 -567 "), std::string::npos);
    opt_.SaveSLGraphFile = true;
    WriteResultFiles(*content_, run_);
    EXPECT_EQ(ReadAll(Path("sl_logs.185")), LogLine(sl, Header(), true));  // morning only: azimuth 0
}

TEST_F(ResultFilesTest, MercuryLampAndCommentLines) {
    HG& hg = *content_->HgRecords.Add();
    // 630.5 minutes is 10:30:30, or 0.438 of the day.
    hg.Time = kDay + 630.5 / 1440;
    hg.Value = {0, 1.23456, 2.5, 300, 45678.4, 25.3};
    hg.CalibrationStep = 298;
    // The columns come in the order Value[5], [2], [3], then the calibration step, then Value[4]
    // as an integer (45678) and Value[1] to four decimals (1.2346). Value[0] does not appear.
    EXPECT_EQ(HgLine(hg), "38479.438 07 05 2005 10:30:30  25.3   2.5 300.0 298   45678  1.2346\n");

    struct CommentCase {
        const char* code;
        bool diagnostic;
    };
    // The codes si, hg and sr count as diagnostic; ds and the empty code do not.
    for (const CommentCase& c : {CommentCase{"si", true}, CommentCase{"hg", true}, CommentCase{"sr", true},
                                 CommentCase{"ds", false}, CommentCase{"", false}}) {
        TComment& comment = *content_->Comments.Add();
        comment.Code = c.code;
        comment.Text = "reset done";
        comment.Time = kDay + 0.25;
        EXPECT_EQ(IsDiagnosticComment(comment), c.diagnostic) << c.code;
    }
    // The comment list is indexed from 1. kDay + 0.25 prints as 06:00:00, and the line holds day
    // number, year, time, code and text.
    EXPECT_EQ(CommentLine(content_->Comments[1], Header()), "127 2005 06:00:00 si reset done\n");

    opt_.SaveCoGraphFile = opt_.SaveHGGraphFile = true;
    WriteResultFiles(*content_, run_);
    EXPECT_EQ(ReadAll(Path("hg12705.185")), HgLine(hg));
    // Diagnostic comments go to the cod file and the others to the com file, each in the order
    // added. The empty code leaves two spaces before the text.
    EXPECT_EQ(ReadAll(Path("cod12705.185")),
              "127 2005 06:00:00 si reset done\n127 2005 06:00:00 hg reset done\n127 2005 06:00:00 sr reset "
              "done\n");
    EXPECT_EQ(ReadAll(Path("com12705.185")),
              "127 2005 06:00:00 ds reset done\n127 2005 06:00:00  reset done\n");
}

TEST_F(ResultFilesTest, FileNamesByModeAndWeighting) {
    EnableEveryPerKindFile();
    const std::set<std::string> common = {"dh-graph.185",      "sl_logs.185",     "logs_am_12705.185",
                                          "logs_pm_12705.185", "ls_am_12705.185", "ls_pm_12705.185"};
    struct NameCase {
        bool append;
        bool weighted;
        std::set<std::string> names;
    };
    // Append mode uses fixed "-graph" names, while create-new mode puts day, year and instrument
    // in the name (12705.185). Weighting adds a w to the ds, db, fm, fz and sl names only; the zs,
    // comment and hg names never change.
    const NameCase cases[] = {
        {true,
         false,
         {"ds-graph.185", "db-graph.185", "fm-graph.185", "fz-graph.185", "zs-graph.185", "co-meas.185",
          "co-diag.185", "sl-graph.185", "hg-graph.185"}},
        {true,
         true,
         {"ds-graphw.185", "db-graphw.185", "fm-graphw.185", "fz-graphw.185", "zs-graph.185", "co-meas.185",
          "co-diag.185", "sl-graphw.185", "hg-graph.185"}},
        {false,
         false,
         {"ds12705.185", "db12705.185", "fm12705.185", "fz12705.185", "zs12705.185", "com12705.185",
          "cod12705.185", "sl12705.185", "hg12705.185"}},
        {false,
         true,
         {"dsw12705.185", "dbw12705.185", "fmw12705.185", "fzw12705.185", "zs12705.185", "com12705.185",
          "cod12705.185", "slw12705.185", "hg12705.185"}},
    };
    for (const NameCase& c : cases) {
        // Clearing the directory keeps one round's files out of the next round's set. No blocks
        // are added, so every enabled file is expected even when empty.
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        opt_.Append = c.append;
        opt_.UseNewWeightings = c.weighted;
        WriteResultFiles(*content_, run_);
        std::set<std::string> expected = c.names;
        expected.insert(common.begin(), common.end());
        EXPECT_EQ(FilesWritten(), expected) << "append " << c.append << " weighted " << c.weighted;
    }
    EXPECT_TRUE(ui_.Messages.empty());
}

// Append adds the new ds line after the old text. zs-graph stays as it was because there are no zs
// blocks. Even with no sl blocks, sl-graph gains a tc line of zeros from the default constants.
// The log files are rewritten, and dh-graph is created empty.
TEST_F(ResultFilesTest, AppendKeepsOldLinesButLogsAreAlwaysReplaced) {
    AddBlock(content_->DsBlocks, "ds", 5, 12);
    for (const char* name : {"ds-graph.185", "zs-graph.185", "sl-graph.185", "logs_am_12705.185"})
        WriteText(Path(name), "old\n");
    opt_.SaveDsGraphFile = opt_.SaveZsGraphFile = opt_.SaveSLGraphFile = opt_.Logs = opt_.DhSum = true;
    opt_.Append = true;
    WriteResultFiles(*content_, run_);
    const ScanMeasurement& ds = content_->DsBlocks[1];
    EXPECT_EQ(ReadAll(Path("ds-graph.185")), "old\n" + BlockLine(ds, Header(), opt_));
    EXPECT_EQ(ReadAll(Path("zs-graph.185")), "old\n");  // no zs blocks: unchanged
    EXPECT_EQ(ReadAll(Path("sl-graph.185")), "old\ntc:   0.0000   0.0000   0.0000   0.0000   0.0000\n");
    EXPECT_EQ(ReadAll(Path("logs_am_12705.185")), LogLine(ds, Header(), true));
    EXPECT_EQ(ReadAll(Path("logs_pm_12705.185")), "");
    EXPECT_TRUE(fs::exists(Path("dh-graph.185")));
    EXPECT_EQ(ReadAll(Path("dh-graph.185")), "");
}

// In create-new mode the zs file is emptied, but sl_logs and dh-graph keep their old lines, and
// nothing is added since there are no blocks.
TEST_F(ResultFilesTest, CreateNewReplacesPerKindFilesButAppendsLampLogAndDayHeaderFile) {
    for (const char* name : {"zs12705.185", "sl_logs.185", "dh-graph.185"}) WriteText(Path(name), "old\n");
    opt_.SaveZsGraphFile = opt_.SaveSLGraphFile = opt_.DhSum = true;
    opt_.Append = false;
    WriteResultFiles(*content_, run_);
    EXPECT_EQ(ReadAll(Path("zs12705.185")), "");
    EXPECT_EQ(ReadAll(Path("sl_logs.185")), "old\n");
    EXPECT_EQ(ReadAll(Path("dh-graph.185")), "old\n");
}

TEST_F(ResultFilesTest, FileThatCannotBeWrittenIsAnErrorWithTheReasonAndTheOthersAreWritten) {
    AddBlock(content_->DsBlocks, "ds", 5, 12);
    AddBlock(content_->ZsBlocks, "zs", 5, 12);
    // The report's reason is the system error text for a directory at the file's path. The zs file
    // must still be written.
    fs::create_directories(Path("ds12705.185"));  // a directory in the way of the ds file
    opt_.SaveDsGraphFile = opt_.SaveZsGraphFile = true;
    WriteResultFiles(*content_, run_);
    ASSERT_EQ(ui_.Reports.size(), 1u);
    EXPECT_EQ(ui_.Reports[0].Level, Severity::Error);
    EXPECT_EQ(ui_.Reports[0].File, Path("ds12705.185").string());
    EXPECT_EQ(ui_.Reports[0].Reason, "Is a directory");
    EXPECT_EQ(ReadAll(Path("zs12705.185")), BlockLine(content_->ZsBlocks[1], Header(), opt_));

    ui_.Reports.clear();
    // With an output directory that does not exist, every enabled file reports its own error,
    // including the yearly ozoavg and fmoavg files. The directory must not be created.
    opt_.SameOutputDirectory = false;
    opt_.OutputDir = (directory_ / "missing").string();
    opt_.Logs = true;
    opt_.SaveOzoneAvgFile = true;
    WriteResultFiles(*content_, run_);
    std::set<std::string> files;
    for (const RunMessage& report : ui_.Reports) {
        EXPECT_EQ(report.Level, Severity::Error);
        EXPECT_EQ(report.Reason, "No such file or directory");
        files.insert(fs::path(report.File).filename().string());
    }
    EXPECT_EQ(files, (std::set<std::string>{"ds12705.185", "zs12705.185", "logs_am_12705.185", "logs_pm_12705.185",
                                            "ozoavg2005.185", "fmoavg2005.185"}));
    EXPECT_FALSE(fs::exists(directory_ / "missing"));
}

// A program killed while writing (before lines went out in one write) left half a line: the next
// lines begin on a line of their own, and the operator hears of it.
TEST_F(ResultFilesTest, AppendingAfterAnIncompleteLastLineBeginsANewLineWithAWarning) {
    AddBlock(content_->DsBlocks, "ds", 5, 12);
    // The text lacks a final newline, like a write that was cut short.
    WriteText(Path("ds-graph.185"), "127 07 05 2005 12:00:00 12.0");
    // The average file ends in a newline, so it raises no warning; only one report is expected.
    WriteText(Path("ozoavg2005.185"), "38478 06 05 2005 126\n");
    opt_.SaveDsGraphFile = opt_.SaveOzoneAvgFile = opt_.Append = true;
    WriteResultFiles(*content_, run_);
    EXPECT_EQ(ReadAll(Path("ds-graph.185")),
              "127 07 05 2005 12:00:00 12.0\n" + BlockLine(content_->DsBlocks[1], Header(), opt_));
    ASSERT_EQ(ui_.Reports.size(), 1u);
    EXPECT_EQ(ui_.Reports[0].Level, Severity::Warning);
    EXPECT_EQ(ui_.Reports[0].File, Path("ds-graph.185").string());
    EXPECT_EQ(ui_.Reports[0].Text, kIncompleteLastLineText);
}

// The B-file's own directory is used whenever SameOutputDirectory is set, and OutputDir is then
// ignored. Otherwise OutputDir is used with exactly one trailing slash. A drive-letter path or an
// empty OutputDir falls back to HOME.
TEST_F(ResultFilesTest, OutputDirectoryRule) {
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/operator", 1);
    struct DirectoryCase {
        bool same;
        const char* outputDir;
        const char* expected;
    };
    for (const DirectoryCase& c :
         {DirectoryCase{true, "/elsewhere", "/data/brewer/"}, DirectoryCase{false, "/results", "/results/"},
          DirectoryCase{false, "/results/", "/results/"}, DirectoryCase{false, "c:\\", "/home/operator/"},
          DirectoryCase{false, "C:", "/home/operator/"}, DirectoryCase{false, "", "/home/operator/"}}) {
        opt_.SameOutputDirectory = c.same;
        opt_.OutputDir = c.outputDir;
        EXPECT_EQ(ResultOutputDirectory("/data/brewer", opt_), c.expected) << c.outputDir;
    }
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace quorvane
