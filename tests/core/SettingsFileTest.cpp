// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SettingsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryDirectory;

// Each test gets a fresh temporary directory, and SetUp stops the test when that directory could
// not be made.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string PathOf(const std::string& name) const { return temporary_.Path(name); }
    // Writes in binary mode so the text reaches disk byte for byte, without newline translation.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path) { return testing_support::ReadAll(path); }

    // Members are initialised in declaration order, so temporary_ must come before dir_, which is
    // read from it.
    const TemporaryDirectory temporary_{"quorvane-settings"};
    const fs::path dir_ = temporary_.Path();
};

// Loading a file that does not exist succeeds, leaves no sections, makes every getter return its
// default, and does not create the file.
TEST_F(SettingsFileTest, MissingFileIsAnEmptyDocument) {
    SettingsFile settings;
    EXPECT_TRUE(settings.Load(PathOf("Quorvane.ini")));
    EXPECT_TRUE(settings.Sections().empty());
    EXPECT_EQ(settings.GetInt("Options", "MaxStd", 250), 250);
    EXPECT_EQ(settings.GetString("Options", "LastDir", "home"), "home");
    EXPECT_FALSE(fs::exists(PathOf("Quorvane.ini")));
}

TEST_F(SettingsFileTest, TypedValuesSurviveSaveAndLoadInTheirOrder) {
    // Save must create both missing parent directories.
    const std::string path = PathOf("sub/dir/Quorvane.ini");  // the directory is created on save
    SettingsFile settings(path);
    settings.SetBool("Options", "Recalculate", true);
    settings.SetBool("Options", "Append", false);
    settings.SetInt("Options", "MaxStd", -229);
    settings.SetReal("Zeta", "Ratio", 0.1);
    settings.SetString("Alpha", "Name", "B17019.033 with spaces");
    settings.Save();

    // Booleans are stored as 1 and 0, and keys keep the order they were set in.
    EXPECT_EQ(Read(path).find("Recalculate=1\nAppend=0\nMaxStd=-229\n") != std::string::npos, true) << Read(path);
    SettingsFile reloaded(path);
    // Sections keep the order they were first set in (Options, Zeta, Alpha) and are not sorted.
    EXPECT_EQ(reloaded.Sections(), (std::vector<std::string>{"Options", "Zeta", "Alpha"}));
    EXPECT_EQ(reloaded.Keys("Options"), (std::vector<std::string>{"Recalculate", "Append", "MaxStd"}));
    EXPECT_TRUE(reloaded.GetBool("Options", "Recalculate", false));
    EXPECT_FALSE(reloaded.GetBool("Options", "Append", true));
    EXPECT_EQ(reloaded.GetInt("Options", "MaxStd", 0), -229);
    EXPECT_DOUBLE_EQ(reloaded.GetReal("Zeta", "Ratio", 0), 0.1);
    EXPECT_EQ(reloaded.GetString("Alpha", "Name", ""), "B17019.033 with spaces");
}

TEST_F(SettingsFileTest, LoadedOrderIsKeptWhenValuesChange) {
    const std::string path = PathOf("Quorvane.ini");
    // Sections and keys loaded from the file keep the file's order. Changing a key leaves it in
    // place, and a new key goes at the end of its section.
    Write(path, "[B]\nz=1\na=2\n[A]\nk=3\n");
    SettingsFile settings(path);
    settings.SetInt("B", "a", 5);
    settings.SetInt("B", "m", 6);
    EXPECT_EQ(settings.Sections(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(settings.Keys("B"), (std::vector<std::string>{"z", "a", "m"}));
}

TEST_F(SettingsFileTest, ValuesAreReadLeniently) {
    const std::string path = PathOf("Quorvane.ini");
    Write(path,
          "[S]\nb1=1\nb2=TRUE\nb3=yes\nb4=On\nb5=0\nb6=False\nb7=NO\nb8=off\nb9=maybe\n"
          "i1= 42 \ni2=4x\ni3=2.5\nr1=2.5\nr2=2,5\n");
    SettingsFile settings(path);
    for (const char* key : {"b1", "b2", "b3", "b4"}) EXPECT_TRUE(settings.GetBool("S", key, false)) << key;
    for (const char* key : {"b5", "b6", "b7", "b8"}) EXPECT_FALSE(settings.GetBool("S", key, true)) << key;
    EXPECT_TRUE(settings.GetBool("S", "b9", true));
    EXPECT_FALSE(settings.GetBool("S", "b9", false));
    EXPECT_EQ(settings.GetInt("S", "i1", 0), 42);
    EXPECT_EQ(settings.GetInt("S", "i2", 7), 7);
    EXPECT_EQ(settings.GetInt("S", "i3", 7), 7);
    EXPECT_DOUBLE_EQ(settings.GetReal("S", "r1", 0), 2.5);
    EXPECT_DOUBLE_EQ(settings.GetReal("S", "r2", 9), 9);
}

TEST_F(SettingsFileTest, MalformedFilesDoNotCrash) {
    const std::string path = PathOf("Quorvane.ini");
    // The text holds a NUL byte. sizeof minus one keeps that embedded NUL and drops only the
    // terminating one.
    const char damaged[] = "garbage without equals\n[Options\nx=1\n\0\xff\xfe=\x01\n[Options]\nMaxStd=300\n=novalue\n";
    Write(path, std::string(damaged, sizeof damaged - 1));
    SettingsFile settings;
    settings.Load(path);
    // A line without "=", an unclosed section header, binary bytes and an empty key do not stop
    // the later [Options] from being read.
    EXPECT_EQ(settings.GetInt("Options", "MaxStd", 250), 300);

    fs::create_directory(PathOf("adir"));
    // Loading a directory fails and records a problem text. The previous load's sections are gone
    // afterward.
    EXPECT_FALSE(settings.Load(PathOf("adir")));
    EXPECT_FALSE(settings.LoadProblem().empty());
    EXPECT_TRUE(settings.Sections().empty());
}

TEST_F(SettingsFileTest, RemovesKeysAndSections) {
    SettingsFile settings;
    settings.SetInt("A", "x", 1);
    settings.SetInt("A", "y", 2);
    settings.SetInt("B", "z", 3);
    EXPECT_TRUE(settings.RemoveKey("A", "x"));
    // Removing a key that is already gone returns false.
    EXPECT_FALSE(settings.RemoveKey("A", "x"));
    EXPECT_TRUE(settings.RemoveSection("B"));
    EXPECT_EQ(settings.Sections(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(settings.Keys("A"), (std::vector<std::string>{"y"}));
    EXPECT_FALSE(settings.HasSection("B"));
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileIntact) {
    const std::string path = PathOf("Quorvane.ini");
    Write(path, "[Options]\nMaxStd=250\n");
    SettingsFile settings(path);
    settings.SetString("Options", "Long", std::string(100000, 'x'));

    // The file system refuses to grow any file beyond a few bytes.
    rlimit saved{};
    // RLIMIT_FSIZE is lowered to 1024 bytes so that writing the 100000-byte value fails.
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ would end the process when the limit is passed. Ignoring it turns the
    // overrun into a write error that Save must report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(settings.Save(), SettingsError);
    // The limit and handler are restored before the checks, so later file writes are unaffected.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The old file must be unchanged, and only the settings file and its lock file may remain in
    // the directory.
    EXPECT_EQ(Read(path), "[Options]\nMaxStd=250\n");
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Quorvane.ini" || name == "Quorvane.ini.lock") << "left behind: " << name;
    }
}

TEST_F(SettingsFileTest, PathThatCannotHoldAFileGivesAnError) {
    Write(PathOf("plainfile"), "x");
    SettingsFile settings(PathOf("plainfile/Quorvane.ini"));
    settings.SetInt("A", "x", 1);
    try {
        settings.Save();
        FAIL() << "saved below a plain file";
    } catch (const SettingsError& error) {
        // A parent directory cannot be made below a regular file, and the error text must name
        // that path.
        EXPECT_NE(std::string(error.what()).find("plainfile"), std::string::npos) << error.what();
    }
}

TEST_F(SettingsFileTest, OwnPartIsSavedIntoTheFileAsItIsOnDisk) {
    const std::string path = PathOf("Quorvane.ini");
    const auto writeOptions = [](SettingsFile& document) {
        document.SetInt("Options", "MaxStd", 300);
        document.RemoveKey("Options", "Gone");
    };
    // No file yet: one with the part alone.
    SettingsFile settings(path);
    // SaveOwnPart applies the callback to the file as it is on disk at save time. With no file,
    // the result holds only the callback's own part.
    settings.SaveOwnPart(writeOptions);
    EXPECT_EQ(SettingsFile(path).ToText(), "[Options]\nMaxStd=300\n");

    Write(path, "[Options]\nGone=1\nMaxStd=250\n[Instruments]\nNumberOfInstruments=0\n");
    settings.Load(path);
    settings.SetString("Stale", "x", "1");  // what this program holds beside its part is not written
    // Another program changes the file meanwhile.
    Write(path, "[Instruments]\nNumberOfInstruments=1\nIndex001=185\n[Options]\nGone=1\nMaxStd=250\nOther=2\n"
                "[185]\nColour=255\n");
    // The other program's sections and keys survive in their disk order, Gone is removed and
    // MaxStd becomes 300. The Stale section held only in memory is dropped, and the document
    // becomes the file as written.
    settings.SaveOwnPart(writeOptions);
    const SettingsFile written(path);
    EXPECT_EQ(written.Sections(), (std::vector<std::string>{"Instruments", "Options", "185"}));
    EXPECT_EQ(written.Keys("Options"), (std::vector<std::string>{"MaxStd", "Other"}));
    EXPECT_EQ(written.GetInt("Options", "MaxStd", 0), 300);
    EXPECT_EQ(written.GetString("Instruments", "Index001", ""), "185");
    EXPECT_EQ(written.GetString("185", "Colour", ""), "255");
    EXPECT_EQ(settings.ToText(), written.ToText()) << "the document holds the file as written";
    EXPECT_FALSE(settings.HasSection("Stale"));

    // A file that cannot be read completely is left as it is.
    for (const std::string& onDisk : {std::string("[Options]\nMaxStd=250\nnot a setting\n"), std::string()}) {
        if (onDisk.empty()) {
            fs::remove(path);
            fs::create_directory(path);
        } else {
            Write(path, onDisk);
        }
        try {
            settings.SaveOwnPart(writeOptions);
            ADD_FAILURE() << "saved over " << onDisk;
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find("Nothing was saved"), std::string::npos) << error.what();
        }
        if (!onDisk.empty()) {
            EXPECT_EQ(Read(path), onDisk);
        }
    }
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SettingsFileTest, BackupCopiesTheFileAsSaved) {
    const std::string path = PathOf("Quorvane.ini");
    SettingsFile settings(path);
    // With no file on disk, Backup writes nothing.
    settings.Backup();  // nothing saved yet: no backup
    EXPECT_FALSE(fs::exists(PathOf("Quorvane.bak")));

    Write(path, "[Instr]\na=1\n");
    settings.Load(path);
    // The backup copies the file on disk, not the unsaved change. Its name swaps the extension for
    // .bak.
    settings.SetInt("Instr", "a", 2);  // not saved: the backup holds the file on disk
    settings.Backup();
    EXPECT_EQ(Read(PathOf("Quorvane.bak")), "[Instr]\na=1\n");
}

// Another program's hold on the lock of a settings file: an flock on its own open lock file.
class OtherProgramsLock {
public:
    // Opens the lock file that SettingsLock::LockPathFor names, creating it if needed, and takes
    // an exclusive flock. flock belongs to each open file description, so this separate open
    // conflicts with the settings file's own lock, which lets one process stand in for another
    // program.
    explicit OtherProgramsLock(const std::string& settingsPath)
        : fd_(open(SettingsLock::LockPathFor(settingsPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_EQ(flock(fd_, LOCK_EX), 0);
    }
    ~OtherProgramsLock() { Release(); }
    // Closing the descriptor releases the flock. Setting it to -1 keeps the destructor from
    // closing it a second time.
    void Release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

TEST_F(SettingsFileTest, SaveWaitsForAnotherProgramsSaveAndGivesUpAfterTheBound) {
    const std::string path = PathOf("Quorvane.ini");
    Write(path, "[Options]\nMaxStd=250\n");
    SettingsFile settings(path);
    // The 150 ms bound must appear in the error text, together with the lock file's name and the
    // words "another program". The file must stay unchanged.
    settings.SetLockWait(std::chrono::milliseconds(150));
    const auto writeOptions = [](SettingsFile& document) { document.SetInt("Options", "MaxStd", 300); };
    {
        OtherProgramsLock other(path);
        try {
            settings.SaveOwnPart(writeOptions);
            FAIL() << "saved while another program held the lock";
        } catch (const SettingsError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("another program"), std::string::npos) << text;
            EXPECT_NE(text.find("Quorvane.ini.lock"), std::string::npos) << text;
            EXPECT_NE(text.find("150 ms"), std::string::npos) << text;
        }
        EXPECT_EQ(Read(path), "[Options]\nMaxStd=250\n");
    }

    // Released while this one waits: the save goes ahead.
    settings.SetLockWait(std::chrono::seconds(10));
    // Held through a pointer so the thread can release the lock. The destructor at scope end then
    // finds -1 and does nothing.
    auto other = std::make_unique<OtherProgramsLock>(path);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->Release();
    });
    const auto start = std::chrono::steady_clock::now();
    settings.SaveOwnPart(writeOptions);
    release.join();
    // The lock is released after 300 ms, so the save must have waited. The 250 ms bound leaves
    // room for timing jitter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(SettingsFile(path).GetInt("Options", "MaxStd", 0), 300);

    // A save inside an update of this program that holds the lock does not wait for itself.
    {
        // While this program holds the lock, a save with zero wait must not throw.
        const SettingsLock update(path, std::chrono::milliseconds(0));
        settings.SetLockWait(std::chrono::milliseconds(0));
        EXPECT_NO_THROW(settings.SaveOwnPart([](SettingsFile& document) { document.SetInt("Options", "Tol", 7); }));
    }
    EXPECT_EQ(SettingsFile(path).GetInt("Options", "Tol", 0), 7);
}

TEST_F(SettingsFileTest, SaveRemovesTemporaryFilesOfKilledSavesOnly) {
    const std::string path = PathOf("Quorvane.ini");
    Write(path, "[Options]\nMaxStd=250\n");
    // One file is dated an hour back and one an hour ahead. The later one counts as written after
    // the save took its lock and must survive.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    struct Left {
        const char* name;
        bool removed;
        bool recent;
    };
    // Only files named "<settings or backup name>.tmp." followed by exactly six letters or digits,
    // and older than the save, are removed. Other lengths, other characters, other names and other
    // settings files' temporaries stay.
    const Left left[] = {
        {"Quorvane.ini.tmp.aB3xZ9", true, false},   // a killed save of the settings file
        {"Quorvane.bak.tmp.Qq0000", true, false},   // ... and of its backup
        {"Quorvane.ini.tmp.aB3xZ8", false, true},   // written after the lock was taken
        {"Quorvane.ini.tmp.aB3x", false, false},    // not six characters
        {"Quorvane.ini.tmp.aB3x-9", false, false},  // not letters and digits
        {"Quorvane.ini.backup", false, false},      // the user's own copy
        {"station.ini.tmp.aB3xZ9", false, false},   // another settings file's
    };
    for (const Left& file : left) {
        Write(PathOf(file.name), "[Options]\n");
        fs::last_write_time(PathOf(file.name), file.recent ? later : old);
    }
    // A directory matching the pattern must be kept.
    fs::create_directory(PathOf("Quorvane.ini.tmp.dir000"));
    fs::last_write_time(PathOf("Quorvane.ini.tmp.dir000"), old);

    SettingsFile settings(path);
    settings.SaveOwnPart([](SettingsFile& document) { document.SetInt("Options", "MaxStd", 300); });
    for (const Left& file : left) EXPECT_EQ(fs::exists(PathOf(file.name)), !file.removed) << file.name;
    EXPECT_TRUE(fs::is_directory(PathOf("Quorvane.ini.tmp.dir000"))) << "only files go";
}

TEST_F(SettingsFileTest, ChangesOfAnotherProgramAreToldFromOwnSaves) {
    const std::string path = PathOf("Quorvane.ini");
    const auto write = [](const char* key) {
        return [key](SettingsFile& document) { document.SetInt("Options", key, 1); };
    };
    SettingsFile window(path);  // no file yet
    // With no file yet, nothing counts as changed elsewhere. The window's own save keeps it false.
    EXPECT_FALSE(window.ChangedElsewhere());
    window.SaveOwnPart(write("Mine"));
    EXPECT_FALSE(window.ChangedElsewhere()) << "a save of its own";

    SettingsFile other(path);
    other.SaveOwnPart(write("Theirs"));
    // A save by another SettingsFile on the same path counts as a change elsewhere.
    EXPECT_TRUE(window.ChangedElsewhere());
    // Saving into the changed file does not hide the change from whoever keeps values of the old one.
    window.SaveOwnPart(write("Mine"));
    EXPECT_TRUE(window.HasKey("Options", "Theirs"));
    EXPECT_TRUE(window.ChangedElsewhere());
    window.Load(path);
    EXPECT_FALSE(window.ChangedElsewhere());
    fs::remove(path);
    EXPECT_TRUE(window.ChangedElsewhere()) << "removed";
}

TEST(SettingsPathsTest, SettingsLocationFollowsFlagThenEnvironment) {
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    };
    const auto settingsEnv = keep("QUORVANE_SETTINGS");
    const auto xdgEnv = keep("XDG_CONFIG_HOME");
    const auto homeEnv = keep("HOME");

    setenv("QUORVANE_SETTINGS", "/env/Q.ini", 1);
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    setenv("HOME", "/home/op", 1);
    // The explicit path wins, then QUORVANE_SETTINGS, then an absolute XDG_CONFIG_HOME with
    // quorvane/Quorvane.ini. A relative or missing XDG_CONFIG_HOME falls back to HOME/.config.
    EXPECT_EQ(ResolveSettingsPath("/flag/Q.ini"), "/flag/Q.ini");
    EXPECT_EQ(ResolveSettingsPath(""), "/env/Q.ini");
    unsetenv("QUORVANE_SETTINGS");
    EXPECT_EQ(ResolveSettingsPath(""), "/xdg/quorvane/Quorvane.ini");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(ResolveSettingsPath(""), "/home/op/.config/quorvane/Quorvane.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ResolveSettingsPath(""), "/home/op/.config/quorvane/Quorvane.ini");
    // The error log sits beside the settings file, or has a bare name when the settings path has
    // no directory.
    EXPECT_EQ(ErrorLogPath("/home/op/.config/quorvane/Quorvane.ini"), "/home/op/.config/quorvane/bfilelog.txt");
    EXPECT_EQ(ErrorLogPath("Quorvane.ini"), "bfilelog.txt");
    // Each settings file has a backup of its own name.
    for (const auto& [settings, backup] : std::vector<std::pair<std::string, std::string>>{
             {"/a/b/Quorvane.ini", "/a/b/Quorvane.bak"},
             {"/a/station.ini", "/a/station.bak"},
             {"my.site.ini", "my.site.bak"},
             {"/a/b.d/settings", "/a/b.d/settings.bak"},
             {"/a/.quorvane", "/a/.quorvane.bak"},
             {"/a/old.BAK", "/a/old.BAK.bak"}}) {
        // Only the final extension is swapped for .bak (my.site.ini gives my.site.bak). A dot in a
        // directory name or a leading dot does not count as an extension. A name already ending in
        // .BAK gets .bak appended rather than being replaced.
        EXPECT_EQ(BackupPathFor(settings), backup) << settings;
    }

    // Each variable is restored to its earlier value or unset, so later tests see the environment
    // as it was.
    restore("QUORVANE_SETTINGS", settingsEnv);
    restore("XDG_CONFIG_HOME", xdgEnv);
    restore("HOME", homeEnv);
}

}  // namespace
}  // namespace quorvane
