// SPDX-License-Identifier: GPL-3.0-or-later
// The run's messages as the Messages page and the command line list them: one entry per cause and
// run with the files it concerns, damaged blocks counted per file and kind, the tally of the last
// run, the severity filter and the lines of messages.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/MessageList.h"

namespace quorvane {
namespace {

// An error always carries the file-not-processed text, and the tally counts its files as failed
// files.
RunMessage Error(const std::string& file, const std::string& reason) {
    return {Severity::Error, kFileNotProcessedText, file, reason, ""};
}
RunMessage Warning(const std::string& text, const std::string& file, const std::string& reason) {
    return {Severity::Warning, text, file, reason, ""};
}
// The last field carries the block kind, which keeps block reports of one file apart per kind and
// per text. So "ds cut short" and "ds damaged" of one file make two entries.
RunMessage BlockReport(const std::string& file, const std::string& kind, const std::string& what,
                       const std::string& reason) {
    return {Severity::Warning, kind + " block " + what, file, reason, kind};
}

std::vector<std::string> LinesOf(const MessageList& list) {
    std::vector<std::string> lines;
    for (const MessageEntry& entry : list.Entries()) lines.push_back(EntryLine(entry));
    return lines;
}

// The rule the table shows is that same severity, text and reason join one entry whatever the
// file, while a different reason or severity starts a new one.
TEST(MessageListTest, ACauseIsListedOnceWithItsFilesAndBlocksAreCountedPerFileAndKind) {
    MessageList list;
    list.BeginRun();
    const struct {
        RunMessage message;
        std::size_t entry;  // the entry that takes it
        bool made;
    } reports[] = {
        {Warning("cross-section table not found", "o3_bdm_218K.txt", "looked for in /x"), 0, true},
        {Error("/d/B17019.033", "not found"), 1, true},
        {Warning("cross-section table not found", "so2_brewer_295K.txt", "looked for in /x"), 0, false},
        {Warning("cross-section table not found", "o3_bdm_218K.txt", "looked for in /x"), 0, false},  // again
        {Warning("cross-section table not found", "o3_bdm_228K.txt", "looked for in /y"), 2,
         true},  // other reason
        {Error("/d/B17119.033", "no day header and no record of a B-file in it"), 3, true},
        {Error("/d/B17219.033", "not found"), 1, false},
        {BlockReport("/d/B17319.033", "ds", "cut short", "at 10:00:00, cut short after 3 of 5 records"), 4,
         true},
        {BlockReport("/d/B17319.033", "ds", "damaged", "record 2 of 5 does not read"), 5, true},
        {BlockReport("/d/B17319.033", "zs", "cut short", "at 11:00:00, cut short after 1 of 5 records"), 6,
         true},
        {BlockReport("/d/B17419.033", "ds", "cut short", "at 09:00:00, cut short after 4 of 5 records"), 7,
         true},
        {BlockReport("/d/B17319.033", "ds", "cut short", "at 12:00:00, cut short after 2 of 5 records"), 4,
         false},
        {{Severity::Note, kFileNotProcessedText, "/d/B17219.033", "not found", ""},
         8,
         true},  // other severity
    };
    int time = 0;
    for (const auto& report : reports) {
        SCOPED_TRACE(MessageLine(report.message));
        // Times wrap after ten reports, so the eleventh report gets 12:00:00. Each entry shows the
        // time of its first report, as entry 4 keeps 12:00:07 though its second report came at
        // 12:00:01.
        const MessageList::Added added = list.Add(report.message, "12:00:0" + std::to_string(time++ % 10));
        EXPECT_EQ(added.Index, report.entry);
        EXPECT_EQ(added.New, report.made);
    }

    // Lines show file names without their directory, join the reasons of grouped blocks with "; "
    // and make the block count plural.
    EXPECT_EQ(
        LinesOf(list),
        (std::vector<std::string>{
            "12:00:00 warning o3_bdm_218K.txt, so2_brewer_295K.txt (2 files): cross-section table not found: "
            "looked for in /x",
            "12:00:01 error B17019.033, B17219.033 (2 files): B-file not processed: not found",
            "12:00:04 warning o3_bdm_228K.txt: cross-section table not found: looked for in /y",
            "12:00:05 error B17119.033: B-file not processed: no day header and no record of a B-file in it",
            "12:00:07 warning B17319.033: 2 ds blocks cut short: at 10:00:00, cut short after 3 of 5 "
            "records; "
            "at 12:00:00, cut short after 2 of 5 records",
            "12:00:08 warning B17319.033: 1 ds block damaged: record 2 of 5 does not read",
            "12:00:09 warning B17319.033: 1 zs block cut short: at 11:00:00, cut short after 1 of 5 records",
            "12:00:00 warning B17419.033: 1 ds block cut short: at 09:00:00, cut short after 4 of 5 records",
            "12:00:02 note B17219.033: B-file not processed: not found",
        }));
    // A repeat for the same file raises the count but does not list the file again.
    EXPECT_EQ(list.Entries()[0].Count, 3);  // reported three times, for two files
    EXPECT_EQ(list.Entries()[1].Files, (std::vector<std::string>{"/d/B17019.033", "/d/B17219.033"}));

    const MessageTally tally = list.Tally();
    // Failed-file errors count under failed files, not errors. The note with the same text is not
    // a failure. Warnings count entries rather than reports: entry 0 has three reports and entry 4
    // two, and the total is still 6.
    EXPECT_EQ(tally.FailedFiles, 3);  // the files of both failed-file entries
    EXPECT_EQ(tally.Errors, 0);
    EXPECT_EQ(tally.Warnings, 6);
    EXPECT_EQ(tally.Notes, 1);
    EXPECT_EQ(tally.Text(), "3 files failed, 6 warnings, 1 note");
}

TEST(MessageListTest, EachRunGroupsItsOwnMessagesAndTheTallyCountsTheLastRun) {
    MessageList list;
    const RunMessage missing =
        Warning("cross-section table not found", "so2_brewer_295K.txt", "looked for in /x");
    // A message added outside any run still makes an entry but stays out of the tally.
    EXPECT_TRUE(list.Add(missing, "08:00:00").New);  // before any run: listed, not counted
    EXPECT_FALSE(list.Tally().Worst().has_value());

    list.BeginRun();
    EXPECT_TRUE(list.Add(missing, "09:00:00").New);
    list.Add(Error("/d/b1.033", "not found"), "09:00:01");
    list.BeginRun();  // the driver begins the run a front end has begun: still the same run
    EXPECT_FALSE(list.Add(missing, "09:00:02").New);
    // The tally then describes the run just ended until a new run begins; entries added after it
    // do not change it.
    list.EndRun();
    EXPECT_EQ(list.Tally().Text(), "1 file failed, 1 warning");

    EXPECT_TRUE(list.Add(missing, "09:30:00").New);  // a dialog after the run: apart from it
    EXPECT_EQ(list.Tally().Text(), "1 file failed, 1 warning");

    list.BeginRun();
    EXPECT_TRUE(list.Add(missing, "10:00:00").New);
    EXPECT_EQ(list.Tally().Text(), "1 warning");
    // Five entries in all: one before run 1, two in run 1, one after it and one in run 2.
    EXPECT_EQ(list.Entries().size(), 5u);

    list.Clear();  // with the table, during a run
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_EQ(list.Tally().Text(), "No messages");
    // Entries added after a mid-run Clear still count toward that run's tally.
    list.Add(
        {Severity::Error, "the result file could not be written", "/o/ds-graph.033", "Permission denied", ""},
        "10:00:01");
    EXPECT_EQ(list.Tally().Text(), "1 error");
    list.EndRun();
    list.Clear();
    EXPECT_EQ(list.Tally().Text(), "No messages");
}

TEST(MessageListTest, TallyTextAndWorstSeverity) {
    // The tally fields go in the order failed files, errors, warnings, notes, and counts of 1 take
    // the singular.
    const struct {
        MessageTally tally;
        const char* text;
        std::optional<Severity> worst;
    } cases[] = {
        {{0, 0, 0, 0}, "No messages", std::nullopt},
        {{1, 0, 0, 0}, "1 file failed", Severity::Error},
        {{2, 0, 14, 0}, "2 files failed, 14 warnings", Severity::Error},
        {{0, 1, 1, 1}, "1 error, 1 warning, 1 note", Severity::Error},
        {{0, 0, 2, 3}, "2 warnings, 3 notes", Severity::Warning},
        {{0, 0, 0, 1}, "1 note", Severity::Note},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tally.Text(), c.text);
        EXPECT_EQ(c.tally.Worst(), c.worst) << c.text;
        // Failures exist exactly when the worst severity is Error, whether it comes from failed
        // files or from plain errors.
        EXPECT_EQ(c.tally.HasFailures(), c.worst == Severity::Error) << c.text;
    }
}

TEST(MessageListTest, FilterLinesAndShortFileLists) {
    MessageList list;
    list.BeginRun();
    list.Add(Error("/d/b1.033", "not found"), "09:00:00");
    list.Add(Warning("cross-section table not found", "t1", "r"), "09:00:01");
    list.Add({Severity::Note, "new weights without new constants", "", "instrument 117", ""}, "09:00:02");
    // An empty time still joins entry 1, whose line keeps the time 09:00:01.
    for (const char* name : {"t2", "t3", "t4", "t5"})
        list.Add(Warning("cross-section table not found", name, "r"), "");

    // Filter fields go error, warning, note. Shown returns the indices of the matching entries.
    SeverityFilter warningsOnly{false, true, false};
    EXPECT_EQ(list.Shown(warningsOnly), std::vector<std::size_t>{1});
    EXPECT_EQ(list.Shown({true, false, true}), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(list.Lines({false, false, true}),
              "09:00:02 note new weights without new constants: instrument 117\n");
    EXPECT_EQ(list.Lines(warningsOnly),
              "09:00:01 warning t1, t2, t3, t4, t5 (5 files): cross-section table not found: r\n");
    // The limit caps the names shown and counts the rest as "and N more". An entry without a file
    // gives an empty list, and its line then has no file part.
    EXPECT_EQ(FileNames(list.Entries()[1], 2), "t1, t2 and 3 more");
    EXPECT_EQ(FileNames(list.Entries()[1], 5), "t1, t2, t3, t4, t5");
    EXPECT_EQ(FileNames(list.Entries()[2]), "");
}

}  // namespace
}  // namespace quorvane
