// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli simulate: the file it writes, its name, repeatability with a seed, and the usage
// errors of its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

class SimulateCliTest : public ::testing::Test {
protected:
    // An empty path would make every output path below relative to the working directory, so each
    // test stops here before running anything.
    void SetUp() override { ASSERT_FALSE(directory_.empty()) << "no temporary directory"; }

    int Run(const std::string& arguments, const std::string& output) {
        // The station name has a space and is single-quoted, so the shell hands it over as one
        // argument. The output directory is a subdirectory per call, so runs of one test can be
        // compared file by file. Both output streams are discarded: only the exit status is
        // returned.
        const std::string command = std::string(QUORVANE_CLI_PATH) +
                                    " simulate --instrument 42 --station 'Two Words' --latitude 46.8"
                                    " --longitude -9.8 --pressure 845 --output '" +
                                    (directory_ / output).string() + "' " + arguments + " >/dev/null 2>&1";
        return RunCommand(command).status;
    }
    std::string Read(const std::string& output, const std::string& name) {
        return ReadFile(directory_ / output / name);
    }

    const TemporaryDirectory temporary_{"quorvane-simcli"};
    const fs::path directory_ = temporary_.Path();
};

// The expected name is b18521.042. 2021-07-04 is day 185 of a non-leap year (31+28+31+30+31+30 =
// 181, plus 4), followed by the two-digit year 21 and the instrument number padded to 042.
TEST_F(SimulateCliTest, WritesOneBFileNamedByTheNamingRule) {
    ASSERT_EQ(Run("--date 2021-07-04 --model mkiv --ozone 310 --so2 2 --seed 3", "a"), 0);
    const std::string text = Read("a", "b18521.042");
    ASSERT_FALSE(text.empty());
    // rfind with position 0 can only match at the start, so this checks the header prefix. Its
    // fields are separated by carriage returns, with the date as day, month and two-digit year,
    // and the latitude padded to width 5.
    EXPECT_EQ(text.rfind("version=2\rdh\r04\r07\r21\rTwo Words\r 46.8\r-9.8\r", 0), 0u);
    EXPECT_NE(text.find("\rmkiv\r"), std::string::npos);
    EXPECT_NE(text.find("\nds\ra\r"), std::string::npos);
    EXPECT_NE(text.find("\nzs\ra\r"), std::string::npos);
    EXPECT_NE(text.find("\nsl\ra\r 64\r"), std::string::npos);
    // The file must end with a carriage return followed by the byte 0x1a.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\x1a");
}

// Equal seeds give equal files, and different seeds give different files. With --noise 0 the
// output no longer depends on the seed, and it differs from the noisy day.
TEST_F(SimulateCliTest, TheSeedFixesTheNoiseAndNoiseZeroFixesTheCounts) {
    ASSERT_EQ(Run("--date 2021-07-04 --seed 5", "a"), 0);
    ASSERT_EQ(Run("--date 2021-07-04 --seed 5", "b"), 0);
    ASSERT_EQ(Run("--date 2021-07-04 --seed 6", "c"), 0);
    ASSERT_EQ(Run("--date 2021-07-04 --seed 5 --noise 0", "d"), 0);
    ASSERT_EQ(Run("--date 2021-07-04 --seed 6 --noise 0", "e"), 0);
    const std::string name = "b18521.042";
    EXPECT_EQ(Read("a", name), Read("b", name));
    EXPECT_NE(Read("a", name), Read("c", name));
    EXPECT_NE(Read("a", name), Read("d", name));
    EXPECT_EQ(Read("d", name), Read("e", name));
}

TEST_F(SimulateCliTest, AnOzoneProfileChangesTheDay) {
    {
        // The profile has a comment line and both time forms, hh:mm and decimal hours. The
        // enclosing block closes the stream, so the file is complete before the command reads it.
        std::ofstream profile(directory_ / "profile.txt");
        profile << "# hours DU\n06:00 280\n18.5 340\n";
    }
    ASSERT_EQ(Run("--date 2021-07-04 --noise 0 --ozone 280", "flat"), 0);
    ASSERT_EQ(Run("--date 2021-07-04 --noise 0 --ozone-profile '" + (directory_ / "profile.txt").string() + "'",
                  "profile"),
              0);
    // A profile from 280 to 340 DU must give a different day from a flat 280 DU.
    EXPECT_NE(Read("flat", "b18521.042"), Read("profile", "b18521.042"));
}

// Every case must exit with status 2. The shared output subdirectory "x" must not exist
// afterwards, so no refused run created its output directory.
TEST_F(SimulateCliTest, BadArgumentsAreUsageErrors) {
    EXPECT_EQ(Run("--date 2021-07-04 --model mkv", "x"), 2);
    EXPECT_EQ(Run("--date 2021-02-30", "x"), 2);
    EXPECT_EQ(Run("--date 04.07.2021", "x"), 2);
    EXPECT_EQ(Run("--date 2021-07-04 --noise -1", "x"), 2);
    // --ozone and --ozone-profile are given together, with a profile path that exists.
    EXPECT_EQ(Run("--date 2021-07-04 --ozone 300 --ozone-profile /etc/hostname", "x"), 2);
    // The instrument given here comes after the fixture's --instrument 42 on the command line, and
    // 1000 must still be refused.
    EXPECT_EQ(Run("--instrument 1000 --date 2021-07-04", "x"), 2);
    EXPECT_FALSE(fs::exists(directory_ / "x"));
}

}  // namespace
