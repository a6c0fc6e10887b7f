// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of the processing runs as the window's Messages page, the command line and the
// snapshot's messages.txt list them. Within a run a cause is listed once: the same severity, Text
// and Reason make one entry with the files it concerns, and the damaged blocks of a file are
// counted per kind and cause ("B17019.033: 3 ds blocks cut short"). The tally sums up the last run
// ("2 files failed, 14 warnings").
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "run/RunMessage.h"

namespace quorvane {

// One line of the list: one cause within one run, with the files it concerns.
struct MessageEntry {
    Severity Level = Severity::Warning;
    std::string Text;
    // The reason; for damaged blocks the reason of each block, in order, separated by "; ".
    std::string Reason;
    std::string Block;               // the blocks' kind for damaged blocks; empty otherwise
    std::vector<std::string> Files;  // distinct, in the order they were first reported
    int Count = 0;                   // how often the cause was reported: blocks for damaged blocks
    std::string Time;                // when it was first reported, "hh:nn:ss"
    // Runs and the stretches between them are numbered from 1 on: a run's messages are grouped
    // among themselves, and those of the options dialog after it among themselves.
    int Period = 0;

    // A B-file that the run could not process.
    bool FailedFile() const { return Level == Severity::Error && Text == kFileNotProcessedText; }
};

// Which severities the page shows.
struct SeverityFilter {
    bool Errors = true;
    bool Warnings = true;
    bool Notes = true;
    bool Shows(Severity level) const;
};

// How a run went, in entries: the files that failed, the other errors, the warnings and notes.
struct MessageTally {
    int FailedFiles = 0;
    int Errors = 0;
    int Warnings = 0;
    int Notes = 0;

    // "2 files failed, 1 error, 14 warnings, 3 notes" without the parts that are 0; "No messages".
    std::string Text() const;
    // The gravest severity counted; none without messages.
    std::optional<Severity> Worst() const;
    // Files failed or other errors: the operator is shown the list.
    bool HasFailures() const { return FailedFiles > 0 || Errors > 0; }
};

class MessageList {
  public:
    struct Added {
        std::size_t Index = 0;  // the entry that took the message
        bool New = false;       // the entry was made for it: the cause is new in this run
    };

    // A processing run begins: its messages are grouped among themselves, and the tally counts them.
    // Nothing while a run is under way.
    void BeginRun();
    // The run has ended: later messages (a dialog's) are grouped apart from it and not counted.
    void EndRun();
    bool RunActive() const { return running_; }
    // The period of the run under way or of the last run; 0 before the first run.
    int LastRun() const { return lastRun_; }

    // Takes a message reported at time ("hh:nn:ss").
    Added Add(const RunMessage& message, const std::string& time);
    // Empties the list (with the results table); the tally is then empty too.
    void Clear();

    const std::vector<MessageEntry>& Entries() const { return entries_; }
    // The indices of the entries the filter shows, in the order they were made.
    std::vector<std::size_t> Shown(const SeverityFilter& filter) const;
    // The tally of the run under way, else of the last run; empty before the first run.
    MessageTally Tally() const;
    // The entries the filter shows, one line each (EntryLine), each ended by "\n".
    std::string Lines(const SeverityFilter& filter = {}) const;

  private:
    std::optional<std::size_t> Find(const RunMessage& message) const;

    std::vector<MessageEntry> entries_;
    int period_ = 1;
    int lastRun_ = 0;  // the period of the last run begun; 0 before the first
    bool running_ = false;
};

// What happened in words: for damaged blocks the count with the kind ("3 ds blocks cut short",
// "1 zs block damaged"), else the entry's Text.
std::string WhatHappened(const MessageEntry& entry);
// The files of an entry by their names (without directories), separated by ", ": all of them, or,
// with most > 0, the first most followed by " and N more".
std::string FileNames(const MessageEntry& entry, std::size_t most = 0);
// The files, what happened and the reason: "B17019.033: B-file not processed: no B-file content",
// with " (N files)" after the files when there are several.
std::string EntryText(const MessageEntry& entry);
// The entry as one line: its time, its severity and EntryText:
// "12:00:01 error B17019.033: B-file not processed: no B-file content".
std::string EntryLine(const MessageEntry& entry);

}  // namespace quorvane
