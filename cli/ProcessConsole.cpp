// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessConsole.h"

#include <ostream>

#include "StopSignals.h"
#include "app/ProcessingDriver.h"
#include "common/DateTime.h"

namespace quorvane::cli {

namespace {

// Puts the severity's word, a colon and a space before the text; both run messages printed during
// the run and repeated ones in PrintSummary go through it.
std::string Prefixed(Severity level, const std::string& text) {
    return std::string(SeverityWord(level)) + ": " + text;
}

}  // namespace

ProcessConsole::ProcessConsole(std::ostream& err, bool showProgress, bool showWarnings)
    : err_(err), showProgress_(showProgress), showWarnings_(showWarnings) {}

void ProcessConsole::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Only the Error icon counts toward ErrorsShown, and only the text is printed; any other icon
    // prints title and text, and only when warnings are shown.
    if (icon == MessageIcon::Error) {
        ++errorsShown_;
        PrintLine(text);
    } else if (showWarnings_) {
        PrintLine(title + " " + text);
    }
}

Answer ProcessConsole::AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Never waits for a reply: the message is shown as ShowMessage shows it and the answer is
    // always Ok. The recursive mutex lets ShowMessage and PrintLine lock again on this thread.
    ShowMessage(title, text, icon);
    return Answer::Ok;
}

void ProcessConsole::Report(const RunMessage& message) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Each entry is stamped with the wall-clock time; added.New tells whether the message's cause
    // came up for the first time in this run.
    const MessageList::Added added = messages_.Add(message, FormatDateTime("hh:nn:ss", Now()));
    // Every error counts and is printed, repeated or not; a repeated warning or note is held back
    // for PrintSummary.
    if (message.Level == Severity::Error) ++errorsShown_;
    if (message.Level == Severity::Error || (showWarnings_ && added.New))
        PrintLine(Prefixed(message.Level, MessageLine(message)));
}

void ProcessConsole::PrintSummary() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    const MessageTally tally = messages_.Tally();
    if (showWarnings_) {
        for (const MessageEntry& entry : messages_.Entries()) {
            // Errors are skipped here because each was printed when reported; only causes of the
            // last run seen more than once are listed.
            if (entry.Period == messages_.LastRun() && entry.Level != Severity::Error && entry.Count > 1)
                PrintLine(Prefixed(entry.Level, EntryText(entry)));
        }
    }
    // A false Worst() means the run had no messages, so nothing is printed; with warnings hidden,
    // only a tally with failures is printed.
    if (tally.Worst() && (showWarnings_ || tally.HasFailures())) PrintLine(tally.Text());
}

void ProcessConsole::ReportProgress(int done, int total) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Integer percent: done 7 of total 9 gives 700 / 9 = 77. A total of zero or less keeps the
    // previous percent and avoids dividing by zero.
    if (total > 0) percent_ = 100 * done / total;
    DrawProgressLine();
}

void ProcessConsole::ShowCurrentFile(const std::string& fileName) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    currentFile_ = fileName;
    DrawProgressLine();
}

void ProcessConsole::BeginRun() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    running_ = true;
    // The percent is reset, but the current file name and the error count carry over from before.
    percent_ = 0;
    messages_.BeginRun();
}

// Takes no lock itself; each Report does. Every unusable path is an error, so each one raises
// ErrorsShown.
void ProcessConsole::ReportUnusablePaths(const ExpandedPaths& expanded) {
    for (const std::string& missing : expanded.Missing)
        Report(RunMessage{Severity::Error, kFileNotProcessedText, missing, kNotFoundReason});
    for (const std::string& empty : expanded.Empty) Report(RunMessage{Severity::Error, kNoBFilesText, empty, ""});
    for (const ExpandedPaths::Problem& unreadable : expanded.Unreadable)
        Report(RunMessage{Severity::Error, kDirectoryUnreadableText, unreadable.Path, unreadable.Reason});
}

void ProcessConsole::EndRun() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The line is cleared while running_ is still set; once it is false, DrawProgressLine draws
    // nothing until the next BeginRun.
    ClearProgressLine();
    running_ = false;
    messages_.EndRun();
}

// Only reads the signal state: any nonzero value means SIGINT or SIGTERM came in.
bool ProcessConsole::AbortRequested() { return StopSignals::Received() != 0; }

void ProcessConsole::PrintLine(const std::string& text) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The progress line is cleared so the text starts at column zero; it comes back only on the
    // next ReportProgress or ShowCurrentFile.
    ClearProgressLine();
    err_ << text << "\n";
    err_.flush();
}

void ProcessConsole::ClearProgressLine() {
    // lineShown_ keeps the escape sequence out of output that never had a progress line, such as a
    // redirected standard error.
    if (!lineShown_) return;
    // Carriage return to the start of the line, then the ANSI code that erases to its end.
    err_ << "\r\033[K";
    err_.flush();
    lineShown_ = false;
}

void ProcessConsole::DrawProgressLine() {
    // Draws only when progress was asked for and only between BeginRun and EndRun.
    if (!showProgress_ || !running_) return;
    // Each redraw overwrites the same line in place instead of scrolling.
    err_ << "\r\033[KProcessing " << currentFile_ << "  " << percent_ << "%";
    err_.flush();
    lineShown_ = true;
}

}  // namespace quorvane::cli
