// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged input never becomes a number: a constant file typed wrong is refused when a calibration
// is entered and fails the days that use it; what is no day's file is refused with its reason while
// the run goes on; new weightings without new ETCs keep the standard ozone; a B-file whose line ends
// became CRs alone reads as the original.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quorvane::cli_testing::CliCommand;
using quorvane::cli_testing::CommandResult;
using quorvane::cli_testing::Quoted;
using quorvane::cli_testing::ReadFile;
using quorvane::cli_testing::RunCommand;
using quorvane::cli_testing::Split;
using quorvane::cli_testing::TemporaryDirectory;

const fs::path kCorpus = fs::path(QUORVANE_SHARED_DIR) / "corpus";
// The command may take this long; a FIFO that held the run up would take for ever.
constexpr const char* kTimeLimit = "timeout 60 ";

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The rows of the file with row (1-based) replaced, joined with the file's CR LF.
std::string WithRow(const std::string& file, std::size_t row, const std::string& text) {
    std::vector<std::string> rows = Split(file, '\n');
    rows[row - 1] = text + "\r";
    std::string joined;
    for (const std::string& each : rows) joined += each + "\n";
    return joined;
}

class DamagedInputCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string Path(const std::string& name) const { return temporary_.Path(name); }
    std::string Write(const std::string& name, const std::string& text) const { return temporary_.Write(name, text); }
    // quorvane-cli with the settings file given; standard output and standard error together.
    CommandResult Cli(const std::string& settings, const std::string& arguments) const {
        return RunCommand(kTimeLimit + CliCommand("--settings " + Quoted(settings) + " " + arguments + " 2>&1"));
    }
    // Table rows (tab-separated lines) of an output, the heading left out.
    static std::vector<std::string> TableRows(const std::string& output) {
        std::vector<std::string> rows;
        for (const std::string& line : Split(output, '\n')) {
            if (line.find('\t') != std::string::npos && line.rfind("FileName", 0) != 0) rows.push_back(line);
        }
        return rows;
    }

    const TemporaryDirectory temporary_{"quorvane-damaged"};
    const fs::path dir_ = temporary_.Path();
};

// Every damage the issue found in an ICF typed by hand, made from a real ICF: add-calibration
// refuses it (exit 2, the file and the reason named, the settings file unchanged); a settings file
// that already names such an ICF makes the day fail (exit 1, logged with the reason, no average
// line), where the good ICF gives the day's ozone.
TEST_F(DamagedInputCliTest, DamagedIcfIsRefusedAndFailsTheDaysThatUseIt) {
    const fs::path realIcf = kCorpus / "constants" / "eubrew-configs" / "185" / "ICF04518.185";
    const fs::path day = kCorpus / "bfiles" / "izana" / "185" / "B00219.185";
    if (!fs::exists(realIcf) || !fs::exists(day)) GTEST_SKIP() << "no corpus";
    const std::string good = ReadFile(realIcf);
    ASSERT_NE(good.find("1620         \r\n"), std::string::npos) << "the O3 ETC row of ICF04518.185";
    const std::vector<std::string> rows = Split(good, '\n');
    std::string firstRows;
    for (std::size_t row = 0; row < 30; ++row) firstRows += rows[row] + "\n";
    struct Case {
        const char* name;
        bool exists;
        std::string content;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a letter in a number", true, WithRow(good, 10, "162O"), ", row 10: \"162O\" is not a number"},
        {"a decimal comma", true, WithRow(good, 7, "0,341"), ", row 7: \"0,341\" is not a number"},
        {"a blank row", true, WithRow(good, 7, ""), ", row 7: the row is empty"},
        {"cut short", true, firstRows, ", row 31: the file ends where a value belongs"},
        {"empty", true, "", ": the file is empty"},
        {"missing", false, "", ": No such file or directory"},
    };

    const std::string settings = Write("Quorvane.ini", "[Options]\nRecalculate=1\nSaveOzoneAvgFile=1\n");
    const std::string icf = Path("ICF04518.185");
    Write("ICF04518.185", good);
    ASSERT_EQ(Cli(settings, "db add-instrument 185").status, 0);
    ASSERT_EQ(Cli(settings, "db add-calibration 185 --start 2018-01-01 --icf " + Quoted(icf)).status, 0);
    const CommandResult processed = Cli(settings, "process --output " + Quoted(Path("good")) + " " + Quoted(day.string()));
    ASSERT_EQ(processed.status, 0) << processed.output;
    ASSERT_EQ(TableRows(processed.output).size(), 1u) << processed.output;
    EXPECT_NE(processed.output.find("242.1+ 1.1"), std::string::npos) << processed.output;
    EXPECT_NE(ReadFile(Path("good/ozoavg2019.185")).find(" 242.1 "), std::string::npos);
    const std::string database = ReadFile(settings);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists) {
            Write("ICF04518.185", c.content);
        } else {
            fs::remove(icf);
        }
        const std::string reason = "ICF file " + icf + c.reason;

        const CommandResult refused = Cli(settings, "db add-calibration 185 --start 2019-01-01 --icf " + Quoted(icf));
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find(reason), std::string::npos) << refused.output;
        EXPECT_EQ(ReadFile(settings), database) << "the database is unchanged";

        const std::string output = Path(std::string("out-") + std::to_string(&c - cases.data()));
        const CommandResult failed = Cli(settings, "process --output " + Quoted(output) + " " + Quoted(day.string()));
        EXPECT_EQ(failed.status, 1) << failed.output;
        EXPECT_TRUE(TableRows(failed.output).empty()) << failed.output;
        EXPECT_NE(failed.output.find("error: " + day.string() +
                                     ": B-file not processed: the calibration of instrument 185 from 2018-01-01 00:00 cannot be used: " +
                                     reason),
                  std::string::npos)
            << failed.output;
        EXPECT_FALSE(fs::exists(output + "/ozoavg2019.185")) << "no average line";
    }
    EXPECT_EQ(Occurrences(ReadFile(Path("bfilelog.txt")), "An error occured while processing file"),
              static_cast<int>(cases.size()));
}

// Whatever cannot be a day's file is refused with its reason and the run goes on with the next
// file: a FIFO named like a B-file, a link to /dev/zero, a sparse file of 2 GB, a loop of links.
// process and inspect finish at once, and the good files are read.
TEST_F(DamagedInputCliTest, WhatIsNoDaysFileIsRefusedAndTheRunGoesOn) {
    const std::string day = "version=2\rdh\r20\r06\r19\rTest Site\r 37.1\r 6.73\r 2.91\rpr\r1000\r\n";
    const std::string first = Write("b17019.186", day);
    const std::string last = Write("b17619.186", day);
    ASSERT_EQ(mkfifo(Path("b17119.186").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("b17219.186"));
    std::ofstream(Path("b17319.186"));
    fs::resize_file(Path("b17319.186"), std::uintmax_t{2} << 30);
    fs::create_symlink(Path("b17419.186"), Path("b17419.186"));
    const std::vector<std::pair<std::string, std::string>> refused = {
        {Path("b17119.186"), "not a regular file but a FIFO (a named pipe)"},
        {Path("b17219.186"), "not a regular file but a character device"},
        {Path("b17319.186"), "2147483648 bytes, more than the 256 MB an input file may have"},
        {Path("b17419.186"), "Too many levels of symbolic links"},
    };
    std::string paths = Quoted(first);
    for (const auto& [path, reason] : refused) paths += " " + Quoted(path);
    paths += " " + Quoted(last);
    const std::string settings = Write("Quorvane.ini", "[Options]\nRecalculate=1\n");

    const CommandResult processed = Cli(settings, "process --output " + Quoted(Path("out")) + " " + paths);
    EXPECT_EQ(processed.status, 1) << processed.output;
    const std::vector<std::string> rows = TableRows(processed.output);
    ASSERT_EQ(rows.size(), 2u) << processed.output;
    EXPECT_EQ(rows[0].rfind("b17019.186\t", 0), 0u);
    EXPECT_EQ(rows[1].rfind("b17619.186\t", 0), 0u);
    for (const auto& [path, reason] : refused) {
        EXPECT_NE(processed.output.find("error: " + path + ": B-file not processed: " + reason), std::string::npos)
            << processed.output;
    }

    const CommandResult inspected = Cli(settings, "inspect " + paths);
    EXPECT_EQ(inspected.status, 1) << inspected.output;
    EXPECT_EQ(Occurrences(inspected.output, "counts:"), 2) << inspected.output;
    for (const auto& [path, reason] : refused) {
        EXPECT_NE(inspected.output.find(path + ": the B-file could not be read: " + reason), std::string::npos)
            << inspected.output;
    }
    EXPECT_EQ(inspected.output.find("bad_alloc"), std::string::npos);
}

// inspect fails on a file in which nothing of a B-file is found, as process does.
TEST_F(DamagedInputCliTest, InspectFailsOnAFileWithoutBFileContent) {
    const std::string settings = Write("Quorvane.ini", "[Options]\n");
    const std::string notADay = Write("b17019.186", "Dear operator,\nthe instrument is away for repair.\n");
    const CommandResult inspected = Cli(settings, "inspect " + Quoted(notADay));
    EXPECT_EQ(inspected.status, 1) << inspected.output;
    EXPECT_NE(inspected.output.find(notADay + ": no day header and no record of a B-file in it"), std::string::npos)
        << inspected.output;
}

// With new weightings asked for, files whose constants have no new ETCs (here the instrument's own,
// carried in its B-files) give the standard ozone and SO2, and the user hears of it once.
TEST_F(DamagedInputCliTest, NewWeightingsWithoutNewEtcsGiveTheStandardOzoneAndOneWarning) {
    const fs::path first = kCorpus / "bfiles" / "are2019" / "117" / "B17119.117";
    const fs::path second = kCorpus / "bfiles" / "are2019" / "117" / "B17219.117";
    if (!fs::exists(first) || !fs::exists(second)) GTEST_SKIP() << "no corpus";
    const std::string files = Quoted(first.string()) + " " + Quoted(second.string());
    const std::string standardSettings = Write("standard.ini", "[Options]\nRecalculate=1\n");
    const std::string weightedSettings = Write("weighted.ini", "[Options]\nRecalculate=1\nUseNewWeightings=1\n");
    const CommandResult standard = Cli(standardSettings, "process --output " + Quoted(Path("s")) + " " + files);
    const CommandResult weighted = Cli(weightedSettings, "process --output " + Quoted(Path("w")) + " " + files);
    EXPECT_EQ(standard.status, 0) << standard.output;
    EXPECT_EQ(weighted.status, 0) << weighted.output;
    ASSERT_EQ(TableRows(standard.output).size(), 2u) << standard.output;
    EXPECT_EQ(TableRows(weighted.output), TableRows(standard.output));
    EXPECT_NE(TableRows(weighted.output)[0].find("325.7+ 3.1"), std::string::npos) << weighted.output;
    EXPECT_EQ(Occurrences(weighted.output, "the new weightings need a calibration with new ETCs"), 1) << weighted.output;
    EXPECT_NE(weighted.output.find("instrument 117: new O3 ETC 0, new SO2 ETC 0"), std::string::npos)
        << weighted.output;
}

// A copy of a real day whose CR LF line ends became CRs alone gives the same blocks.
TEST_F(DamagedInputCliTest, ACopyWithCrsAloneForLineEndsGivesTheSameBlocks) {
    const fs::path day = kCorpus / "bfiles" / "izana" / "185" / "B00219.185";
    if (!fs::exists(day)) GTEST_SKIP() << "no corpus";
    std::string bytes = ReadFile(day);
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at + 1, 1);
    fs::create_directories(dir_ / "cr");
    const std::string copy = Write("cr/B00219.185", bytes);
    const std::string settings = Write("Quorvane.ini", "[Options]\nRecalculate=1\n");
    const CommandResult original =
        Cli(settings, "process --output " + Quoted(Path("a")) + " --blocks " + Quoted(Path("a.csv")) + " " +
                          Quoted(day.string()));
    const CommandResult crOnly = Cli(settings, "process --output " + Quoted(Path("b")) + " --blocks " +
                                                   Quoted(Path("b.csv")) + " " + Quoted(copy));
    EXPECT_EQ(original.status, 0) << original.output;
    EXPECT_EQ(crOnly.status, 0) << crOnly.output;
    EXPECT_EQ(TableRows(crOnly.output), TableRows(original.output));
    EXPECT_EQ(Occurrences(ReadFile(Path("b.csv")), ",ds,"), 76);
    EXPECT_EQ(ReadFile(Path("b.csv")), ReadFile(Path("a.csv")));
}

}  // namespace
