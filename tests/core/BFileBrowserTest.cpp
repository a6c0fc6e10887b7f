// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/BFileBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestSupport.h"
#include "browser/FileMask.h"

namespace quorvane {
namespace {

using Names = std::vector<std::string>;

// Collects each entry's text in list order, so a whole list can be compared in one check.
Names Texts(const std::vector<CheckEntry>& entries) {
    Names texts;
    for (const CheckEntry& entry : entries) texts.push_back(entry.Text);
    return texts;
}

// Gives the position of the first entry with the text, or the list size when no entry has it.
std::size_t IndexOf(const std::vector<CheckEntry>& entries, const std::string& text) {
    return static_cast<std::size_t>(std::find_if(entries.begin(), entries.end(),
                                                 [&](const CheckEntry& e) { return e.Text == text; }) -
                                    entries.begin());
}

class BFileBrowserTest : public ::testing::Test {
protected:
    // Only three of the five names are listed: b1x705.185 has a letter in its day and bad.txt is
    // no B-file. Instruments come from the extension, and days from the five characters after the
    // b.
    void SetUp() override {
        browser_.DirectoryListBox1Change({"b1x705.185", "bad.txt", "b12805.185", "b12705.017", "b12705.185"});
    }
    void CheckInstrument(const std::string& text, bool checked = true) {
        browser_.SetInstrumentChecked(IndexOf(browser_.Instruments(), text), checked);
    }
    void CheckDay(const std::string& text, bool checked = true) {
        browser_.SetDayChecked(IndexOf(browser_.Days(), text), checked);
    }
    BFileBrowser browser_;
};

TEST_F(BFileBrowserTest, DirectoryGivesFilesInstrumentsDaysAndFilterEntries) {
    // Files are sorted, and the filter text pairs a label with a mask, first for the whole set,
    // then for each instrument, then for each day.
    EXPECT_EQ(browser_.Files(), Names({"b12705.017", "b12705.185", "b12805.185"}));
    EXPECT_EQ(Texts(browser_.Instruments()), Names({".017", ".185"}));
    EXPECT_EQ(Texts(browser_.Days()), Names({"12705", "12805"}));
    EXPECT_EQ(browser_.FilterText(),
              "All b-files (b*.*)|b*.*|#017|b*.017|#185|b*.185|12705|b12705.*|12805|b12805.*");
    EXPECT_EQ(browser_.Mask(), "b*.*");
}

// Every checked day is paired with every checked instrument into one mask, and the masks are
// joined by ';'. With only days checked the instrument becomes *, and with only instruments
// checked the day does.
TEST_F(BFileBrowserTest, CheckingDaysAndInstrumentsRewritesTheMask) {
    CheckDay("12805");
    EXPECT_EQ(browser_.Mask(), "b12805.*");
    EXPECT_EQ(browser_.Files(), Names({"b12805.185"}));
    CheckInstrument(".017");
    EXPECT_EQ(browser_.Mask(), "b12805.017");
    EXPECT_TRUE(browser_.Files().empty());

    CheckDay("12705");
    CheckInstrument(".185");
    EXPECT_EQ(browser_.Mask(), "b12705.017;b12705.185;b12805.017;b12805.185");
    EXPECT_EQ(browser_.Files(), Names({"b12705.017", "b12705.185", "b12805.185"}));

    CheckDay("12705", false);
    CheckDay("12805", false);
    CheckInstrument(".017", false);
    EXPECT_EQ(browser_.Mask(), "b*.185");
    EXPECT_EQ(browser_.Files(), Names({"b12705.185", "b12805.185"}));

    // Unchecking everything leaves an empty mask, under which the list shows every B-file.
    CheckInstrument(".185", false);
    EXPECT_EQ(browser_.Mask(), "");
    EXPECT_EQ(browser_.Files().size(), 3u);
}

TEST_F(BFileBrowserTest, FilterEntrySetsTheMaskAndANewDirectoryStartsAfresh) {
    // Index 2 is the third filter entry, #185, which comes after the whole set and #017.
    browser_.FileFilterChange(2);  // #185
    EXPECT_EQ(browser_.Files(), Names({"b12705.185", "b12805.185"}));
    CheckInstrument(".017");

    // A new directory rebuilds the lists from its names, clears every check and sets the mask back
    // to b*.*, dropping the .017 check made just before.
    browser_.DirectoryListBox1Change({"B17019.033", "b17119.033"});
    EXPECT_EQ(browser_.Mask(), "b*.*");
    EXPECT_EQ(browser_.Files(), Names({"B17019.033", "b17119.033"}));
    EXPECT_EQ(Texts(browser_.Instruments()), Names({".033"}));
    EXPECT_FALSE(browser_.Instruments()[0].Checked);
    EXPECT_EQ(browser_.FilterText(), "All b-files (b*.*)|b*.*|#033|b*.033|17019|b17019.*|17119|b17119.*");
    // Masks and entries are compared without regard to case.
    CheckDay("17019");
    EXPECT_EQ(browser_.Files(), Names({"B17019.033"}));
}

// A reread keeps the day list and the checks and only filters the new names. So b12905.185 is
// listed under b*.185 although 12905 gets no day entry, and the .017 file is left out.
TEST_F(BFileBrowserTest, RereadKeepsListsAndMask) {
    CheckInstrument(".185");
    browser_.Reread({"b12705.185", "b12805.185", "b12905.185", "b12705.017"});
    EXPECT_EQ(browser_.Files(), Names({"b12705.185", "b12805.185", "b12905.185"}));
    EXPECT_EQ(Texts(browser_.Days()), Names({"12705", "12805"}));
    EXPECT_TRUE(browser_.Instruments()[1].Checked);
}

// A listed name has ten characters, a b of either case, a dot as the seventh character and a day
// that reads as a number. So b-1270.185 passes, but a blank in the day or an extension of another
// length does not.
TEST(BFileBrowserNames, OnlyTenCharacterNamesWithANumericDayAreListed) {
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {{"b12705.185", true}, {"B12705.185", true}, {"b12705.1855", false}, {"b12705.18", false},
                 {"b1x705.185", false}, {"bad.txt", false},   {"x12705.185", false},  {"b12705_185", false},
                 {"b-1270.185", true},  {"b 1270.185", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(BFileBrowser::IsListedName(c.name), c.listed) << c.name;
}

TEST(BFileBrowserNames, SelectionTexts) {
    // Zero and several files take the plural, one file the singular.
    EXPECT_EQ(BFileBrowser::SelectionText(0), "No files selected");
    EXPECT_EQ(BFileBrowser::SelectionText(1), "1 file selected");
    EXPECT_EQ(BFileBrowser::SelectionText(3), "3 files selected");
}

TEST(BFileBrowserNames, StartsWithTheFileListsOwnFilter) {
    BFileBrowser browser;
    EXPECT_EQ(browser.FilterText(), "All b-files (b*.*)|b?????.*");
    EXPECT_TRUE(browser.Files().empty());
}

// ? matches one character and * any run, the masks split at ';' are each tried, and case is
// ignored. A blank after ';' stays part of the next mask, so that mask fails; an empty mask, or
// one of only ';', matches nothing.
TEST(FileMask, WildcardsSeveralMasksAndCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"b12705.185", "b?????.*", true},      {"B12705.185", "b?????.*", true},
        {"b1270.185", "b?????.*", false},      {"b12705.185", "b*.185", true},
        {"b12705.185", "b*.017;b*.185", true}, {"b12705.185", "b12705.017; b12805.185", false},
        {"b12705.185", "", false},             {"b12705.185", ";", false},
        {"b12705.185", "*", true},             {"b12705.185", "b*5", true},
        {"b12705.185", "b*5*5*", true},        {"b12705.185", "b12705.18?", true},
        {"abc", "a*b*c*d", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

// Only regular files are named, so the directory b12805.185 is left out. A path that is missing,
// or that is a file, gives no names and its reason as the problem text.
TEST(ListDirectory, RegularFilesOnlyOrWhyTheDirectoryCannotBeRead) {
    testing_support::TemporaryDirectory dir("quorvane-browser");
    ASSERT_FALSE(dir.Path().empty());
    dir.Write("b12705.185", "");
    std::filesystem::create_directory(dir.Path() / "b12805.185");
    const DirectoryListing listing = ListDirectory(dir.Path().string());
    EXPECT_EQ(listing.Names, Names({"b12705.185"}));
    EXPECT_EQ(listing.Problem, "");

    const DirectoryListing missing = ListDirectory(dir.Path("missing"));
    EXPECT_TRUE(missing.Names.empty());
    EXPECT_EQ(missing.Problem, "No such file or directory");
    const DirectoryListing file = ListDirectory(dir.Path("b12705.185"));
    EXPECT_EQ(file.Problem, "Not a directory");
}

// A directory that cannot be read leaves an empty file list that says why; reading it again when it
// can be read takes the notice away, and a directory entered afresh starts without one.
TEST_F(BFileBrowserTest, AnUnreadableDirectorySaysSoInTheFileList) {
    EXPECT_EQ(browser_.FileListNotice(), "");
    // A reread that fails empties the file list but keeps the instruments and days.
    browser_.Reread(DirectoryListing{{}, "Permission denied"});
    EXPECT_TRUE(browser_.Files().empty());
    EXPECT_EQ(browser_.FileListNotice(), "This directory cannot be read: Permission denied.");
    EXPECT_EQ(Texts(browser_.Instruments()), Names({".017", ".185"}));  // a reread keeps the lists

    browser_.Reread(DirectoryListing{{"b12705.185"}, ""});
    EXPECT_EQ(browser_.Files(), Names({"b12705.185"}));
    EXPECT_EQ(browser_.FileListNotice(), "");

    // Entering a directory that cannot be read empties the lists as well, and entering a readable
    // one takes the notice away.
    browser_.DirectoryListBox1Change(DirectoryListing{{}, "Permission denied"});
    EXPECT_TRUE(browser_.Instruments().empty());
    EXPECT_EQ(browser_.FileListNotice(), "This directory cannot be read: Permission denied.");
    browser_.DirectoryListBox1Change(Names{"b12705.185"});
    EXPECT_EQ(browser_.FileListNotice(), "");
}

}  // namespace
}  // namespace quorvane
