// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli process stopped by SIGTERM, and two runs appending to one output directory at once:
// every line of every result and daily average file stays whole and belongs to one day.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ResultFilesSupport.h"

// Declared here so posix_spawn can hand the test's own environment to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// quorvane-cli started in the background with its standard output and error in files.
class BackgroundCli {
public:
    // Builds argv as the program path followed by the arguments, with a closing null; the char
    // pointers point into words, which outlives the posix_spawn call. In the child, out and err
    // are opened, created or truncated, as descriptors 1 and 2. If posix_spawn fails, pid_ stays
    // -1, so Started() reports false and the destructor does nothing.
    BackgroundCli(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
        std::vector<std::string> words = {QUORVANE_CLI_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn takes argv[0] as a path and does no PATH search, so QUORVANE_CLI_PATH must
        // name the executable itself.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // If a failed assertion leaves the test early, this kills and reaps the child so no process or
    // zombie outlives the test. After an explicit Wait, pid_ is -1 and this is skipped.
    ~BackgroundCli() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    BackgroundCli(const BackgroundCli&) = delete;
    BackgroundCli& operator=(const BackgroundCli&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status; -1 when it ended by a signal.
    int Wait() {
        int status = 0;
        // Retries only when a signal interrupts waitpid; any other error leaves status at 0, which
        // reads as exit status 0.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Cleared so the destructor never sends SIGKILL to a pid that was already reaped and may
        // have been reused.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

class InterruptedRunCliTest : public ::testing::Test {
protected:
    // Makes two simulated days, then processes each one alone. The lines each file kind gets
    // become the reference that concurrent or interrupted runs are compared with. For each kind,
    // linesPerDay_ holds day 0's count, then day 1's.
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        for (const char* date : {"2019-06-20", "2019-06-21"}) {
            days_.push_back(SimulateDay(dir_ / "days", date));
            ASSERT_FALSE(days_.back().empty()) << "simulate failed for " << date;
        }
        // What one file of each day writes, each day alone.
        for (std::size_t d = 0; d < days_.size(); ++d) {
            const fs::path out = dir_ / ("reference" + std::to_string(d));
            ASSERT_EQ(Process({days_[d].string()}, out).status, 0);
            for (auto& [kind, lines] : LinesIn(out).ByKind) {
                reference_[kind].insert(lines.begin(), lines.end());
                linesPerDay_[kind].push_back(lines.size());
            }
        }
    }

    // The shell-command form for synchronous runs: paths are quoted for the shell and standard
    // error is merged into the output.
    CommandResult Process(const std::vector<std::string>& paths, const fs::path& out) const {
        std::string command = Settings() + " " + kEveryResultFile + " process --quiet --output " + Quoted(out.string());
        for (const std::string& path : paths) command += " " + Quoted(path);
        return RunCommand(CliCommand(command + " 2>&1"));
    }
    std::string Settings() const { return "--settings " + Quoted((dir_ / "Quorvane.ini").string()); }
    // Gives the same command line as Process, as separate words for posix_spawn, with no shell and
    // no quoting. kEveryResultFile is split on single spaces, so none of its words may contain a
    // space.
    std::vector<std::string> ProcessArguments(const std::vector<std::string>& paths, const fs::path& out) const {
        std::vector<std::string> arguments = {"--settings", (dir_ / "Quorvane.ini").string()};
        for (const std::string& word : Split(kEveryResultFile, ' ')) arguments.push_back(word);
        for (const char* word : {"process", "--quiet", "--output"}) arguments.push_back(word);
        arguments.push_back(out.string());
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        return arguments;
    }
    // count copies of day d (hard links), each under the day's own name in a directory of its own
    // below directory, so that each writes the lines the day writes.
    std::vector<std::string> LinkCopies(std::size_t d, int count, const fs::path& directory) const {
        std::vector<std::string> paths;
        for (int copy = 0; copy < count; ++copy) {
            const fs::path folder = directory / std::to_string(copy);
            fs::create_directories(folder);
            // create_hard_link throws if the target already exists, so each call needs a directory
            // not used before. The tests pass "year", "more", "first" and "second".
            fs::create_hard_link(days_[d], folder / days_[d].filename());
            paths.push_back((folder / days_[d].filename()).string());
        }
        return paths;
    }
    // Every file of out is made of whole lines, each one a line that one file of a day writes.
    void ExpectWholeLinesOfTheDays(const fs::path& out) const {
        const OutputLines found = LinesIn(out);
        // gtest evaluates the streamed message only on failure, so front() is reached only when
        // CutShort is not empty.
        EXPECT_TRUE(found.CutShort.empty()) << found.CutShort.front();
        for (const auto& [kind, lines] : found.ByKind) {
            const auto known = reference_.find(kind);
            // A kind that neither lone run produced cannot be checked line by line, so the test
            // stops here.
            ASSERT_NE(known, reference_.end()) << kind;
            for (const std::string& line : lines)
                ASSERT_TRUE(known->second.count(line)) << kind << ": torn or mixed line: " << line;
        }
    }
    std::size_t LineCount(const fs::path& file) const { return Split(ReadFile(file), '\n').size(); }

    // temporary_ must be declared before dir_: members are initialized in declaration order, and
    // dir_ reads temporary_.
    const TemporaryDirectory temporary_{"quorvane-interrupted"};
    const fs::path dir_ = temporary_.Path();
    std::vector<fs::path> days_;
    std::map<std::string, std::set<std::string>> reference_;
    std::map<std::string, std::vector<std::size_t>> linesPerDay_;
};

// 600 links of one day keep the run busy long enough to interrupt it. The test polls every 2 ms
// until the averages file holds at least 3 lines, giving up after 60 s, and then sends SIGTERM.
TEST_F(InterruptedRunCliTest, SigtermStopsBetweenFilesAndEveryLineIsWhole) {
    const std::vector<std::string> year = LinkCopies(0, 600, dir_ / "year");
    const fs::path out = dir_ / "out";
    const fs::path averages = out / "ozoavg2019.185";
    BackgroundCli run(ProcessArguments(year, out), dir_ / "stdout", dir_ / "stderr");
    ASSERT_TRUE(run.Started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(fs::exists(averages) && LineCount(averages) >= 3) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    run.Signal(SIGTERM);
    // Wait gives -1 for a death by signal, so 143 (128 + SIGTERM's 15) requires the program to
    // catch SIGTERM and exit by itself.
    ASSERT_EQ(run.Wait(), 143) << ReadFile(dir_ / "stderr");

    std::smatch stopped;
    const std::string err = ReadFile(dir_ / "stderr");
    ASSERT_TRUE(std::regex_search(err, stopped, std::regex("stopped after ([0-9]+) of 600 files"))) << err;
    const std::size_t begun = std::stoul(stopped[1]);
    EXPECT_LT(begun, 600u);
    // Each file writes one line to the averages file, so if 57 files were begun there must be
    // exactly 57 lines: no half-written file and none left out.
    EXPECT_EQ(LineCount(averages), begun) << "every file begun is written whole, and no other";
    ExpectWholeLinesOfTheDays(out);
    // The +1 is the table heading: 57 begun files give 58 lines.
    EXPECT_EQ(Split(ReadFile(dir_ / "stdout"), '\n').size(), begun + 1) << "a table row for each, after the heading";

    // The next run appends after the whole lines.
    ASSERT_EQ(Process(LinkCopies(1, 2, dir_ / "more"), out).status, 0);
    ExpectWholeLinesOfTheDays(out);
    // Two copies of day 1 each add one averages line after the ones already there.
    EXPECT_EQ(LineCount(averages), begun + 2);
}

// Two runs of 150 files each write into one directory at the same time. Both must exit with 0.
// Every line must still be whole, and no line may be lost or doubled.
TEST_F(InterruptedRunCliTest, TwoRunsIntoOneDirectoryAtOnceNeverMixTheirLines) {
    constexpr int kFiles = 150;
    const std::vector<std::string> firstDays = LinkCopies(0, kFiles, dir_ / "first");
    const std::vector<std::string> secondDays = LinkCopies(1, kFiles, dir_ / "second");
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    BackgroundCli first(ProcessArguments(firstDays, out), dir_ / "stdout1", dir_ / "stderr1");
    BackgroundCli second(ProcessArguments(secondDays, out), dir_ / "stdout2", dir_ / "stderr2");
    ASSERT_TRUE(first.Started() && second.Started());
    EXPECT_EQ(first.Wait(), 0) << ReadFile(dir_ / "stderr1");
    EXPECT_EQ(second.Wait(), 0) << ReadFile(dir_ / "stderr2");

    ExpectWholeLinesOfTheDays(out);
    OutputLines found = LinesIn(out);
    for (const auto& [kind, perDay] : linesPerDay_) {
        if (kind.starts_with("logs_")) continue;  // one pair of logs per B-file, replaced whole
        ASSERT_EQ(perDay.size(), 2u) << kind;
        // For example, a kind that writes 2 lines for day 0 and 3 for day 1 must end with 150 × (2
        // + 3) = 750 lines.
        EXPECT_EQ(found.ByKind[kind].size(), kFiles * (perDay[0] + perDay[1])) << kind;
    }
}

}  // namespace
