#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

CommandResult RunCli(const std::string& arguments) {
    const std::string command = std::string("'") + QUORVANE_CLI_PATH + "' " + arguments + " 2>&1";
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The line of the options listing that starts with name.
std::string ListingLine(const std::string& output, const std::string& name) {
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.rfind(name + " ", 0) == 0) return line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

class OptionsCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        settings_ = (dir_ / "Quorvane.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string settings_;
};

TEST_F(OptionsCliTest, VersionIsPrinted) {
    const auto result = RunCli("--version");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("quorvane-cli "), std::string::npos) << result.output;
}

TEST_F(OptionsCliTest, ListsOptionsWithTheirSource) {
    std::ofstream(settings_) << "[Options]\nMaxMu=4000\nRecalculate=1\n";
    for (const std::string& arguments : {"--settings '" + settings_ + "' options --set MaxStd=2.3",
                                         "--set MaxStd=2.3 --settings '" + settings_ + "' options"}) {
        const auto result = RunCli(arguments);
        ASSERT_EQ(result.status, 0) << arguments << "\n" << result.output;
        EXPECT_EQ(ListingLine(result.output, "MaxStd").find("2.3"), ListingLine(result.output, "MaxMu").find("4"));
        EXPECT_NE(ListingLine(result.output, "MaxStd").find("2.3"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "MaxStd").find("--set"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "MaxMu").find("settings file"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "Recalculate").find("true"), std::string::npos) << result.output;
        EXPECT_NE(ListingLine(result.output, "LimitTE").find("default"), std::string::npos) << result.output;
    }
    EXPECT_FALSE(fs::exists(dir_ / "Quorvane.bak"));  // listing the options writes nothing
}

TEST_F(OptionsCliTest, BadOptionNameOrValueIsAUsageError) {
    for (const char* assignment : {"NoSuchOption=1", "MaxStd=2,5", "Recalculate=perhaps"}) {
        const auto result = RunCli("--settings '" + settings_ + "' options --set " + assignment);
        EXPECT_EQ(result.status, 2) << assignment << "\n" << result.output;
        EXPECT_NE(result.output.find(assignment), std::string::npos) << result.output;
    }
}

}  // namespace
