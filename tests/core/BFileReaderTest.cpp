// SPDX-License-Identifier: GPL-3.0-or-later
// The B-file reader on small files written by the tests: record kinds the corpus lacks, the
// dispatch rules, the unrecognized-lines file, the day header and the record parsers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "bfile/HG.h"
#include "bfile/SunScanCollections.h"
#include "bfile/TComment.h"
#include "common/InputStream.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/RunMessage.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// One record: fields separated by CR, ended by CR LF.
std::string Rec(std::initializer_list<std::string> fields) {
    std::string text;
    // Each field, the last one included, is followed by CR, and the record then ends with LF:
    // Rec({"co", "t", "x"}) gives "co\rt\rx\r\n", so the final CR and the LF together make the CR
    // LF ending.
    for (const std::string& field : fields) text += field + "\r";
    return text + "\n";
}

std::string Header(const std::string& day = "20", const std::string& month = "06", const std::string& year = "19") {
    // The version field and the dh keyword share one record. The defaults give the date 20 June
    // 2019 that the tests rebuild with EncodeDate(2019, 6, 20). The last field, 1000, is the
    // pressure that the day-header test reads back.
    return Rec({"version=2", "dh", day, month, year, "El Arenosillo", " 37.1 ", " 6.73 ", " 2.91", "pr", "1000"});
}

// An observation record; withRatios = false leaves out the ratio section (first fz/fl record).
std::string Obs(const std::string& kind, const std::string& minutes, bool withRatios = true,
                const std::string& filter = "0") {
    // Fields in order are the kind, the marker "a", the filter, the minutes and then the count
    // fields; the last count, 19616, is what the tests find as Counts[6]. The minutes carry a
    // leading space, as the instrument writes them.
    std::string text = kind + "\ra\r" + filter + "\r " + minutes + "\r0\r6\r20\r 26\r 20\r 140\r 181\r 1453\r 8915\r 19616\r";
    if (withRatios) text += "rat\r 13409.05\r 14166.7\r 6382.375\r 1965.867\r";
    // The text already ends in CR, so adding "\r\n" leaves one empty field before the line end.
    return text + "\r\n";
}

std::string Summary(const std::string& kind, const std::string& temperature = "18") {
    // Fields used elsewhere are the temperature, which sits just before the kind, 266.4, read back
    // as Read.Ozone, and the last field, 13.7, read back as OzoneStd.
    return Rec({"summary", "05:50:22", "JUN ", "20/", "19", " 83.041", " 6.91", " " + temperature, kind, " 0",
                " 20444", " 14305", " 6343", " 1921", " 14297", " 7868", "-37.3", " 266.4", " 4091", " 179", " 32",
                " 28", " 4164", " 206", " 19", " 13.7"});
}

// A block whose records are a minute apart, as an instrument's are: which record dates the block
// shows in its time.
std::string Block(const std::string& kind, int records, const std::string& startMinutes = "349.01") {
    std::string text;
    for (int i = 0; i < records; ++i) {
        char minutes[32];
        // Formats each time with two decimals, one minute apart. From the default start, 5 records
        // give 349.01 through 353.01. A start of "400" gives "400.00", "401.00" and so on.
        std::snprintf(minutes, sizeof minutes, "%.2f", std::stod(startMinutes) + i);
        text += Obs(kind, minutes);
    }
    return text + Summary(kind);
}

// The records of a block without its summary line.
std::string RecordsOf(const std::string& block) { return block.substr(0, block.find("summary")); }

std::string Comment(const std::string& time, const std::string& line) { return Rec({"co", time, line}); }

class CapturingUserInterface : public SilentUserInterface {
public:
    // Joins title and text into one string, so tests can check a message with a single find or
    // equality.
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        messages.push_back(title + ": " + text);
    }
    void RefreshSunScanPage(const std::vector<int>& instruments) override { sunScanPages.push_back(instruments); }
    // Reports go through MessageLine, so the expected strings are whole lines with the file path
    // in front.
    void Report(const RunMessage& message) override { reports.push_back(MessageLine(message)); }
    std::vector<std::string> messages;
    std::vector<std::string> reports;
    std::vector<std::vector<int>> sunScanPages;  // the instruments listed at each refresh
};

class BFileReaderTest : public ::testing::Test {
protected:
    // An empty path means the temporary directory could not be made; every test below writes its
    // files there.
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string Write(const std::string& name, const std::string& content) { return temporary_.Write(name, content); }

    // Reads the text as the B-file `name` of directory dir_ with the run's options.
    std::unique_ptr<BFileContent> Read(const std::string& content, const std::string& name = "b17119.186") {
        // File number 1 is arbitrary. EXPECT rather than ASSERT lets a failed read still return
        // the content for the test's own checks.
        auto file = std::make_unique<BFileContent>(Write(name, content), 1);
        EXPECT_TRUE(ReadBFile(*file, run_));
        return file;
    }

    std::string Unrecognized(const std::string& name = "b17119.186") {
        // The unrecognized-lines file is the B-file's name with ".un" appended, kept beside it
        // unless the options choose an output directory.
        return testing_support::ReadAll(dir_ / (name + ".un"));
    }

    const testing_support::TemporaryDirectory temporary_{"quorvane-reader"};
    // Members are built in declaration order, so temporary_ exists before dir_ asks for its path.
    // Likewise opt_ and ui_ exist before run_ binds to them.
    const fs::path dir_ = temporary_.Path();
    Options opt_;
    CapturingUserInterface ui_;
    RunContext run_{opt_, ui_};
};

// A day with more records of a kind than a list holds: the user hears of it once for each list
// that overflowed, with the kind and the capacity, and the lists keep what they hold.
TEST_F(BFileReaderTest, EachListThatOverflowsIsReportedOnce) {
    std::string text = Header();
    const std::string mercury = Rec({"hg", "00:45:55", " .998", " 286.8866", " 287", " 253369", " 19", " 4"});
    const std::string comment = Comment("00:46:00", "hg: Running hg");
    // 9999 + 3 hg records each followed by a comment, so both lists overflow by three. Only one
    // report per list is expected, not one per lost record.
    for (int i = 0; i < RecordList<HG>::kCapacity + 3; ++i) text += mercury + comment;
    const auto content = Read(text);
    EXPECT_EQ(content->HgCount(), RecordList<HG>::kCapacity);
    // The comment list shares the hg list's capacity, so both stop at the same count.
    EXPECT_EQ(content->CoCount(), RecordList<HG>::kCapacity);
    const std::string path = (dir_ / "b17119.186").string();
    const std::string full = path + ": a list of records is full; the rest of its records were not read: ";
    EXPECT_EQ(ui_.reports, (std::vector<std::string>{full + "more than 9999 hg entries",
                                                      full + "more than 9999 co entries"}));
}

// --- Content model -----------------------------------------------------------------------

TEST(BFileContentTest, NameGivesDayInstrumentAndUvFileWhateverTheCase) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* day;
        const char* instrument;
        const char* uv;
    };
    // The cases cover a lower-case name, an upper-case one whose Umkehr name keeps upper case, a
    // trailing ".old" that is dropped from the name, and a short name. In the short one, "b12"
    // gives the day "12" and no instrument.
    for (const Case& c : {Case{"/data/b12705.185", "/data", "b12705.185", "127", "185", "/data/uv12705.185"},
                          Case{"/data/B17019.033", "/data", "B17019.033", "170", "033", "/data/UV17019.033"},
                          Case{"/data/b12705.185.old", "/data", "b12705.185", "127", "185", "/data/uv12705.185"},
                          Case{"/data/b12", "/data", "b12", "12", "", "/data/uv12"}}) {
        SCOPED_TRACE(c.path);
        BFileContent content(c.path, 3);
        EXPECT_EQ(content.Directory, c.directory);
        EXPECT_EQ(content.FileName, c.name);
        EXPECT_EQ(content.DayText, c.day);
        EXPECT_EQ(content.InstrumentText, c.instrument);
        EXPECT_EQ(content.UvFileName(), c.uv);
        EXPECT_EQ(content.FileNumber, 3);
        // A freshly built content has read nothing: every count and the version add up to zero.
        EXPECT_EQ(content.DsCount() + content.CoCount() + content.HgCount() + content.DhCount + content.Version, 0);
        EXPECT_EQ(content.Header, nullptr);
    }
}

TEST(BFileContentTest, RecordListReusesTheSlotOfAFailedEntryAndStopsAtItsCapacity) {
    RecordList<HG> list;
    // Slots are numbered from 1: Slot(1) is the first entry added.
    HG* first = list.Add();
    first->Value[1] = 7;
    list.DropLast();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Slot(1)->Value[1], 7);  // the dropped object stays until the slot is reused
    // Re-adding after DropLast reuses slot 1 but hands back a reset object, so Value[1] is 0, not
    // the 7 left behind.
    HG* again = list.Add();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(again->Value[1], 0);
    // The loop fills slots 2 to kCapacity, which with slot 1 makes 9999 entries.
    for (int i = 2; i <= RecordList<HG>::kCapacity; ++i) ASSERT_NE(list.Add(), nullptr);
    EXPECT_TRUE(list.Full());
    // Once full, Add returns nullptr instead of growing, and the count stays at the capacity.
    EXPECT_EQ(list.Add(), nullptr);
    EXPECT_EQ(list.Count(), 9999);
}

TEST(BFileContentTest, RecordListKeepsTheChosenEntriesInOrderAndReleasesTheRest) {
    RecordList<HG> list;
    for (int i = 1; i <= 5; ++i) list.Add()->Value[1] = i;
    list.DropLast();  // entry 5 dropped: its object stays above the count
    // Drops the entry whose Value[1] is 2 and closes the gap, so entries 1, 3 and 4 move to slots
    // 1, 2 and 3.
    list.KeepOnly([](const HG& hg) { return hg.Value[1] != 2; });
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1].Value[1], 1);
    EXPECT_EQ(list[2].Value[1], 3);
    EXPECT_EQ(list[3].Value[1], 4);
    EXPECT_EQ(list.Slot(4), nullptr);  // released, the dropped entry too
    // The slot after the kept entries comes back reset, not holding the old entry 4 or the dropped
    // entry 5.
    EXPECT_EQ(list.Add()->Value[1], 0);
}

// --- Dispatch ------------------------------------------------------------------------------

TEST_F(BFileReaderTest, ReadsEveryBlockKindTheCorpusLacks) {
    // The fm, db and ls blocks each hold 5 records. Two fz runs of four each make two fz blocks
    // and one fl run makes one fl block, and the closing hn record goes to the hg list.
    const std::string text = Header() + Block("fm", 5) + Block("db", 5) + Block("ls", 5) +
                             // fz and fl: the first of every four records of the run has no ratio section
                             Obs("fz", "100", false) + Obs("fz", "101") + Obs("fz", "102") + Obs("fz", "103") +
                             Summary("fz") + Obs("fz", "110", false) + Obs("fz", "111") + Obs("fz", "112") +
                             Obs("fz", "113") + Summary("fz") + Obs("fl", "120", false) + Obs("fl", "121") +
                             Obs("fl", "122") + Obs("fl", "123") + Summary("fl") +
                             Rec({"hn", "10:30:30", "1", "2", "300", "4", "25"});
    const auto content = Read(text);
    EXPECT_EQ(content->FmCount(), 1);
    EXPECT_EQ(content->FmBlocks[1].Moon, 1);
    EXPECT_EQ(content->FmBlocks[1].RecordCount, 5);
    EXPECT_EQ(content->DbCount(), 1);
    EXPECT_EQ(content->LsCount(), 1);
    EXPECT_EQ(content->FzCount(), 2);
    // The second fz block's fourth record is the one written with minutes 113.
    EXPECT_EQ(content->FzBlocks[2].Record(4).Minutes, 113);
    EXPECT_EQ(content->FlCount(), 1);
    EXPECT_EQ(content->FlBlocks[1].Moon, 0);
    ASSERT_EQ(content->HgCount(), 1);
    // hn records share the hg list and are told apart by IsHn.
    EXPECT_TRUE(content->HgRecords[1].IsHn);
    // After the last fz/fl block the run's record counter is back at -1.
    EXPECT_EQ(run_.FzFlRecordCounter, -1);
}

TEST_F(BFileReaderTest, AnFzRecordOutOfStepWithTheFourRuleFailsItsBlock) {
    // Here every fz record carries ratios, so the first record of the run already breaks the rule
    // of four.
    const auto content = Read(Header() + Obs("fz", "100") + Obs("fz", "101") + Obs("fz", "102") + Obs("fz", "103") +
                              Summary("fz") + Block("ds", 5));
    EXPECT_EQ(content->FzCount(), 0);
    EXPECT_EQ(content->DsCount(), 1);  // the damaged block fails alone
}

TEST_F(BFileReaderTest, BlocksAreDatedAndPointToTheHeaderInForce) {
    // The first ds block comes before any dh record; the zs and sl blocks come after it.
    const auto content = Read(Block("ds", 5) + Header() + Block("zs", 7) + Block("sl", 7));
    ASSERT_EQ(content->DsCount(), 1);
    // Before a dh record is read, blocks point to the provisional header, which is built from the
    // file name.
    EXPECT_EQ(content->DsBlocks[1].Header, content->ProvisionalHeader.get());
    EXPECT_EQ(content->ZsBlocks[1].Header, content->Header.get());
    const ScanMeasurement& zs = content->ZsBlocks[1];
    EXPECT_EQ(zs.Kind.View(), "zs");
    EXPECT_DOUBLE_EQ(zs.Read.Ozone, 266.4);
    EXPECT_DOUBLE_EQ(zs.Read.OzoneStd, 13.7);
    EXPECT_DOUBLE_EQ(zs.Computed.Ozone, 266.4);
    // The block's time is that of its middle record, (n + 1) / 2: the 3rd of 5, the 4th of 7.
    const DateTime day = EncodeDate(2019, 6, 20);
    EXPECT_DOUBLE_EQ(content->DsBlocks[1].Read.Minutes, 351.01);
    EXPECT_DOUBLE_EQ(zs.Read.Minutes, 352.01);
    // A day is 1440 minutes, so the time is the date plus 352.01 / 1440 of a day.
    EXPECT_DOUBLE_EQ(zs.Read.Time, day + 352.01 / 1440);
    EXPECT_DOUBLE_EQ(zs.Computed.Time, zs.Read.Time);
    // The third record of a block starting at 349.01 was written at 349.01 + 2 = 351.01.
    EXPECT_DOUBLE_EQ(zs.Record(3).ObservationTime, day + 351.01 / 1440);
    EXPECT_EQ(zs.Record(7).Temperature, 18);
    EXPECT_EQ(zs.Record(1).Counts[6], 19616);
    // zs records have corrections applied; the sl records below do not.
    EXPECT_TRUE(zs.Record(1).ApplyCorrections);
    EXPECT_FALSE(content->SlBlocks[1].Record(1).ApplyCorrections);
}

TEST_F(BFileReaderTest, AFailedBlockIsDroppedAndItsSlotReused) {
    // Two ds records and a summary are too few for a ds block of 5, so that block fails and the
    // next block takes its slot.
    const auto content = Read(Header() + Obs("ds", "300") + Obs("ds", "301") + Summary("ds") + Block("ds", 5, "400"));
    ASSERT_EQ(content->DsCount(), 1);
    EXPECT_DOUBLE_EQ(content->DsBlocks[1].Record(1).Minutes, 400);
}

// A block that fails gives back what it read past its end: the comment, record or summary line that
// follows is read as what it is, and the block leaves a line for the error log.
TEST_F(BFileReaderTest, WhatFollowsADamagedBlockIsReadAndTheBlockIsReported) {
    const std::string marker = Obs("ds", "402");
    // Index 3 is the marker field's character, the "a" after "ds\r".
    const std::string notA = marker.substr(0, 3) + "b" + marker.substr(4);  // "ds\rb\r..."
    struct Case {
        const char* name;
        std::string damaged;
        const char* reason;
        // The first failure is cut short by the comment that follows the two records. The second
        // is cut short by the summary that comes after only two records.
        const char* what;  // the words of the run's message: cut short or damaged
    };
    const Case cases[] = {
        {"cut short by a comment", Obs("ds", "400") + Obs("ds", "401"),
         "ds block at 06:40:00 not read: cut short after 2 of 5 records", "ds block cut short"},
        {"cut short by its summary", Obs("ds", "400") + Obs("ds", "401") + Summary("ds"),
         "ds block at 06:40:00 not read: cut short after 2 of 5 records", "ds block cut short"},
        {"a marker other than a",
         Obs("ds", "400") + Obs("ds", "401") + notA + Obs("ds", "403") + Obs("ds", "404") + Summary("ds"),
         "ds block at 06:40:00 not read: record 3 of 5 does not read", "ds block damaged"},
        {"no summary line", RecordsOf(Block("ds", 5, "400")),
         "ds block at 06:40:00 not read: no summary line after its 5 records", "ds block damaged"},
        {"a first record that does not read", "ds\ra\r0\r 400\r0\r6\r\n",
         "ds block not read: its first record does not read", "ds block damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every damaged block is followed by the same comment and a good ds block, so each case
        // checks that both are still read.
        const auto content =
            Read(Header() + c.damaged + Comment("06:50:00", "si after the block") + Block("ds", 5, "420"));
        EXPECT_EQ(content->DsCount(), 1);
        // A time of 06:40:00 in the reasons is minutes 400: 6 × 60 + 40.
        EXPECT_DOUBLE_EQ(content->DsBlocks[1].Record(1).Minutes, 420);
        ASSERT_EQ(content->CoCount(), 1);
        // The comment "si after the block" has the code "si", so its first word is "after".
        EXPECT_EQ(content->Comments[1].Word(1), "after");
        ASSERT_EQ(content->DroppedBlocks.size(), 1u);
        EXPECT_EQ(content->DroppedBlocks[0].LogLine, "File " + (dir_ / "b17119.186").string() + ": " + c.reason);
        EXPECT_EQ(content->DroppedBlocks[0].WhatHappened(), c.what);
    }
}

TEST_F(BFileReaderTest, ASunScanCutShortGivesBackTheRecordThatFollows) {
    // Sun scans are read only when Recalculate is on, so the scan would otherwise be skipped and
    // not fail.
    opt_.Recalculate = true;
    std::string scan = Comment("17:21:27", "sc: start  290 310 5 20 06 19");
    for (int i = 0; i < 4; ++i)
        scan +=
            "sc\ra\r64\r 1041.9\r0\r6\r10\r 312\r 29\r 36148\r 114102\r 335430\r 506672\r 494838\rrat\r 1\r "
            "2\r 3\r 4\r\n";
    // The hg record arrives after 4 scan records and ends the scan early. The end comment then has
    // no open scan.
    const auto content = Read(Header() + scan + Rec({"hg", "17:25:00", "1", "2", "300", "4", "25"}) +
                              Comment("17:32:09", "sc: end   32  2.275001    1      914"));
    EXPECT_EQ(content->ScCount(), 0);
    EXPECT_EQ(content->HgCount(), 1);
    EXPECT_EQ(content->CoCount(), 1);  // the closing comment of a scan that failed is a comment of the file
    ASSERT_EQ(content->DroppedBlocks.size(), 1u);
    const quorvane::DroppedBlock& dropped = content->DroppedBlocks[0];
    // 17:21:54 is the first record's 1041.9 minutes: 17 × 60 = 1020, leaving 21.9 minutes, which
    // is 21 minutes 54 seconds.
    EXPECT_NE(dropped.LogLine.find(": sc block at 17:21:54 not read: cut short after 4 of 10 records"),
              std::string::npos)
        << dropped.LogLine;
    EXPECT_EQ(dropped.Reason, "at 17:21:54, cut short after 4 of 10 records");
    EXPECT_EQ(dropped.WhatHappened(), "sc block cut short");
}

TEST_F(BFileReaderTest, KeywordsAreMatchedOnTheWholeLoweredField) {
    opt_.SaveUnrecognized = true;
    // "VERSION=2", "DH" and "CO" match in upper case, but "co " with its trailing space does not.
    // That record's three fields go to the unrecognized-lines file instead.
    const auto content = Read(Rec({"VERSION=2", "DH", "20", "06", "19", "X", "1", "2", "3", "pr", "4"}) +
                              Rec({"co ", "10:00:00", "si sun"}) + Rec({"CO", "10:00:00", "si sun is shining"}));
    EXPECT_EQ(content->Version, 2);
    EXPECT_EQ(content->DhCount, 1);
    ASSERT_EQ(content->CoCount(), 1);
    EXPECT_EQ(content->Comments[1].WordCount, 3);
    // Each unrecognized field is written on a line of its own.
    EXPECT_EQ(Unrecognized(), "co \n10:00:00\nsi sun\n");
}

TEST_F(BFileReaderTest, UnrecognizedLinesFileKeepsUnknownFieldsAndTheContinuingKeywords) {
    opt_.SaveUnrecognized = true;
    // DontSaveNumbers keeps numeric fields such as "123.5" out of the unrecognized-lines file.
    opt_.DontSaveNumbers = true;
    const std::string hpscan = "hpscan\r00:37:42\r\r 0\r 1\r 10\r 2\r 20\r 3\r 30\r 4\r 40\r 5\r 50\r 6\r 60\r 7\r 70\r 8\r 80\r"
                               " 9\r 90\r 10\r 100\r 11\r 110\r 12\r 120\r 13\r 130\r 14\r 140\r 15\r 150\r 16\r 160\r 17\r\n";
    // The hpscan record holds 17 value pairs after its time and an empty field. The hp record
    // follows it, and zeni brings nine numbers and then "@".
    const auto content = Read(Header() + Rec({"123.5", "abc", "ABC", "op_st"}) + "inst\r\n" + hpscan + Rec({"hp", "00:38:34", " .99", " 211626.5", " 61.2", " 19"}) +
                              "zeni\r1\r2\r3\r4\r5\r6\r7\r8\r9\r@\r\n");
    EXPECT_EQ(content->HpCount(), 1);
    // The pairs are stored by index, so pair 17 holds 17.
    EXPECT_DOUBLE_EQ(content->HpScans[1].HpValue[17], 17);
    // 00:38:34 is 38 minutes plus 34 / 60 of a minute.
    EXPECT_DOUBLE_EQ(content->HpScans[1].Minutes, 38 + 34 / 60.0);
    EXPECT_DOUBLE_EQ(content->HpScans[1].Value[4], 211626.5);
    EXPECT_DOUBLE_EQ(content->HpScans[1].Value[5], 19);
    // "inst" and "hpscan" go on to the file; "zeni" never does.
    EXPECT_EQ(Unrecognized(), "abc\nabc\nop_st\ninst\nhpscan\n@\n");
}

TEST_F(BFileReaderTest, ReadDsOnlySkipsOtherRecordsWithoutWritingThem) {
    opt_.ReadDSOnly = true;
    opt_.SaveUnrecognized = true;
    // With ReadDSOnly the zs, sl and comment records are passed over. The zeni record is still
    // read.
    const auto content = Read(Header() + Block("zs", 7) + Block("sl", 7) + Comment("10:00:00", "si x") +
                              Block("ds", 5) + "zeni\r1\r2\r3\r4\r5\r6\r7\r8\r9\r\n");
    EXPECT_EQ(content->DsCount(), 1);
    EXPECT_EQ(content->ZsCount() + content->SlCount() + content->CoCount(), 0);
    // Of zeni's nine numbers, ZsCoef[8] gets the last one, 9.
    EXPECT_DOUBLE_EQ(content->FileConstants.ZsCoef[8], 9);
    EXPECT_NE(content->Header->CarriedConstants.ZsCoef[8], 9);  // no inst block yet: nothing copied
    // Records skipped under ReadDSOnly are not counted as unrecognized, even with SaveUnrecognized
    // on.
    EXPECT_EQ(Unrecognized(), "");
}

TEST_F(BFileReaderTest, AnUnrecognizedLinesFileThatCannotBeOpenedIsReportedOnceAndSkipped) {
    opt_.SaveUnrecognized = true;
    opt_.SameOutputDirectory = false;
    // The directory does not exist, so the unrecognized-lines file cannot be opened.
    opt_.OutputDir = (dir_ / "missing" / "dir").string();
    const auto content = Read(Header() + Rec({"abc", "def", "ghi"}) + Block("ds", 5));
    EXPECT_EQ(content->DsCount(), 1);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // One message for the whole file, though the unrecognized fields would each have been written.
    EXPECT_NE(ui_.messages[0].find(" could not be appended."), std::string::npos);
}

// A um record with a = 5, b = 7, c = 3, F7 = 1.234, F11 = 1 and intensities 1 .. 100000.
const std::string kUmRecord =
    "um\r05\r07\r03\rEl Arenosillo\r 37.1\r 6.73\r 1.234\rpr\r1000\r0\r 1\r1\r6\r40\r 1\r 10\r 100\r 1000\r"
    " 10000\r 100000\rrat\r 11200.13\r 6605.84\r 2242.422\r 913.7539\r\n";
// The line expected in the Umkehr file for one kUmRecord.
const std::string kUmkehrLine = "050703 124 0 100000 40 100000 200000 300000 400000 500000 600000\n";

// The unrecognized-lines and Umkehr files go where the result files go: an OutputDir of "c:\" or
// none at all means the home directory.
TEST_F(BFileReaderTest, SideFilesGoWhereTheResultFilesGo) {
    const fs::path home = dir_ / "home";
    const fs::path out = dir_ / "out";
    fs::create_directories(home);
    fs::create_directories(out);
    const char* oldHome = std::getenv("HOME");
    // The old HOME is kept so it can be put back after the cases.
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    struct Case {
        std::string outputDir;
        fs::path expected;
    };
    // Both spellings of the root of drive C and an empty OutputDir fall back to the home
    // directory. Only a real path is used as given.
    const Case cases[] = {{"c:\\", home}, {"", home}, {"C:/", home}, {out.string(), out}};
    opt_.SaveUnrecognized = true;
    opt_.SaveUmkher = true;
    opt_.SameOutputDirectory = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputDir);
        opt_.OutputDir = c.outputDir;
        Read(Header() + Rec({"abc"}) + kUmRecord);
        EXPECT_EQ(testing_support::ReadAll(c.expected / "b17119.186.un"), "abc\n");
        // The Umkehr file takes the name of the B-file with its leading "b" replaced by "u". It
        // holds the record's line followed by "ef".
        EXPECT_EQ(testing_support::ReadAll(c.expected / "u17119.186"), kUmkehrLine + "ef\n");
        fs::remove(c.expected / "b17119.186.un");
        // Both files are removed after each case, since the files are appended to and the next
        // case expects exactly one line.
        fs::remove(c.expected / "u17119.186");
    }
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(ui_.reports.empty());
}

TEST_F(BFileReaderTest, AnUmkehrFileThatCannotBeAppendedIsAnErrorToldOnce) {
    opt_.SaveUmkher = true;
    opt_.SameOutputDirectory = false;
    opt_.OutputDir = (dir_ / "missing").string();
    // Two um records fail to append, yet only one report is expected.
    const auto content = Read(Header() + kUmRecord + kUmRecord + Block("ds", 5));
    EXPECT_EQ(content->DsCount(), 1);  // the records after the um records are read
    const std::string path = (dir_ / "missing" / "u17119.186").string();
    EXPECT_EQ(ui_.reports,
              std::vector<std::string>{path + ": the Umkehr file could not be appended: No such file or directory"});
}

// Without SaveUmkher the um keyword goes nowhere, and the fields of the record's body are read as
// any other fields.
TEST_F(BFileReaderTest, WithoutSaveUmkherOnlyTheUmRecordsBodyIsUnrecognized) {
    opt_.SaveUnrecognized = true;
    opt_.SaveUmkher = false;
    // The um record's keyword is dropped, while "05" and "El Arenosillo" go to the
    // unrecognized-lines file lower-cased.
    const auto content = Read(Header() + Rec({"um", "05", "El Arenosillo"}) + Block("ds", 5));
    EXPECT_EQ(content->DsCount(), 1);
    EXPECT_EQ(Unrecognized(), "05\nel arenosillo\n");
    EXPECT_FALSE(fs::exists(dir_ / "u17119.186"));
}

TEST_F(BFileReaderTest, AListThatWouldExceedItsCapacityStopsThereAndIsReportedOnce) {
    std::string text = Header();
    // 10002 comments exceed the 9999 capacity by three; only one report is expected.
    for (int i = 0; i < 10002; ++i) text += Comment("10:00:00", "si x");
    // The ds block after the overflow is still read.
    const auto content = Read(text + Block("ds", 5));
    EXPECT_EQ(content->CoCount(), 9999);
    EXPECT_EQ(content->DsCount(), 1);
    EXPECT_EQ(ui_.reports.size(), 1u);
}

TEST_F(BFileReaderTest, CoefficientFileBlockFillsTheConstantsAndTheHeaderCopy) {
    std::string numbers;
    // Twenty-two numbers, the 13th of which is 290, the value the test expects as CalStep.
    for (int i = 1; i <= 22; ++i) numbers += " " + std::to_string(i == 13 ? 290 : i) + "\r";
    const auto content = Read(Header() + "coeffile\r" + numbers + "\r\n" +
                              "2855.4\r0.077\r-7.4e-07\r2895.2\r0.076\r-7.5e-07\r2932.0\r0.075\r-7.5e-07\r"
                              "2966.0\r0.074\r-7.5e-07\r2998.0\r0.073\r-7.6e-07\r 2\r\n");
    EXPECT_EQ(content->InstCount, 1);
    EXPECT_EQ(content->FileConstants.CalStep, 290);
    EXPECT_EQ(content->FileConstants.Zero, 2);
    // The day header's carried constants get a copy of the block's values.
    EXPECT_EQ(content->Header->CarriedConstants.CalStep, 290);
}

TEST_F(BFileReaderTest, SunScanCommentOpensABlockOnlyWhenItsStepWordIsPositive) {
    opt_.Recalculate = true;
    std::string scan = Comment("17:21:27", "sc: start  290 310 5 20 06 19");
    for (int i = 0; i < 10; ++i) scan += "sc\ra\r64\r 1041.9\r0\r6\r10\r 312\r 29\r 36148\r 114102\r 335430\r 506672\r 494838\rrat\r 1\r 2\r 3\r 4\r\n";
    scan += Comment("17:32:09", "sc: end   32  2.275001    1      914");
    // This start comment's step word, its fourth word, is 0, so it opens no scan and is kept as a
    // comment.
    const auto content = Read(Header() + scan + Comment("18:00:00", "sc: start  290 310 0 20 06 19"));
    ASSERT_EQ(content->ScCount(), 1);
    const ScanMeasurement& block = content->ScBlocks[1];
    EXPECT_EQ(block.RecordCount, 10);
    // The start comment "290 310 5" gives the first step 290 and the increment 5.
    EXPECT_EQ(block.FirstStep, 290);
    EXPECT_EQ(block.StepIncrement, 5);
    // The temperature 32 comes from the end comment, not from the scan records, which hold 312
    // there.
    EXPECT_EQ(block.Record(10).Temperature, 32);
    EXPECT_DOUBLE_EQ(block.Record(1).ObservationTime, EncodeDate(2019, 6, 20) + 1041.9 / 1440);
    // The start and end comments of the scan that was read are not stored as comments.
    ASSERT_EQ(content->CoCount(), 1);  // only the comment whose step word is 0
    EXPECT_EQ(content->Comments[1].Word(4), "0");
    // At the end of the file the sun-scan page lists the instrument.
    EXPECT_EQ(ui_.sunScanPages, std::vector<std::vector<int>>{{186}});

    opt_.Recalculate = false;  // sun scans are read only when records are recalculated
    opt_.QuickProcess = true;  // the page is refreshed with quick processing too
    // A second file name keeps this read's files apart from the first.
    EXPECT_EQ(Read(Header() + scan, "b17219.186")->ScCount(), 0);
    EXPECT_EQ(ui_.sunScanPages.size(), 2u);
    // The file b17319.186 was never written, so it cannot be opened.
    EXPECT_FALSE(ReadBFile(*std::make_unique<BFileContent>((dir_ / "b17319.186").string(), 2), run_));
    EXPECT_EQ(ui_.sunScanPages.size(), 2u);  // a file that cannot be opened refreshes nothing
}

TEST_F(BFileReaderTest, MercuryTestGoesToTheLastSunScanWithoutOne) {
    // Instrument 186 gets two scans, and only the first has a mercury test, given by its
    // CalibrationStep of 5.
    SunScansOf(run_).ForInstrument(186).Scans.resize(2);
    SunScansOf(run_).ForInstrument(186).Scans[0].MercuryTest.CalibrationStep = 5;
    const auto content =
        Read(Header() + "inst\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r298\r\n" +
             Rec({"hg", "10:30:30", "1", "2", "300", "4", "25"}) + Rec({"hg", "10:40:00", "1", "2", "300", "4", "60"}));
    ASSERT_EQ(content->HgCount(), 2);
    const HG& hg = content->HgRecords[1];
    // 10:30:30 is 10 × 60 + 30 + 30 / 60 = 630.5 minutes.
    EXPECT_DOUBLE_EQ(hg.Minutes, 630.5);
    EXPECT_EQ(hg.CalibrationStep, 298);
    // The deviation is the hg record's 300 less the step 298.
    EXPECT_DOUBLE_EQ(hg.StepDeviation, 2);
    EXPECT_DOUBLE_EQ(hg.Time, EncodeDate(2019, 6, 20) + 630.5 / 1440);
    // The second hg record carries 60 and the first 25; only the 25 is kept as the lamp
    // temperature.
    EXPECT_DOUBLE_EQ(content->Header->LampTemperature, 25);  // 60 is not a lamp temperature
    const SunScanRecord& last = SunScansOf(run_).Find(186)->Scans[1];
    // The second hg record at 10:40:00 does not replace the test already given to this scan.
    EXPECT_EQ(last.MercuryTest.TimeText.View(), "10:30:30");  // the first test after the scan stays
    EXPECT_EQ(last.MercuryTest.Header, nullptr);  // the run's collections outlive the file
}

TEST_F(BFileReaderTest, FileEdgesAreRead) {
    // A 300-character field reads as 251 + 49; the last field needs no line end; no dh is fine.
    opt_.SaveUnrecognized = true;
    // The comment at the end has no CR LF after its last field.
    const auto content = Read(std::string(300, 'x') + "\r\n" + Comment("10:00:00", "si a") + "co\r11:00:00\rsi last");
    // A 300-character field reaches the unrecognized-lines file as two lines, 251 + 49 characters
    // long.
    EXPECT_EQ(Unrecognized(), std::string(251, 'x') + "\n" + std::string(49, 'x') + "\n");
    ASSERT_EQ(content->CoCount(), 2);
    EXPECT_EQ(content->Comments[2].Word(2), "last");
    EXPECT_EQ(content->Header, nullptr);
    // Without a dh record the provisional header, built from the file name, stays in force.
    EXPECT_EQ(content->HeaderInForce(), content->ProvisionalHeader.get());
    EXPECT_EQ(content->HeaderInForce()->InstrumentText.View(), "186");
    EXPECT_EQ(content->HeaderInForce()->Location.View(), "Location is not available");

    // No file with this name was written, so the read fails.
    BFileContent missing((dir_ / "b00100.186").string(), 1);
    EXPECT_FALSE(ReadBFile(missing, run_));
}

// --- Day header ----------------------------------------------------------------------------

TEST_F(BFileReaderTest, FileNameDayOverridesTheDayHeader) {
    // The file name gives day 059 of 2005, while the header says 1 March 2005, which is day 60.
    const auto content = Read(Header("01", "03", "05"), "b05905.185");
    const DH& header = *content->Header;
    EXPECT_EQ(header.DayNumber, 59);
    EXPECT_EQ(header.DayText.View(), "059");
    // Day 59 of 2005 is 31 January days plus 28 February days, so it falls on 28 February.
    EXPECT_DOUBLE_EQ(header.Date, EncodeDate(2005, 2, 28));
    EXPECT_EQ(header.Location.View(), "El Arenosillo");
    EXPECT_DOUBLE_EQ(header.Latitude, 37.1);
    EXPECT_DOUBLE_EQ(header.Longitude, 6.73);
    EXPECT_DOUBLE_EQ(header.Pressure, 1000);
    EXPECT_EQ(header.InstrumentText.View(), "185");
    EXPECT_EQ(header.Version, 2);
    // The constants in force are those the header carries.
    EXPECT_EQ(header.ConstantsInForce, &header.CarriedConstants);
}

TEST(DayHeaderTest, DayNumberYearAndLeapDay) {
    struct Case {
        const char* body;
        int dayNumber;
        const char* dayText;
        int year;
    };
    // 29 February 2004 is day 31 + 29 = 60 and 1 March 2004 is day 61, as in 2000, both leap
    // years. Two-digit years of 64 and below read as 20xx and of 65 and above as 19xx: 99 gives
    // 1999, 64 gives 2064 and 65 gives 1965.
    for (const Case& c : {Case{"29\r02\r04\r", 60, "060", 2004}, Case{"01\r03\r04\r", 61, "060", 2004},
                          Case{"05\r01\r99\r", 5, "005", 1999}, Case{"05\r01\r64\r", 5, "005", 2064},
                          Case{"05\r01\r65\r", 5, "005", 1965}, Case{"01\r03\r00\r", 61, "060", 2000}}) {
        SCOPED_TRACE(c.body);
        Options opt;
        SilentUserInterface ui;
        RunContext run(opt, ui);
        DH header("b00104.185");
        // The rest of each line is the location, the latitude, the longitude, a further number and
        // the pressure of 770.
        InputStream stream(std::string(c.body) + "Izana\r 28.3\r 16.5\r 2.9\rpr\r 770\r\n");
        EXPECT_TRUE(ParseDayHeader(header, stream, run));
        EXPECT_EQ(header.DayNumber, c.dayNumber);
        EXPECT_EQ(header.DayText.View(), c.dayText);
        EXPECT_EQ(header.Year, c.year);
        EXPECT_DOUBLE_EQ(header.Pressure, 770);
    }
    Options opt;
    SilentUserInterface ui;
    RunContext run(opt, ui);
    DH header("b00104.185");
    header.Latitude = 5;
    // An empty latitude field and no fields after the location leave the header's latitude as it
    // was.
    InputStream stream("05\r01\r19\r\rIzana\r\n");
    ParseDayHeader(header, stream, run);
    EXPECT_DOUBLE_EQ(header.Latitude, 5);  // missing values leave the earlier ones
}

// --- Comments and hp scans -----------------------------------------------------------------

TEST(CommentTest, SplitsCodeTextAndWords) {
    struct Case {
        const char* line;
        const char* code;
        const char* text;
        std::vector<std::string> words;
    };
    // The code is the first word, with any colon after it dropped. The text is the rest with its
    // outer spaces trimmed.
    for (const Case& c : {Case{"si sun is shining", "si", "sun is shining", {"sun", "is", "shining"}},
                          Case{"re   ok  ", "re", "ok", {"", "ok"}},
                          Case{"sc: end   32  2.27", "sc", "end   32  2.27", {"end", "32", "2.27"}}}) {
        SCOPED_TRACE(c.line);
        TComment comment;
        InputStream stream(std::string("12:34:56\r") + c.line + "\r\n");
        ASSERT_TRUE(ReadComment(comment, stream));
        EXPECT_EQ(comment.Code.View(), c.code);
        EXPECT_EQ(comment.Text, c.text);
        ASSERT_EQ(comment.WordCount, static_cast<int>(c.words.size()));
        for (int i = 1; i <= comment.WordCount; ++i) EXPECT_EQ(comment.Word(i), c.words[static_cast<std::size_t>(i - 1)]);
        // 12:34:56 is read as a time of day, not as minutes.
        EXPECT_DOUBLE_EQ(comment.Time, EncodeTime(12, 34, 56));
    }
    // An empty time, a word and an hour of 25 are each rejected.
    for (const char* badTime : {"\rsi x\r\n", "noon\rsi x\r\n", "25:00:00\rsi x\r\n"}) {
        TComment comment;
        InputStream stream(badTime);
        EXPECT_FALSE(ReadComment(comment, stream)) << badTime;
    }
}

TEST(HpScanTest, SixteenPairsAreNotAScanAndAFieldAfterTheScanIsReadAgain) {
    std::string pairs;
    // Sixteen pairs, from (0, 0) to (150, 15).
    for (int i = 0; i < 16; ++i) pairs += " " + std::to_string(i * 10) + "\r " + std::to_string(i) + "\r";
    HG shortScan;
    InputStream shortStream("00:37:42\r\r" + pairs + "\r\nhk\r\n");
    // Without a 17th pair the scan fails.
    EXPECT_FALSE(ReadHpScan(shortScan, shortStream));

    HG scan;
    // The 17th pair, 160 and 16, completes the scan, and a comment record follows it.
    InputStream stream("00:37:42\r\r" + pairs + " 160\r 16\r\nco\r01:00:00\rsi x\r\n");
    EXPECT_TRUE(ReadHpScan(scan, stream));
    // The field read after the scan was given back, so the next read starts at the keyword of the
    // record that follows.
    EXPECT_EQ(stream.ReadField(), "co");
}

}  // namespace
}  // namespace quorvane
