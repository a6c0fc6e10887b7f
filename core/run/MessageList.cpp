// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/MessageList.h"

#include <algorithm>

namespace quorvane {

namespace {

// A damaged block's Text begins with its kind and this word, e.g. "ds block cut short".
constexpr std::string_view kBlockWord = " block";

// Only '/' separates directories: "data/B17019.033" gives "B17019.033"; a path without one is
// returned whole.
std::string NameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "1 file failed", "2 files failed"; "1 error", "14 warnings".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A message joins an entry only within the same period and with the same severity, Text and block
// kind.
bool SameCause(const MessageEntry& entry, const RunMessage& message, int period) {
    if (entry.Period != period || entry.Level != message.Level || entry.Text != message.Text ||
        entry.Block != message.Block)
        return false;
    // Damaged blocks are counted per file; every other cause is one entry with its files.
    if (!message.Block.empty()) return entry.Files.size() == 1 && entry.Files.front() == message.File;
    return entry.Reason == message.Reason;
}

}  // namespace

bool SeverityFilter::Shows(Severity level) const {
    switch (level) {
        case Severity::Error:
            return Errors;
        case Severity::Warning:
            return Warnings;
        case Severity::Note:
            return Notes;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

std::string MessageTally::Text() const {
    std::vector<std::string> parts;
    if (FailedFiles > 0) parts.push_back(Counted(FailedFiles, "file failed", "files failed"));
    if (Errors > 0) parts.push_back(Counted(Errors, "error", "errors"));
    if (Warnings > 0) parts.push_back(Counted(Warnings, "warning", "warnings"));
    if (Notes > 0) parts.push_back(Counted(Notes, "note", "notes"));
    if (parts.empty()) return "No messages";
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
    return text;
}

std::optional<Severity> MessageTally::Worst() const {
    // A failed file makes the tally an error even when Errors is 0.
    if (HasFailures()) return Severity::Error;
    if (Warnings > 0) return Severity::Warning;
    if (Notes > 0) return Severity::Note;
    return std::nullopt;
}

// Periods alternate between runs and the stretches between them: from 1, BeginRun makes the run
// period 2 and EndRun makes 3 for what follows.
void MessageList::BeginRun() {
    if (running_) return;
    ++period_;
    lastRun_ = period_;
    running_ = true;
}

void MessageList::EndRun() {
    if (!running_) return;
    ++period_;
    running_ = false;
}

std::optional<std::size_t> MessageList::Find(const RunMessage& message) const {
    // The latest entries are the likeliest: a run's causes come after those of earlier runs.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].Period != period_) break;
        if (SameCause(entries_[i], message, period_)) return i;
    }
    return std::nullopt;
}

// A new entry starts with Count 0 and is counted below like a found one; three damaged ds blocks
// of one file with reasons r1, r2 and r3 give Count 3 and Reason "r1; r2; r3".
MessageList::Added MessageList::Add(const RunMessage& message, const std::string& time) {
    Added added;
    if (const auto found = Find(message)) {
        added.Index = *found;
    } else {
        MessageEntry entry;
        entry.Level = message.Level;
        entry.Text = message.Text;
        entry.Block = message.Block;
        entry.Time = time;
        entry.Period = period_;
        // Block entries start without a reason and gather each block's reason below; other entries
        // keep the reason they were made with.
        if (message.Block.empty()) entry.Reason = message.Reason;
        entries_.push_back(std::move(entry));
        added = {entries_.size() - 1, true};
    }
    MessageEntry& entry = entries_[added.Index];
    ++entry.Count;
    if (!message.Block.empty() && !message.Reason.empty())
        entry.Reason += (entry.Reason.empty() ? "" : "; ") + message.Reason;
    // Files are kept once each and in first-report order; a message without a file adds none.
    if (!message.File.empty() &&
        std::find(entry.Files.begin(), entry.Files.end(), message.File) == entry.Files.end())
        entry.Files.push_back(message.File);
    return added;
}

void MessageList::Clear() {
    entries_.clear();
    // The period counter is kept, so messages that follow still group with the current period.
    lastRun_ = 0;
    // A run under way goes on counting from an empty list.
    if (running_) lastRun_ = period_;
}

std::vector<std::size_t> MessageList::Shown(const SeverityFilter& filter) const {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (filter.Shows(entries_[i].Level)) shown.push_back(i);
    return shown;
}

// Counts entries of the last run only; a failed-file entry counts the files it names.
MessageTally MessageList::Tally() const {
    MessageTally tally;
    if (lastRun_ == 0) return tally;
    for (const MessageEntry& entry : entries_) {
        if (entry.Period != lastRun_) continue;
        if (entry.FailedFile()) {
            // An entry naming 3 files adds 3; one naming none still counts as 1.
            tally.FailedFiles += static_cast<int>(std::max<std::size_t>(entry.Files.size(), 1));
            continue;
        }
        switch (entry.Level) {
            case Severity::Error:
                ++tally.Errors;
                break;
            case Severity::Warning:
                ++tally.Warnings;
                break;
            case Severity::Note:
                ++tally.Notes;
                break;
        }
    }
    return tally;
}

std::string MessageList::Lines(const SeverityFilter& filter) const {
    std::string text;
    for (const std::size_t i : Shown(filter)) text += EntryLine(entries_[i]) + "\n";
    return text;
}

// With Block "ds", Text "ds block cut short" and Count 3 this gives "3 ds blocks cut short"; a
// Text not starting with the kind and " block" is returned as it is.
std::string WhatHappened(const MessageEntry& entry) {
    const std::string opening = entry.Block + std::string(kBlockWord);
    if (entry.Block.empty() || entry.Text.compare(0, opening.size(), opening) != 0) return entry.Text;
    return std::to_string(entry.Count) + " " + entry.Block + (entry.Count == 1 ? " block" : " blocks") +
           entry.Text.substr(opening.size());
}

std::string FileNames(const MessageEntry& entry, std::size_t most) {
    // Most 0 names every file: five files with most 2 give "a, b and 3 more".
    const std::size_t named = most == 0 ? entry.Files.size() : std::min(most, entry.Files.size());
    std::string text;
    for (std::size_t i = 0; i < named; ++i) text += (i == 0 ? "" : ", ") + NameOf(entry.Files[i]);
    if (named < entry.Files.size()) text += " and " + std::to_string(entry.Files.size() - named) + " more";
    return text;
}

std::string EntryLine(const MessageEntry& entry) {
    return entry.Time + " " + SeverityWord(entry.Level) + " " + EntryText(entry);
}

std::string EntryText(const MessageEntry& entry) {
    std::string line;
    if (!entry.Files.empty()) {
        line += FileNames(entry);
        // The number of files is added only when there are several.
        if (entry.Files.size() > 1) line += " (" + std::to_string(entry.Files.size()) + " files)";
        line += ": ";
    }
    line += WhatHappened(entry);
    if (!entry.Reason.empty()) line += ": " + entry.Reason;
    return line;
}

}  // namespace quorvane
