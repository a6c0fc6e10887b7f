// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the core asks of a front end: message boxes, questions, progress and the run's
// Abort/Quick buttons. The GUI shows windows; the CLI prints to standard error.
#include <string>
#include <vector>

#include "run/RunMessage.h"

namespace quorvane {

struct LangleyPagePass;  // analyses/LangleyPagePass.h

enum class MessageIcon { Error, Warning, Information };
enum class Answer { Ok, Cancel };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    virtual Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // Something the operator must hear of without the run stopping for it: a failed file, a failed
    // write, a damaged block, a missing table. A front end without a list of messages shows it as a
    // message.
    virtual void Report(const RunMessage& message) {
        const MessageIcon icon = message.Level == Severity::Error     ? MessageIcon::Error
                                 : message.Level == Severity::Warning ? MessageIcon::Warning
                                                                      : MessageIcon::Information;
        ShowMessage(message.Level == Severity::Error ? "Error" : "Warning!", MessageLine(message), icon);
    }
    // Share of the current long operation done, 0..total.
    virtual void ReportProgress(int done, int total) { (void)done, (void)total; }
    virtual bool AbortRequested() { return false; }
    virtual bool QuickRequested() { return false; }
    // The processing run's progress window: shown at 0 when a run starts; hidden, and the Abort
    // request cleared, when it ends.
    virtual void BeginRun() {}
    virtual void EndRun() {}
    // The name of the file the run is working on.
    virtual void ShowCurrentFile(const std::string& fileName) { (void)fileName; }
    // Lets the window handle pending events (Abort, Quick) between files.
    virtual void ProcessPendingMessages() {}
    // The reader has finished a file: the sun-scan page lists again the instruments that have sun
    // scans in the run (ascending), and is hidden when there are none.
    virtual void RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) { (void)instrumentsWithScans; }
    // One pass of a half-day Langley regression for the "Langley" page.
    virtual void ShowLangleyPass(const LangleyPagePass& pass) { (void)pass; }
};

// A front end that shows nothing and answers OK: for tests and batch use.
class SilentUserInterface : public UserInterface {
public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    Answer AskOkCancel(const std::string&, const std::string&, MessageIcon) override { return Answer::Ok; }
};

}  // namespace quorvane
