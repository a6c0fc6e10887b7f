// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end of a processing run on a terminal: messages on standard error, and a progress
// line there when it is a terminal. Nobody presses Quick; SIGINT and SIGTERM press Abort
// (StopSignals). The run's messages are kept in the message list the window's Messages page uses:
// every error is printed, a warning or note the first time its cause comes up in the run, and after
// the run the causes that came up more than once with their counts, and the tally.
#include <iosfwd>
#include <mutex>
#include <string>

#include "files/BFilePaths.h"
#include "run/MessageList.h"
#include "run/UserInterface.h"

namespace quorvane::cli {

class ProcessConsole : public UserInterface {
public:
    // showProgress: draw the progress line; showWarnings: print warnings and notes too (errors are
    // always printed).
    ProcessConsole(std::ostream& err, bool showProgress, bool showWarnings);

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) override;
    void Report(const RunMessage& message) override;
    void ReportProgress(int done, int total) override;
    void ShowCurrentFile(const std::string& fileName) override;
    // The run's messages start here (a front end may begin before the driver, to report the paths
    // that name no file as part of the run).
    void BeginRun() override;
    void EndRun() override;
    bool AbortRequested() override;
    // The arguments that name no B-file (missing files, directories without B-files or that cannot
    // be read), each an error of the run.
    void ReportUnusablePaths(const ExpandedPaths& expanded);

    // How many errors were shown: a run that showed one exits with a failure.
    int ErrorsShown() const { return errorsShown_; }

    // Prints a line of its own on standard error (the progress line is cleared first).
    void PrintLine(const std::string& text);
    // After the run: each warning or note that came up more than once, with its files and count,
    // and the tally ("2 files failed, 14 warnings"); with warnings hidden only a tally with
    // failures. Nothing for a run without messages.
    void PrintSummary();
    const MessageList& Messages() const { return messages_; }

private:
    void ClearProgressLine();
    void DrawProgressLine();

    std::ostream& err_;
    bool showProgress_;
    bool showWarnings_;
    bool lineShown_ = false;
    bool running_ = false;  // the progress line belongs to the processing run only
    std::string currentFile_;
    int percent_ = 0;
    int errorsShown_ = 0;
    MessageList messages_;
    // A batch run writes its results on a second thread: one line at a time.
    std::recursive_mutex mutex_;
};

}  // namespace quorvane::cli
