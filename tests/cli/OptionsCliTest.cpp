// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CliTestSupport.h"
#include "common/Version.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// Standard output and standard error together.
CommandResult RunCli(const std::string& arguments) { return RunCommand(CliCommand(arguments + " 2>&1")); }

// The line of the options listing that starts with name.
std::string ListingLine(const std::string& output, const std::string& name) {
    // Walks the output one line at a time and returns the first line that starts with name
    // followed by a space, so "MaxStd" cannot match a longer option name. A last line with no
    // newline is still checked; an empty string means no match.
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // rfind with position 0 only tests whether the line begins with the text.
        if (line.rfind(name + " ", 0) == 0) return line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

class OptionsCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    const TemporaryDirectory temporary_{"quorvane-cli"};
    const fs::path dir_ = temporary_.Path();
    // Each test gets its own settings file inside its temporary directory.
    const std::string settings_ = temporary_.Path("Quorvane.ini");
};

TEST_F(OptionsCliTest, VersionIsPrinted) {
    const auto result = RunCli("--version");
    EXPECT_EQ(result.status, 0);
    // The comparison is exact, so the trailing newline and nothing else after the version is
    // required.
    EXPECT_EQ(result.output, std::string("quorvane-cli ") + quorvane::ProgramVersion() + "\n");
}

TEST_F(OptionsCliTest, ListsOptionsWithTheirSource) {
    // The stream is a temporary, so it is flushed and closed before the next statement runs the
    // CLI.
    std::ofstream(settings_) << "[Options]\nMaxMu=4000\nRecalculate=1\n";
    // The same options in both orders: --set before and after --settings must give the same
    // listing.
    for (const std::string& arguments : {"--settings '" + settings_ + "' options --set MaxStd=2.3",
                                         "--set MaxStd=2.3 --settings '" + settings_ + "' options"}) {
        const auto result = RunCli(arguments);
        ASSERT_EQ(result.status, 0) << arguments << "\n" << result.output;
        // The values must start in the same column. If MaxMu's "4000" begins at column 20,
        // MaxStd's "2.3" must begin there too. find("4") assumes no earlier '4' in the MaxMu line.
        EXPECT_EQ(ListingLine(result.output, "MaxStd").find("2.3"), ListingLine(result.output, "MaxMu").find("4"));
        EXPECT_NE(ListingLine(result.output, "MaxStd").find("2.3"), std::string::npos) << result.output;
        // The listing shows where each value came from: --set, the settings file, or the default.
        EXPECT_NE(ListingLine(result.output, "MaxStd").find("--set"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "MaxMu").find("settings file"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "Recalculate").find("true"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "LimitTE").find("default"), std::string::npos) << result.output;
    }
    EXPECT_FALSE(fs::exists(dir_ / "Quorvane.bak"));  // listing the options writes nothing
}

TEST_F(OptionsCliTest, BadOptionNameOrValueIsAUsageError) {
    // An unknown name, a comma as decimal separator and a word that is not a boolean must each
    // give exit status 2 and a message that repeats the assignment.
    for (const char* assignment : {"NoSuchOption=1", "MaxStd=2,5", "Recalculate=perhaps"}) {
        const auto result = RunCli("--settings '" + settings_ + "' options --set " + assignment);
        EXPECT_EQ(result.status, 2) << assignment << "\n" << result.output;
        EXPECT_NE(result.output.find(assignment), std::string::npos) << result.output;
    }
}

}  // namespace
