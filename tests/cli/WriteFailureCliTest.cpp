// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli when what it writes cannot be written: standard output on /dev/full, a read-only
// output directory, a full filesystem, and the error log on a fresh account. Exit status 1, the
// system's reason in the message (also with --quiet), and the earlier files whole.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ResultFilesSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// Standard output goes to a target chosen by the test, so only the status and standard error are
// kept.
struct Outcome {
    int status = -1;
    std::string err;
};

// A directory that cannot be written to: a tmpfs mounted read-only where the test runs as root
// (who may write anywhere else), otherwise a directory and files without write permission.
class ReadOnlyDirectory {
public:
    // Only as root is a 1 MB tmpfs mounted over the path. If the mount fails, mounted_ stays false
    // and the permission-based form is used.
    explicit ReadOnlyDirectory(fs::path path) : path_(std::move(path)) {
        fs::create_directories(path_);
        mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    // The tmpfs is unmounted first, so the files on it go with it. Write permission is then given
    // back to the directory and its files, so the temporary directory can be removed. The
    // error_code overloads keep the destructor from throwing.
    ~ReadOnlyDirectory() {
        if (mounted_) umount(path_.c_str());
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::directory_iterator(path_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    // As root without a mount nothing is read-only.
    bool Usable() const { return mounted_ || geteuid() != 0; }
    // Makes it read-only once the earlier files are in it.
    bool Seal() const {
        // Remounting read-only keeps the earlier files on the tmpfs and makes it refuse writes.
        if (mounted_) return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
        constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // Write permission for owner, group and others is removed from each file and then from the
        // directory. These overloads throw on failure, so reaching the return means both steps
        // were done.
        for (const auto& entry : fs::directory_iterator(path_)) fs::permissions(entry.path(), kWrite, fs::perm_options::remove);
        fs::permissions(path_, kWrite, fs::perm_options::remove);
        return true;
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

// A small tmpfs filled up to the last byte, where the test runs as root.
class FullFilesystem {
public:
    // A 256 KB tmpfs is mounted only as root. A failed mount leaves Mounted() false, and the test
    // skips.
    explicit FullFilesystem(fs::path path) : path_(std::move(path)) {
        fs::create_directories(path_);
        mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullFilesystem() {
        // Unmounting discards everything written to the tmpfs, the filler included.
        if (mounted_) umount(path_.c_str());
    }
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;

    bool Mounted() const { return mounted_; }
    // Fills what is left with a file of its own.
    void Fill() const {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // 4096-byte blocks are written until the stream reports a failure, which on the small
        // tmpfs follows once the space is used up.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

class WriteFailureCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        // The day is 2019-06-20, day 171, so its B-file is b17119.185, which is the name in
        // logs_am_17119.185 below.
        day_ = SimulateDay(dir_ / "data", "2019-06-20");
        ASSERT_FALSE(day_.empty());
    }

    // quorvane-cli with the test's settings file; standard output goes to stdoutTarget.
    Outcome Run(const std::string& arguments, const std::string& stdoutTarget = "/dev/null") const {
        const fs::path errFile = dir_ / "stderr.txt";
        // stdoutTarget is inserted unquoted, so it must be a path without spaces, such as
        // /dev/full.
        const CommandResult run = RunCommand(CliCommand("--settings " + Quoted((dir_ / "Quorvane.ini").string()) + " " +
                                                        arguments + " >" + stdoutTarget + " 2>" +
                                                        Quoted(errFile.string())));
        return {run.status, ReadFile(errFile)};
    }
    // Earlier files in directory, as a day processed before would have left them.
    std::vector<std::pair<fs::path, std::string>> EarlierFiles(const fs::path& directory) const {
        // The names are those the later processing or simulation writes into the same directory,
        // so each would be appended to or replaced.
        std::vector<std::pair<fs::path, std::string>> files = {
            {directory / "ds-graph.185", "170 19 06 2019 08:00:00 earlier line\n"},
            {directory / "ozoavg2019.185", "43635 19 06 2019 170 earlier line\n"},
            {directory / "logs_am_17119.185", "earlier log\n"},
            {directory / "table.txt", "earlier table\n"},
            {directory / "blocks.csv", "earlier blocks\n"},
            {directory / day_.filename(), "an earlier simulated day\n"},
        };
        // Each file is written by a temporary stream in binary mode, so its contents are exactly
        // the text compared later.
        for (const auto& [path, text] : files) std::ofstream(path, std::ios::binary) << text;
        return files;
    }
    static void ExpectIntact(const std::vector<std::pair<fs::path, std::string>>& files) {
        for (const auto& [path, text] : files) EXPECT_EQ(ReadFile(path), text) << path;
    }
    static std::size_t FilesIn(const fs::path& directory) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
    }
    // The arguments match SimulateDay's, so the simulated file has day_'s name and lands on the
    // earlier file of that name.
    std::string Simulate(const fs::path& output) const {
        return "simulate --instrument 185 --station Sim --latitude 40.4 --longitude 3.7 --pressure 940 --seed 7 "
               "--date 2019-06-20 --output " + Quoted(output.string());
    }

    const TemporaryDirectory temporary_{"quorvane-write-failure"};
    const fs::path dir_ = temporary_.Path();
    fs::path day_;
};

TEST_F(WriteFailureCliTest, StandardOutputThatCannotBeWrittenFailsEveryCommand) {
    // The commands cover processing, inspection, the database list, the options and the help. Each
    // of them must fail when its standard output cannot be written.
    for (const std::string& command :
         {"process --quiet " + Quoted(day_.string()), "inspect " + Quoted(day_.string()), std::string("db list"),
          std::string("options"), std::string("--help")}) {
        SCOPED_TRACE(command);
        // Writing to /dev/full fails with ENOSPC, whose system text is the "No space left on
        // device" expected below.
        const Outcome outcome = Run(command, "/dev/full");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("cannot write standard output: No space left on device"), std::string::npos)
            << outcome.err;
    }
}

TEST_F(WriteFailureCliTest, ReadOnlyOutputDirectoryIsAnErrorAndTheEarlierFilesStay) {
    const fs::path sealed = dir_ / "sealed";
    const ReadOnlyDirectory readOnly(sealed);
    if (!readOnly.Usable()) GTEST_SKIP() << "root without a mount: nothing is read-only";
    // The earlier files are written before sealing, so they exist in the read-only directory.
    const auto earlier = EarlierFiles(sealed);
    ASSERT_TRUE(readOnly.Seal());
    // A read-only mount and a missing permission fail with different system reasons.
    const std::string reason = geteuid() == 0 ? "Read-only file system" : "Permission denied";

    const Outcome processed = Run(kEveryResultFile + " process --quiet --output " + Quoted(sealed.string()) + " " +
                                  Quoted(day_.string()));
    EXPECT_EQ(processed.status, 1);
    // sl-graph.185 is not among the earlier files, so a file that would be newly created must also
    // be reported.
    for (const char* file : {"ds-graph.185", "ozoavg2019.185", "logs_am_17119.185", "sl-graph.185"}) {
        EXPECT_NE(processed.err.find((sealed / file).string() + ": the result file could not be written: " + reason),
                  std::string::npos)
            << file << "\n" << processed.err;
    }

    const Outcome simulated = Run(Simulate(sealed));
    EXPECT_EQ(simulated.status, 1);
    EXPECT_NE(simulated.err.find("cannot write " + (sealed / day_.filename()).string() + ": " + reason),
              std::string::npos)
        << simulated.err;
    ExpectIntact(earlier);
    // No file was added, and the failed runs left nothing behind.
    EXPECT_EQ(FilesIn(sealed), earlier.size());
}

TEST_F(WriteFailureCliTest, FullFilesystemIsAnErrorAndLeavesTheEarlierWholeFiles) {
    const fs::path disk = dir_ / "disk";
    const FullFilesystem full(disk);
    if (!full.Mounted()) GTEST_SKIP() << "a small filesystem needs root";
    const auto earlier = EarlierFiles(disk);
    // The tmpfs is filled after the earlier files are written, so they are whole on it.
    full.Fill();

    const Outcome processed = Run(kEveryResultFile + " process --quiet --output " + Quoted(disk.string()) +
                                  " --table " + Quoted((disk / "table.txt").string()) + " --blocks " +
                                  Quoted((disk / "blocks.csv").string()) + " " + Quoted(day_.string()));
    EXPECT_EQ(processed.status, 1);
    for (const std::string& expected :
         {(disk / "ds-graph.185").string() + ": the result file could not be written: No space left on device",
          (disk / "logs_am_17119.185").string() + ": the result file could not be written: No space left on device",
          "cannot write " + (disk / "table.txt").string() + ": No space left on device",
          "cannot write " + (disk / "blocks.csv").string() + ": No space left on device"}) {
        EXPECT_NE(processed.err.find(expected), std::string::npos) << expected << "\n" << processed.err;
    }
    EXPECT_EQ(Run(Simulate(disk)).status, 1);

    // Files replaced whole are as they were; files appended to begin with their earlier lines.
    for (const auto& [path, text] : earlier) {
        const std::string now = ReadFile(path);
        // These two are appended to (kEveryResultFile sets Append=1), so only their start must
        // equal the earlier text. Any other file must be unchanged.
        if (path.filename() == "ds-graph.185" || path.filename() == "ozoavg2019.185") {
            EXPECT_EQ(now.substr(0, text.size()), text) << path;
        } else {
            EXPECT_EQ(now, text) << path;
        }
    }
    for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string name = entry.path().filename().string();
        // A name with a second dot is flagged. For "filler", find('.') is npos, npos + 1 wraps to
        // 0, and the second search also finds nothing.
        EXPECT_EQ(name.find('.', name.find('.') + 1), std::string::npos) << "a temporary file is left: " << name;
    }
}

// On a fresh account the settings directory does not exist: the log of a failed file creates it.
TEST_F(WriteFailureCliTest, ErrorLogCreatesItsDirectoryOrSaysWhyItCannotBeWritten) {
    // Nothing exists below dir_ / "home", so the log's directories must be made by the command.
    const fs::path fresh = dir_ / "home" / ".config" / "quorvane";
    // b17219.185 is an empty file that processing must reject, which writes the error log.
    std::ofstream(dir_ / "data" / "b17219.185") << "";  // no B-file content: a failed file
    const std::string settings = "--settings " + Quoted((fresh / "Quorvane.ini").string()) + " ";
    const CommandResult logged = RunCommand(CliCommand(settings + "process --quiet " +
                                                       Quoted((dir_ / "data" / "b17219.185").string()) + " 2>&1"));
    EXPECT_EQ(logged.status, 1);
    EXPECT_NE(ReadFile(fresh / "bfilelog.txt").find("b17219.185"), std::string::npos) << logged.output;

    fs::remove(fresh / "bfilelog.txt");
    // A directory at the log's path makes the log impossible to write. The message must then carry
    // the system reason, "Is a directory".
    fs::create_directories(fresh / "bfilelog.txt");  // in the way of the log
    const CommandResult refused = RunCommand(CliCommand(settings + "process --quiet " +
                                                        Quoted((dir_ / "data" / "b17219.185").string()) + " 2>&1"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find((fresh / "bfilelog.txt").string() + ": the error log could not be written: Is a directory"),
              std::string::npos)
        << refused.output;
}

}  // namespace
