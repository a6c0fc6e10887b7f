// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli process: the results table, block rows, missing and failed files, exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quorvane::cli_testing::CliCommand;
using quorvane::cli_testing::Quoted;
using quorvane::cli_testing::ReadFile;
using quorvane::cli_testing::RunCommand;
using quorvane::cli_testing::Split;
using quorvane::cli_testing::TemporaryDirectory;

// Standard output and standard error apart.
struct CommandResult {
    // Stays -1 until Run copies in the status of a finished command.
    int status = -1;
    std::string out;
    std::string err;
};

std::vector<std::string> Lines(const std::string& text) { return Split(text, '\n'); }

std::vector<std::string> Cells(const std::string& line, char separator) { return Split(line, separator); }

class ProcessCliTest : public ::testing::Test {
protected:
    // MakeFile writes into data, so that directory has to exist before any test runs.
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        fs::create_directories(dir_ / "data");
    }

    // Standard error goes to a file instead of being merged, so out holds only the table. The
    // shell's 2> truncates the file, and it is read only after the command has finished, so each
    // Run sees only its own messages.
    CommandResult Run(const std::string& arguments) const {
        const fs::path errFile = dir_ / "stderr.txt";
        auto run = RunCommand(CliCommand("--settings " + Quoted((dir_ / "Quorvane.ini").string()) + " " +
                                                  arguments + " 2>" + Quoted(errFile.string())));
        CommandResult result;
        result.status = run.status;
        result.out = std::move(run.output);
        result.err = ReadFile(errFile);
        return result;
    }
    std::string MakeFile(const std::string& name, const std::string& text = "") const {
        const fs::path path = dir_ / "data" / name;
        // Binary mode writes the \r and \n of the B-file text unchanged on every platform.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    const TemporaryDirectory temporary_{"quorvane-process-cli"};
    const fs::path dir_ = temporary_.Path();
};

// A B-file that holds nothing but its day header.
const std::string kDayHeader = "version=2\rdh\r20\r06\r19\rTest Site\r 37.1\r 6.73\r 2.91\rpr\r1000\r\n";

const fs::path kCorpusDir = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019" / "186";

TEST_F(ProcessCliTest, CorpusDirectoryGivesOneRowPerDayWithPlausibleOzone) {
    if (!fs::exists(kCorpusDir)) GTEST_SKIP() << "no corpus";
    for (const char* options : {"", "--set Recalculate=1 "}) {
        SCOPED_TRACE(options);
        const CommandResult result = Run(std::string(options) + "process " + Quoted(kCorpusDir));
        EXPECT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 10u) << result.out;
        EXPECT_EQ(lines[0], "FileName\tDS Ozone\tDS So2\tSL\tETC used\tICF file used\t");
        for (int day = 170; day <= 178; ++day) {
            const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(day - 169)], '\t');
            ASSERT_EQ(cells.size(), 6u);
            EXPECT_EQ(cells[0], "B" + std::to_string(day) + "19.186");
            // atof gives 0 for text that is not a number, so a missing value fails the lower
            // bound.
            const double ozone = std::atof(cells[1].c_str());
            EXPECT_GT(ozone, 290) << cells[1];
            EXPECT_LT(ozone, 340) << cells[1];
        }
        // Not a terminal: no progress line; a warning the first time a file has a block cut short,
        // after the run those of each file counted ("B17119.186: 3 ds blocks cut short"), and the
        // tally.
        const std::vector<std::string> said = Lines(result.err);
        ASSERT_FALSE(said.empty());
        // Every line but the last must be a warning about a block cut short; the last line is the
        // tally.
        for (std::size_t i = 0; i + 1 < said.size(); ++i) {
            EXPECT_EQ(said[i].rfind("warning: ", 0), 0u) << said[i];
            EXPECT_NE(said[i].find(" block"), std::string::npos) << said[i];
            EXPECT_NE(said[i].find(" cut short"), std::string::npos) << said[i];
        }
        EXPECT_NE(result.err.find("warning: " + (kCorpusDir / "B17019.186").string() + ": ds block cut short: at "),
                  std::string::npos)
            << result.err;
        const std::string tally = said.back();
        // " warnings" is 9 characters, so in "12 warnings" (11 characters) it is found at 2 = 11 −
        // 9; that is, the tally must end with it.
        EXPECT_EQ(tally.find(" warnings"), tally.size() - 9) << tally;
    }
}

TEST_F(ProcessCliTest, DirectoriesGiveTheirBFilesInNameOrderAndFailuresSetTheStatus) {
    const std::string upper = MakeFile("B17119.186", kDayHeader);
    const std::string lower = MakeFile("b17019.186", kDayHeader);
    const std::string badExtension = MakeFile("b17219.txt");
    MakeFile("notes.txt");
    MakeFile("uv17019.186");
    const std::string missing = (dir_ / "absent" / "b17019.186").string();

    // The directory and a path that does not exist are passed together; any failed file sets the
    // exit status to 1.
    const CommandResult result = Run("process " + Quoted(dir_ / "data") + " " + Quoted(missing));

    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = Lines(result.out);
    // The heading and two rows. notes.txt and uv17019.186 give no row and no error. b17219.txt is
    // tried and fails, so together with the missing path it makes the "2 files failed".
    ASSERT_EQ(lines.size(), 3u) << result.out;
    // Comparing byte by byte would put "B17119.186" first, since 'B' sorts before 'b'. These
    // checks require b17019.186 to come first. Eleven characters are the ten of the name and the
    // tab.
    EXPECT_EQ(lines[1].substr(0, 11), "b17019.186\t");
    EXPECT_EQ(lines[2].substr(0, 11), "B17119.186\t");
    EXPECT_NE(result.err.find("error: " + missing + ": B-file not processed: not found\n"), std::string::npos)
        << result.err;
    const std::string failed = "error: " + badExtension + ": B-file not processed: ";
    const std::size_t at = result.err.find(failed);
    ASSERT_NE(at, std::string::npos) << result.err;
    // The reason runs from the end of the prefix up to the newline that ends that message.
    const std::string reason = result.err.substr(at + failed.size(), result.err.find('\n', at) - at - failed.size());
    EXPECT_FALSE(reason.empty());
    // The log keeps its line and adds the reason; a missing file has no line.
    EXPECT_EQ(ReadFile(dir_ / "bfilelog.txt"), "An error occured with file " + badExtension + ": " + reason + "\n");
    EXPECT_EQ(Lines(result.err).back(), "2 files failed");

    // With only the two good files, no failure is left and the status is 0.
    const CommandResult good = Run("process " + Quoted(lower) + " " + Quoted(upper));
    EXPECT_EQ(good.status, 0) << good.err;
}

TEST_F(ProcessCliTest, BlocksFileHasOneRowPerObservationBlock) {
    const fs::path file = kCorpusDir / "B17119.186";
    if (!fs::exists(file)) GTEST_SKIP() << "no corpus";
    const fs::path blocks = dir_ / "blocks.csv";

    const CommandResult result =
        Run("--set Recalculate=1 process --quiet --blocks " + Quoted(blocks) + " " + Quoted(file));

    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(ReadFile(blocks));
    // 1 heading, 109 ds, 2 zs and 8 sl blocks: 120 lines in all.
    ASSERT_EQ(lines.size(), 1u + 109 + 2 + 8);  // ds, zs and sl blocks of the day
    EXPECT_EQ(lines[0],
              "file,kind,datetime,minutes,filter,temperature,mu_read,mu,ozone_read,ozone_std_read,so2_read,ozone,"
              "ozone_std,so2,so2_std,ms8_read,ms9_read,ms8,ms9,ozone_loo,passes_qc,ozone_uncorrected");
    const std::vector<std::string> first = Cells(lines[1], ',');
    // One cell for each of the 22 heading columns.
    ASSERT_EQ(first.size(), 22u);
    EXPECT_EQ(first[0], "B17119.186");
    EXPECT_EQ(first[1], "ds");
    EXPECT_EQ(first[2].substr(0, 11), "20 06 2019 ");
    EXPECT_NEAR(std::atof(first[11].c_str()), std::atof(first[8].c_str()), 2.0);  // recomputed near the read ozone
    int passing = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Cells(lines[i], ',');
        // Column 20 is passes_qc, 21 is ozone_uncorrected and 11 is ozone, as in the heading.
        const std::string passes = cells[20];
        ASSERT_TRUE(passes == "0" || passes == "1") << lines[i];
        // The bool adds 0 or 1; only ds rows are counted.
        passing += passes == "1" && lines[i].find(",ds,") != std::string::npos;
        // A double is never corrected for stray light: the uncorrected ozone is the ozone.
        EXPECT_EQ(cells[21], cells[11]) << lines[i];
    }
    EXPECT_EQ(passing, 75);  // the accepted ds blocks of the table row
    // The sl blocks come after the ds and zs blocks.
    EXPECT_EQ(lines.back().substr(0, 14), "B17119.186,sl,");
}

// With --table the table goes to that file, so standard output is empty and the file has a heading
// and one row. The unrecognized-lines file goes to the output directory, not beside the B-file.
TEST_F(ProcessCliTest, OutputDirectoryAndTableFile) {
    const std::string bfile = MakeFile("b17019.186", kDayHeader + "stray line\r\n");
    fs::create_directories(dir_ / "out");
    const fs::path table = dir_ / "table.txt";

    const CommandResult result = Run("process --set SaveUnrecognized=1 --output " + Quoted(dir_ / "out") +
                                     " --table " + Quoted(table) + " " + Quoted(bfile));

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Lines(ReadFile(table)).size(), 2u);
    EXPECT_TRUE(fs::exists(dir_ / "out" / "b17019.186.un"));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "b17019.186.un"));
}

TEST_F(ProcessCliTest, UsageErrors) {
    const std::string bfile = MakeFile("b17019.186");
    // No file, an unknown option, and a table in a directory that does not exist must each give
    // exit status 2.
    for (const std::string& arguments :
         {std::string("process"), "process --set NoSuchOption=1 " + Quoted(bfile),
          "process --table " + Quoted(dir_ / "absent" / "t.txt") + " " + Quoted(bfile)}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments).status, 2);
    }
}

}  // namespace
