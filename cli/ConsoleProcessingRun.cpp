// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleProcessingRun.h"

#include "CliSession.h"
#include "ProcessConsole.h"
#include "options/SettingsPaths.h"

namespace quorvane::cli {

namespace {

// The paths that name no B-file are part of the run's messages and of its tally.
ExpandedPaths BeginRunWith(ProcessConsole& console, const std::vector<std::string>& paths) {
    // BeginRun comes first so that the messages about unusable arguments belong to the run.
    console.BeginRun();
    ExpandedPaths expanded = ExpandBFilePaths(paths);
    console.ReportUnusablePaths(expanded);
    return expanded;
}

}  // namespace

// Members are built in declaration order: expanded_ first, so the console messages come before
// anything else, and inOrder_ before run_, which keeps a reference to it. The error log lives
// beside the settings file.
ConsoleProcessingRun::ConsoleProcessingRun(CliSession& session, ProcessConsole& console,
                                           const std::vector<std::string>& paths)
    : expanded_(BeginRunWith(console, paths)),
      inOrder_(console, false),
      run_(session.Opt(), inOrder_),
      log_(ErrorLogPath(session.SettingsPath())) {
    run_.WarningsEnabled = true;
    session.Warn(database_.LoadDatabase(session.Settings(), console));
    // run_ points at the member database_, so the pointer is valid for as long as this object
    // lives.
    run_.Database = &database_;
}

RunSummary ConsoleProcessingRun::Process(ProcessedFiles& files, ProcessingSteps& steps) {
    ProcessingDriver driver(run_, files, log_, steps);
    driver.EvaluateWhileReadingNext(inOrder_);
    // The signal handlers are installed only here, so SIGINT and SIGTERM stop the run only from
    // Process on.
    stopSignals_.emplace();
    summary_ = driver.ProcessFiles(expanded_.Files);
    return summary_;
}

bool ConsoleProcessingRun::AllProcessed() const {
    // Arguments that were missing, empty or unreadable make the run incomplete even when every
    // selected file was processed.
    return summary_.Processed == summary_.Selected && expanded_.Missing.empty() && expanded_.Empty.empty() &&
           expanded_.Unreadable.empty();
}

}  // namespace quorvane::cli
