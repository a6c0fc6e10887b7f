// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's front end in the desktop window: messages and questions as message boxes over the
// main window, the run's progress in the progress window and the database's in the wait window,
// the Abort and Quick requests, and the events handled between files. What a run reports goes to
// the Messages page; nothing stops a run to be read: during a run a message goes to the page too.
// What is reported outside a run (a dialog loading a calibration's files) goes to the page and,
// all that one action reported, into one message box once the window gets to it.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "run/UserInterface.h"

namespace quorvane::gui {

class ProgressWindow;
class WaitWindow;

class GuiUserInterface : public UserInterface {
public:
    // Answers a message or question in place of a message box (for unattended runs and tests).
    // question: the message offers OK and Cancel.
    using MessageSink = std::function<Answer(const std::string& title, const std::string& text,
                                             MessageIcon icon, bool question)>;

    GuiUserInterface(QWidget* mainWindow, WaitWindow& wait);

    // The progress window, once it exists; its Abort and Quick buttons set the requests.
    void AttachProgressWindow(ProgressWindow& progress);
    // Messages go to sink instead of message boxes; an empty sink brings the boxes back.
    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    void Report(const RunMessage& message) override;
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) override;
    void ReportProgress(int done, int total) override;
    bool AbortRequested() override { return abortRequested_; }
    bool QuickRequested() override { return quickRequested_; }
    void BeginRun() override;
    void EndRun() override;
    void ShowCurrentFile(const std::string& fileName) override;
    // During a run the window handles what is pending (Abort, Quick, drawing) at most every
    // kRunEventMilliseconds, however fast the files go; otherwise always.
    void ProcessPendingMessages() override;
    static constexpr int kRunEventMilliseconds = 50;
    void RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) override;
    void ShowLangleyPass(const LangleyPagePass& pass) override;

    // Filled by the pages once they exist; empty hooks do nothing.
    // The Sun Scan page lists the instruments again.
    std::function<void()> SunScanPage;
    // The Langley page takes a pass of a half-day regression.
    std::function<void(const LangleyPagePass&)> LangleyPage;
    // The Messages page takes a message; while empty, messages are shown as message boxes.
    std::function<void(const RunMessage&)> MessagesPage;

    // Abort: the run stops before its next file.
    void RequestAbort() { abortRequested_ = true; }
    // Quick: from the next file on the graph page is skipped, for the rest of this run; the
    // progress window says so. The options dialog's "Quick process" box sets it too.
    void SetQuickRequested(bool quick);
    // Whether the options have "Quick process" on when a run begins (the progress window then says
    // so from the start).
    std::function<bool()> QuickProcessOption;
    bool RunActive() const { return runActive_; }

    // The sun-scan page refresh the reader asks for at the end of every file: how often, and the
    // instruments with sun scans at the last one.
    int SunScanRefreshCount() const { return sunScanRefreshes_; }
    const std::vector<int>& SunScanInstruments() const { return sunScanInstruments_; }

private:
    Answer Present(const std::string& title, const std::string& text, MessageIcon icon, bool question);
    // One message box for what was reported outside a run since the window last got to it.
    void ShowReportedTogether();

    QPointer<QWidget> mainWindow_;
    WaitWindow& wait_;
    ProgressWindow* progress_ = nullptr;
    MessageSink sink_;
    bool abortRequested_ = false;
    bool quickRequested_ = false;
    bool runActive_ = false;
    QElapsedTimer sinceEvents_;  // since the window last handled what was pending during the run
    int sunScanRefreshes_ = 0;
    std::vector<int> sunScanInstruments_;
    std::vector<RunMessage> reportedOutsideRun_;
};

}  // namespace quorvane::gui
