// SPDX-License-Identifier: GPL-3.0-or-later
// What quorvane-cli answers to bad input: output paths that are missing or no directory, a
// settings path that is a directory, settings that cannot be read, and B-files without B-file
// content or with damaged blocks. Every case says what it did, with the right exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quorvane::cli_testing::CliCommand;
using quorvane::cli_testing::Quoted;
using quorvane::cli_testing::ReadFile;
using quorvane::cli_testing::RunCommand;
using quorvane::cli_testing::TemporaryDirectory;

// Each field is followed by a carriage return, the last one included, and the record then ends
// with a newline; {"a", "b"} gives "a\rb\r\n", and a trailing "" field yields the "\r\r\n" ending
// seen in DsRecord and kSummary.
std::string Record(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) text += field + "\r";
    return text + "\n";
}

// The fourth field carries the minutes through std::to_string with a leading space, so 349 becomes
// " 349.000000"; every other field is fixed, so records differ only in their time.
std::string DsRecord(double minutes) {
    return Record({"ds",       "a",         "0",         " " + std::to_string(minutes),
                   "0",        "6",         "20",        " 26",
                   " 20",      " 140",      " 181",      " 1453",
                   " 8915",    " 19616",    "rat",       " 13409.05",
                   " 14166.7", " 6382.375", " 1965.867", ""});
}

// One fixed day-header record that starts every B-file the cases build.
const std::string kHeader =
    Record({"version=2", "dh", "20", "06", "19", "Test Site", " 37.1", " 6.73", " 2.91", "pr", "1000"});
const std::string kSummary =
    Record({"summary", "05:50:22", "JUN ",   "20/",   "19",    " 83.041", " 6.91", " 18",   "ds",
            " 0",      " 20444",   " 14305", " 6343", " 1921", " 14297",  " 7868", "-37.3", " 266.4",
            " 4091",   " 179",     " 32",    " 28",   " 4164", " 206",    " 19",   " 13.7", ""});

// Five ds records at consecutive minutes, then the summary; DsBlock(349) holds minutes 349 to 353.
// The "2 of 5" in the cut-short warning depends on a full block having five records.
std::string DsBlock(double firstMinutes) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += DsRecord(firstMinutes + i);
    return text + kSummary;
}

// Seeded Mersenne Twister keeping the low byte of each draw, so the same count and seed always
// give the same bytes; the random.ini check relies on this when it calls RandomBytes(3000, 7) a
// second time to compare.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// The search resumes one past each hit, so overlapping matches count: "aaa" in "aaaa" gives 2.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class BadInputCliTest : public ::testing::Test {
protected:
    // Every case writes into this directory, so the test stops at once if there is none.
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        return temporary_.Write(name, text);
    }

    // Declared before dir_ so it is constructed first; dir_ is initialised from temporary_.Path(),
    // and swapping the two members would read an unbuilt object.
    const TemporaryDirectory temporary_{"quorvane-bad-input"};
    const fs::path dir_ = temporary_.Path();
};

TEST_F(BadInputCliTest, EachCaseGetsAClearAnswer) {
    // The shared settings file, put in front of every case whose arguments do not start with
    // --settings.
    const std::string settings = Write("Quorvane.ini", "[Options]\nRecalculate=1\n");
    const std::string aFile = Write("a-file", "not a directory\n");
    const std::string simulate =
        "simulate --instrument 185 --date 2024-03-01 --station Test --latitude 46.8 --longitude -9.8 "
        "--pressure 845 ";
    const std::string good = Write("b17219.186", kHeader + DsBlock(349));
    // The length argument of 4 is needed because a plain literal would stop at its leading NUL;
    // the bytes sit between the header and the first block.
    const std::string bytesWithNul = kHeader + std::string("\0\x1a\r\n", 4) + DsBlock(349) + "\x1a";
    // After a full block come two records at minutes 400 and 401 and a summary, then another full
    // block; 400 minutes is 06:40:00, the time the expected warning and log entry name.
    const std::string cutShort =
        kHeader + DsBlock(349) + DsRecord(400) + DsRecord(401) + kSummary + DsBlock(500);
    // The second block stops 30 bytes into its second record, with no summary and no final
    // newline.
    const std::string truncated = kHeader + DsBlock(349) + DsRecord(400) + DsRecord(401).substr(0, 30);
    const std::string log = Path("bfilelog.txt");
    // The "unreadable values" case expects the command to leave this text untouched, byte for
    // byte.
    const std::string unchanged = "[Options]\nRecalculate=maybe\nTolerance=99999999999\n";

    struct Case {
        std::string name;
        std::string arguments;  // after --settings
        int status;
        std::vector<std::string> said;  // parts of what the command prints (both streams)
        std::function<void(const std::string& output)> check;  // what is on disk afterwards
    };
    // All cases share one directory and run in order, so later cases see earlier files; the first
    // case can expect no log only because no process run has written it yet.
    const std::vector<Case> cases = {
        {"output that is a file",
         "process --output " + Quoted(aFile) + " " + Quoted(good),
         2,
         {"--output " + aFile + ": is not a directory"},
         [&](const std::string& output) {
             // The refused --output target keeps its content.
             EXPECT_EQ(ReadFile(aFile), "not a directory\n");
             EXPECT_EQ(output.find("FileName"), std::string::npos);  // no table: nothing was processed
             // Holds only because this case runs first.
             EXPECT_FALSE(fs::exists(log));
         }},
        {"missing output directory",
         "process --output " + Quoted(Path("new/out")) + " " + Quoted(good),
         0,
         {},
         [&](const std::string&) { EXPECT_TRUE(fs::is_directory(Path("new/out"))); }},
        {"simulation into a file",
         simulate + "--output " + Quoted(aFile),
         2,
         {"is not a directory"},
         [&](const std::string&) { EXPECT_EQ(ReadFile(aFile), "not a directory\n"); }},
        {"simulation into a missing directory",
         simulate + "--output " + Quoted(Path("sim/day")),
         0,
         {},
         [&](const std::string&) { EXPECT_TRUE(fs::exists(Path("sim/day/b06124.185"))); }},
        {"settings path that is a directory",
         "--settings " + Quoted(dir_.string()) + " options",
         2,
         {"is a directory"},
         nullptr},
        {"unreadable values",
         "--settings " + Quoted(Write("values.ini", unchanged)) + " options",
         0,
         {"Recalculate=maybe cannot be read; the default 0 is used",
          "Tolerance=99999999999 cannot be read; the default 10 is used"},
         [&](const std::string& output) {
             // One warning for each of the two unreadable values, and no others.
             EXPECT_EQ(Occurrences(output, "warning:"), 2) << output;
             // The defaults are used in memory only; the file is not rewritten.
             EXPECT_EQ(ReadFile(Path("values.ini")), unchanged);
         }},
        {"settings of random bytes",
         "--settings " + Quoted(Write("random.ini", RandomBytes(3000, 7))) + " options",
         0,
         {"that are no setting"},
         [&](const std::string&) { EXPECT_EQ(ReadFile(Path("random.ini")), RandomBytes(3000, 7)); }},
        {"empty B-file",
         "process " + Quoted(Write("b17019.186", "")),
         1,
         {"error: " + Path("b17019.186") + ": B-file not processed: no day header and no record"},
         [&](const std::string&) {
             // The log records the same failure in its own wording, which differs from the printed
             // message.
             EXPECT_NE(ReadFile(log).find("An error occured while processing file " + Path("b17019.186") +
                                          ": no day header and no record of a B-file in it\n"),
                       std::string::npos);
         }},
        {"B-file of random bytes",
         "process " + Quoted(Write("b17119.186", RandomBytes(200000, 3))),
         1,
         {"error: " + Path("b17119.186") + ": B-file not processed: "},
         [&](const std::string&) {
             // What random bytes trip over is not fixed, so only the file's mention in the log is
             // checked.
             EXPECT_NE(ReadFile(log).find("processing file " + Path("b17119.186")), std::string::npos);
         }},
        {"NUL bytes and end marks between records",
         "process " + Quoted(Write("b17319.186", bytesWithNul)),
         0,
         {},
         nullptr},
        {"block cut short",
         "process " + Quoted(Write("b17419.186", cutShort)),
         0,
         {"warning: " + Path("b17419.186") + ": ds block cut short: at 06:40:00, cut short after 2 of 5 records"},
         [&](const std::string&) {
             // The log names the block by its time and the reason it was not read.
             EXPECT_NE(ReadFile(log).find(Path("b17419.186") + ": ds block at 06:40:00 not read: cut short"),
                       std::string::npos);
         }},
        {"file cut in the middle of a record",
         "process " + Quoted(Write("b17519.186", truncated)),
         0,
         {"warning: " + Path("b17519.186") + ": ds block "},
         nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // rfind with position 0 tests for a prefix; a case that names its own settings must not
        // get the shared file as well.
        const bool ownSettings = c.arguments.rfind("--settings", 0) == 0;
        // 2>&1 merges standard error into the captured output, so `said` can match text from
        // either stream.
        const auto result = RunCommand(
            CliCommand((ownSettings ? "" : "--settings " + Quoted(settings) + " ") + c.arguments + " 2>&1"));
        // The full output is streamed on failure so a wrong status can be diagnosed.
        EXPECT_EQ(result.status, c.status) << result.output;
        for (const std::string& part : c.said)
            EXPECT_NE(result.output.find(part), std::string::npos) << result.output;
        // Cases with a null check verify only their status and text.
        if (c.check) c.check(result.output);
    }
}

}  // namespace
