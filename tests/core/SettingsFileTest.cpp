// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryDirectory;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string PathOf(const std::string& name) const { return temporary_.Path(name); }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path) { return testing_support::ReadAll(path); }

    const TemporaryDirectory temporary_{"quorvane-settings"};
    const fs::path dir_ = temporary_.Path();
};

TEST_F(SettingsFileTest, MissingFileIsAnEmptyDocument) {
    SettingsFile settings;
    EXPECT_TRUE(settings.Load(PathOf("Quorvane.ini")));
    EXPECT_TRUE(settings.Sections().empty());
    EXPECT_EQ(settings.GetInt("Options", "MaxStd", 250), 250);
    EXPECT_EQ(settings.GetString("Options", "LastDir", "home"), "home");
    EXPECT_FALSE(fs::exists(PathOf("Quorvane.ini")));
}

TEST_F(SettingsFileTest, TypedValuesSurviveSaveAndLoadInTheirOrder) {
    const std::string path = PathOf("sub/dir/Quorvane.ini");  // the directory is created on save
    SettingsFile settings(path);
    settings.SetBool("Options", "Recalculate", true);
    settings.SetBool("Options", "Append", false);
    settings.SetInt("Options", "MaxStd", -229);
    settings.SetReal("Zeta", "Ratio", 0.1);
    settings.SetString("Alpha", "Name", "B17019.033 with spaces");
    settings.Save();

    EXPECT_EQ(Read(path).find("Recalculate=1\nAppend=0\nMaxStd=-229\n") != std::string::npos, true) << Read(path);
    SettingsFile reloaded(path);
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
    const char damaged[] = "garbage without equals\n[Options\nx=1\n\0\xff\xfe=\x01\n[Options]\nMaxStd=300\n=novalue\n";
    Write(path, std::string(damaged, sizeof damaged - 1));
    SettingsFile settings;
    settings.Load(path);
    EXPECT_EQ(settings.GetInt("Options", "MaxStd", 250), 300);

    fs::create_directory(PathOf("adir"));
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
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(settings.Save(), SettingsError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Read(path), "[Options]\nMaxStd=250\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "temporary file left";
}

TEST_F(SettingsFileTest, PathThatCannotHoldAFileGivesAnError) {
    Write(PathOf("plainfile"), "x");
    SettingsFile settings(PathOf("plainfile/Quorvane.ini"));
    settings.SetInt("A", "x", 1);
    try {
        settings.Save();
        FAIL() << "saved below a plain file";
    } catch (const SettingsError& error) {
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
    settings.SaveOwnPart(writeOptions);
    EXPECT_EQ(SettingsFile(path).ToText(), "[Options]\nMaxStd=300\n");

    Write(path, "[Options]\nGone=1\nMaxStd=250\n[Instruments]\nNumberOfInstruments=0\n");
    settings.Load(path);
    settings.SetString("Stale", "x", "1");  // what this program holds beside its part is not written
    // Another program changes the file meanwhile.
    Write(path, "[Instruments]\nNumberOfInstruments=1\nIndex001=185\n[Options]\nGone=1\nMaxStd=250\nOther=2\n"
                "[185]\nColour=255\n");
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
    settings.Backup();  // nothing saved yet: no backup
    EXPECT_FALSE(fs::exists(PathOf("Quorvane.bak")));

    Write(path, "[Instr]\na=1\n");
    settings.Load(path);
    settings.SetInt("Instr", "a", 2);  // not saved: the backup holds the file on disk
    settings.Backup();
    EXPECT_EQ(Read(PathOf("Quorvane.bak")), "[Instr]\na=1\n");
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
    EXPECT_EQ(ResolveSettingsPath("/flag/Q.ini"), "/flag/Q.ini");
    EXPECT_EQ(ResolveSettingsPath(""), "/env/Q.ini");
    unsetenv("QUORVANE_SETTINGS");
    EXPECT_EQ(ResolveSettingsPath(""), "/xdg/quorvane/Quorvane.ini");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(ResolveSettingsPath(""), "/home/op/.config/quorvane/Quorvane.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ResolveSettingsPath(""), "/home/op/.config/quorvane/Quorvane.ini");
    EXPECT_EQ(ErrorLogPath("/home/op/.config/quorvane/Quorvane.ini"), "/home/op/.config/quorvane/bfilelog.txt");
    EXPECT_EQ(ErrorLogPath("Quorvane.ini"), "bfilelog.txt");
    EXPECT_EQ(BackupPathFor("/a/b/Quorvane.ini"), "/a/b/Quorvane.bak");

    restore("QUORVANE_SETTINGS", settingsEnv);
    restore("XDG_CONFIG_HOME", xdgEnv);
    restore("HOME", homeEnv);
}

}  // namespace
}  // namespace quorvane
