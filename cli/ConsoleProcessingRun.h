// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A processing run of quorvane-cli over the files its arguments name, as process and report make it:
// the run's messages begin on the console with the arguments that name no B-file, the database of
// the settings file is loaded, and each file is evaluated on a second core while the next one is
// read. From Process on, SIGINT and SIGTERM stop the run between files for as long as the object
// lives.
#include <optional>
#include <string>
#include <vector>

#include "StopSignals.h"
#include "app/ErrorLog.h"
#include "app/InOrderUserInterface.h"
#include "app/ProcessingDriver.h"
#include "constants/AllInstruments.h"
#include "files/BFilePaths.h"
#include "run/RunContext.h"

namespace quorvane::cli {

class CliSession;
class ProcessConsole;

class ConsoleProcessingRun {
public:
    ConsoleProcessingRun(CliSession& session, ProcessConsole& console, const std::vector<std::string>& paths);
    ConsoleProcessingRun(const ConsoleProcessingRun&) = delete;
    ConsoleProcessingRun& operator=(const ConsoleProcessingRun&) = delete;

    // Processes the files of the arguments in their order with those steps into files.
    RunSummary Process(ProcessedFiles& files, ProcessingSteps& steps);
    // Every argument named B-files and every one of them was processed.
    bool AllProcessed() const;

    RunContext& Run() { return run_; }
    AllInstruments& Database() { return database_; }

private:
    ExpandedPaths expanded_;
    InOrderUserInterface inOrder_;
    RunContext run_;
    AllInstruments database_;
    const ErrorLog log_;
    std::optional<StopSignals> stopSignals_;
    RunSummary summary_{};
};

}  // namespace quorvane::cli
