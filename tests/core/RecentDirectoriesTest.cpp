// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/RecentDirectories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "options/SettingsFile.h"

namespace quorvane {
namespace {

using Dirs = std::vector<std::string>;

// Add ignores a trailing slash, so "/data/b/" and "/data/b" count as one directory. It returns
// false when nothing changes, either because the directory is already first or because the path is
// empty. A repeat that is not first moves to the front.
TEST(RecentDirectories, NewestFirstWithoutRepeatsAtMostTen) {
    RecentDirectories recent;
    EXPECT_TRUE(recent.Add("/data/a"));
    EXPECT_TRUE(recent.Add("/data/b/"));
    EXPECT_FALSE(recent.Add("/data/b"));  // already first
    EXPECT_TRUE(recent.Add("/data/a"));
    EXPECT_EQ(recent.Entries(), Dirs({"/data/a", "/data/b"}));
    EXPECT_FALSE(recent.Add(""));

    // Twelve more adds push out the oldest entries. Only the ten newest stay, from "/data/11" down
    // to "/data/2", and "/data/a", "/data/b", "/data/0" and "/data/1" drop off.
    for (int i = 0; i < 12; ++i) recent.Add("/data/" + std::to_string(i));
    ASSERT_EQ(recent.Entries().size(), RecentDirectories::kMaxCount);
    EXPECT_EQ(recent.Entries().front(), "/data/11");
    EXPECT_EQ(recent.Entries().back(), "/data/2");

    // Remove also ignores a trailing slash. The second call finds nothing and returns false, which
    // leaves nine entries.
    EXPECT_TRUE(recent.Remove("/data/5/"));
    EXPECT_FALSE(recent.Remove("/data/5"));
    EXPECT_EQ(recent.Entries().size(), 9u);
    recent.Add("/");
    EXPECT_EQ(recent.Entries().front(), "/");
    recent.Clear();
    EXPECT_TRUE(recent.Empty());
}

TEST(RecentDirectories, KeptInTheSettingsFile) {
    testing_support::TemporaryDirectory dir("quorvane-recent");
    ASSERT_FALSE(dir.Path().empty());
    // Entries load in the order of their numeric keys, not their order in the file. The empty
    // value under 3, the repeat of "/data/a" under 4 and the non-numeric key are skipped, so three
    // entries remain.
    const std::string path = dir.Write("Quorvane.ini",
                                       "[Options]\nRecalculate=1\n"
                                       "[RecentDirs]\n2=/data/b\n1=/data/a\n3=\n4=/data/a\n5=/data/c\nOther=x\n");
    SettingsFile settings(path);
    RecentDirectories recent;
    recent.Load(settings);
    EXPECT_EQ(recent.Entries(), Dirs({"/data/a", "/data/b", "/data/c"}));

    recent.Add("/data/d");
    recent.Remove("/data/b");
    // Write renumbers the keys from 1, leaving no trace of the old ones. The Options section
    // survives the later Save.
    recent.Write(settings);
    settings.Save();

    SettingsFile reread(path);
    EXPECT_EQ(reread.Keys("RecentDirs"), Dirs({"1", "2", "3"}));
    EXPECT_EQ(reread.GetString("Options", "Recalculate", ""), "1");
    RecentDirectories again;
    again.Load(reread);
    EXPECT_EQ(again.Entries(), Dirs({"/data/d", "/data/a", "/data/c"}));

    // Writing an empty list removes the whole section.
    RecentDirectories().Write(reread);
    EXPECT_FALSE(reread.HasSection("RecentDirs"));
}

TEST(RecentDirectories, SavingTouchesOnlyItsSectionOfTheFileOnDisk) {
    testing_support::TemporaryDirectory dir("quorvane-recent");
    ASSERT_FALSE(dir.Path().empty());
    RecentDirectories recent;
    recent.Add("/data/a");
    // No file yet: one with the section alone.
    const std::string path = dir.Path("Quorvane.ini");
    SettingsFile settings(path);
    // With no file on disk yet, Save creates one holding only this section.
    recent.Save(settings);
    EXPECT_EQ(SettingsFile(path).Sections(), Dirs({"RecentDirs"}));

    // A calibration added by another program since: kept, and the section keeps its place.
    dir.Write("Quorvane.ini", "[RecentDirs]\n1=/old\n[Instruments]\nNumberOfInstruments=1\nIndex001=185\n");
    // Save works from the file as it is on disk at the time of the call. It keeps the Instruments
    // section written in between and the section's position. The list in memory replaces the
    // "/old" entry.
    recent.Add("/data/b");
    recent.Save(settings);
    SettingsFile reread(path);
    EXPECT_EQ(reread.Sections(), Dirs({"RecentDirs", "Instruments"}));
    EXPECT_EQ(reread.GetString("Instruments", "Index001", ""), "185");
    RecentDirectories again;
    again.Load(reread);
    EXPECT_EQ(again.Entries(), Dirs({"/data/b", "/data/a"}));

    // A settings file that cannot be read is left alone.
    const std::filesystem::path unreadable = dir.Path() / "unreadable.ini";
    // A directory at the settings path cannot be read as a file. Save throws SettingsError and
    // leaves the directory in place.
    std::filesystem::create_directory(unreadable);
    SettingsFile unreadableSettings(unreadable.string());
    EXPECT_THROW(recent.Save(unreadableSettings), SettingsError);
    EXPECT_TRUE(std::filesystem::is_directory(unreadable));
}

TEST(RecentDirectories, MenuTextsCarryTheirNumber) {
    // The menu number is the index plus one, marked with an ampersand. Each ampersand in the path
    // is doubled so that it shows literally.
    EXPECT_EQ(RecentDirectories::MenuText(0, "/data/brewer"), "&1 /data/brewer");
    EXPECT_EQ(RecentDirectories::MenuText(9, "/data/R&D"), "&10 /data/R&&D");
}

}  // namespace
}  // namespace quorvane
