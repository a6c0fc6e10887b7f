// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// Standard output only.
CommandResult RunCli(const std::string& arguments) {
    // The settings path names a file the test never writes, so inspect runs without any database.
    // Standard error is dropped, which leaves only standard output, so the JSON lines can be split
    // by newline.
    const fs::path settings = fs::temp_directory_path() / "quorvane-inspect-test-absent.ini";
    return RunCommand(CliCommand("--settings " + Quoted(settings.string()) + " " + arguments + " 2>/dev/null"));
}

fs::path CorpusFile(const std::string& relative) {
    return fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / relative;
}

TEST(InspectCliTest, PrintsHeaderConstantsAndCounts) {
    const fs::path file = CorpusFile("are2019/186/B17119.186");
    if (!fs::exists(file)) GTEST_SKIP() << "no corpus";
    const CommandResult result = RunCli("inspect '" + file.string() + "'");
    EXPECT_EQ(result.status, 0);
    for (const char* expected : {"date 2019-06-20", "station El Arenosillo", "latitude 37.1", "longitude 6.73",
                                 "pressure 1000", "instrument 186", "model mkiii", "O3ETC 1567", "SO2ETC 135",
                                 "DeadTime 3.1e-08", "CalStep 283", "DsCount 109", "ZsCount 2", "SlCount 8",
                                 "HpCount 30", "DhCount 1", "InstCount 1", "Version 2"}) {
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
    }
}

// Set 1 carries the constants used by the day's 55 ds blocks, and the constants line matches it.
// Set 2, loaded at 15:22, has 0 ds blocks.
TEST(InspectCliTest, ListsEveryCarriedSetWithItsTimeAndShowsTheSetMostDsBlocksUsed) {
    const fs::path file = CorpusFile("are2019/186/B17819.186");
    if (!fs::exists(file)) GTEST_SKIP() << "no corpus";
    const CommandResult listing = RunCli("inspect '" + file.string() + "'");
    EXPECT_EQ(listing.status, 0);
    // The new calibration was loaded at 15:22, after the day's last ds block.
    for (const char* expected : {"constants:  model mkiii  O3ETC 1567  SO2ETC 135",
                                 "set 1:  time 00:43:52  DsBlocks 55  model mkiii  O3ETC 1567  SO2ETC 135",
                                 "set 2:  time 15:22:35  DsBlocks 0  model mkiii  O3ETC 1590  SO2ETC 205"}) {
        EXPECT_NE(listing.output.find(expected), std::string::npos) << expected << "\n" << listing.output;
    }
    // The file carries exactly two sets.
    EXPECT_EQ(listing.output.find("set 3:"), std::string::npos);
    const CommandResult json = RunCli("inspect --json '" + file.string() + "'");
    EXPECT_NE(json.output.find(",\"sets\":[{\"time\":\"00:43:52\",\"DsBlocks\":55,"), std::string::npos)
        << json.output;
    EXPECT_NE(json.output.find("},{\"time\":\"15:22:35\",\"DsBlocks\":0,\"model\":\"mkiii\",\"O3ETC\":1590,"),
              std::string::npos)
        << json.output;
}

TEST(InspectCliTest, JsonGivesOneObjectPerFileAndAMissingFileFails) {
    const fs::path first = CorpusFile("are2019/186/B17119.186");
    const fs::path second = CorpusFile("are2019/033/B17819.033");
    if (!fs::exists(first) || !fs::exists(second)) GTEST_SKIP() << "no corpus";
    // The missing file sits between the two good ones. It makes the status 1 but produces no JSON
    // line, so exactly two newlines appear, and the second object belongs to the third argument.
    const CommandResult result =
        RunCli("inspect --json '" + first.string() + "' /nonexistent/B00100.033 '" + second.string() + "'");
    EXPECT_EQ(result.status, 1);
    const std::size_t newline = result.output.find('\n');
    ASSERT_NE(newline, std::string::npos);
    const std::string line1 = result.output.substr(0, newline);
    // line2 keeps the trailing newline, so it is searched rather than compared whole.
    const std::string line2 = result.output.substr(newline + 1);
    // rfind from position 0 tests whether line1 starts with the given text.
    EXPECT_EQ(line1.rfind("{\"file\":\"" + first.string() + "\",", 0), 0u) << line1;
    EXPECT_NE(line1.find("\"DsCount\":109,"), std::string::npos) << line1;
    EXPECT_NE(line1.find("\"station\":\"El Arenosillo\""), std::string::npos) << line1;
    EXPECT_EQ(line1.back(), '}');
    EXPECT_NE(line2.find("\"file\":\"" + second.string() + "\""), std::string::npos) << line2;
    EXPECT_NE(line2.find("\"instrument\":\"033\""), std::string::npos) << line2;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 2);
}

}  // namespace
