// SPDX-License-Identifier: GPL-3.0-or-later
// Files replaced whole through a temporary file beside them, and text appended in one write: what a
// failure leaves behind, and whole lines when several writers append at once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "common/FileReplacement.h"
#include "common/FileWriteError.h"
#include "common/FileWrites.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadAll;
using testing_support::TemporaryDirectory;

// Files of this process may not grow beyond a number of bytes while the object lives: a write that
// would goes as far as the limit and then fails (EFBIG), as on a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

std::set<std::string> NamesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

class FileWritesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()) << "no temporary directory"; }
    const TemporaryDirectory dir_{"quorvane-file-writes"};
};

TEST_F(FileWritesTest, ReplacementKeepsTheModeAndFollowsALink) {
    const std::string path = dir_.Write("icf17119.185", "old\n");
    ::chmod(path.c_str(), 0640);
    ReplaceFile(path, "new\n");
    EXPECT_EQ(ReadAll(path), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    fs::create_symlink("icf17119.185", dir_.Path("current.icf"));
    ReplaceFile(dir_.Path("current.icf"), "newer\n", SyncToDisk::No);
    EXPECT_TRUE(fs::is_symlink(dir_.Path("current.icf")));
    EXPECT_EQ(ReadAll(path), "newer\n");
    EXPECT_EQ(NamesIn(dir_.Path()), (std::set<std::string>{"icf17119.185", "current.icf"}));

    ReplaceFile("/dev/null", "written straight through\n");  // no temporary file in /dev
}

TEST_F(FileWritesTest, FailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = dir_.Write("table.txt", "the earlier table\n");
    const std::string longText(64 * 1024, 'x');
    {
        const FileSizeLimit limit(4096);
        try {
            ReplaceFile(path, longText);
            ADD_FAILURE() << "no error";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(error.Reason(), "File too large");
            EXPECT_EQ(std::string(error.what()), "cannot write " + path + ": File too large");
        }
    }
    {
        FileReplacement stopped(path);  // a run that ends before it commits
        stopped.Write("half a tab");
    }
    EXPECT_EQ(ReadAll(path), "the earlier table\n");
    EXPECT_EQ(NamesIn(dir_.Path()), std::set<std::string>{"table.txt"});

    try {
        FileReplacement missing(dir_.Path("absent/table.txt"));
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }
}

TEST_F(FileWritesTest, AppendingBeginsANewLineAfterAnIncompleteOne) {
    const std::string path = dir_.Path("ds-graph.185");
    EXPECT_EQ(AppendInOneWrite(path, "one\ntwo\n"), AppendOutcome::Appended);  // created
    EXPECT_EQ(AppendInOneWrite(path, "three\n"), AppendOutcome::Appended);
    EXPECT_EQ(ReadAll(path), "one\ntwo\nthree\n");

    dir_.Write("cut.185", "one\ntw");  // a program killed while writing, before these runs
    const std::string cut = dir_.Path("cut.185");
    EXPECT_EQ(AppendInOneWrite(cut, ""), AppendOutcome::Appended);  // nothing to add: left alone
    EXPECT_EQ(ReadAll(cut), "one\ntw");
    EXPECT_EQ(AppendInOneWrite(cut, "three\n"), AppendOutcome::NewLineBegun);
    EXPECT_EQ(ReadAll(cut), "one\ntw\nthree\n");

    EXPECT_THROW(AppendInOneWrite(dir_.Path("absent/ds-graph.185"), "x\n"), FileWriteError);
    const FileSizeLimit limit(16);
    EXPECT_THROW(AppendInOneWrite(path, "four\n"), FileWriteError);
}

// Two writers appending to one file at once, each text longer than a stdio buffer: every line
// stays whole and none is lost.
TEST_F(FileWritesTest, WritersAppendingAtOnceNeverTearALine) {
    const std::string path = dir_.Path("ozoavg2019.185");
    constexpr int kTexts = 100;
    constexpr int kLinesPerText = 80;
    const auto writer = [&path](char letter) {
        const std::string line = std::string(70, letter) + "\n";
        std::string text;
        for (int l = 0; l < kLinesPerText; ++l) text += line;
        for (int t = 0; t < kTexts; ++t) AppendInOneWrite(path, text);
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    std::istringstream lines(ReadAll(path));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_TRUE(line == std::string(70, 'a') || line == std::string(70, 'b')) << "line " << count << ": " << line;
    }
    EXPECT_EQ(count, 2 * kTexts * kLinesPerText);
}

}  // namespace
}  // namespace quorvane
