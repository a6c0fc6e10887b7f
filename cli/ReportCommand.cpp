// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli report: the campaign report of an intercomparison, one HTML page with its pictures.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"
#include "ConsoleProcessingRun.h"
#include "OutputDirectoryOption.h"
#include "ProcessConsole.h"
#include "StopSignals.h"
#include "common/FileWriteError.h"
#include "common/Version.h"
#include "files/ProcessedFiles.h"
#include "pages/LangleyPageModel.h"
#include "report/CampaignReport.h"
#include "report/CampaignSteps.h"

namespace quorvane::cli {

namespace {

// Filled by the CLI11 options in RegisterReportCommand and read by RunReport once parsing is done.
struct ReportArguments {
    std::string reference;
    std::string outputDir;
    std::vector<std::string> paths;
    bool quiet = false;
};

// The terminal's front end, which also keeps the half-day Langley passes for the report.
class ReportConsole : public ProcessConsole {
public:
    using ProcessConsole::ProcessConsole;
    // Each half-day pass is collected in the page model that the report later receives as
    // &console.Langley.
    void ShowLangleyPass(const LangleyPagePass& pass) override { Langley.ShowLangleyPass(pass); }
    LangleyPageModel Langley;
};

// The run a report needs: the calibration transfer against the reference, the result files in the
// report's own "results" directory.
void ApplyReportOptions(Options& opt, const ReportArguments& args) {
    // Any OptionError from these settings becomes a usage error prefixed with "report: ".
    try {
        opt.SetByName("ReferenceInstrN", args.reference);
        opt.SetByName("TransferCalibration", "1");
        // The result files go into the report's own "results" subdirectory of --output.
        opt.SetByName("OutputDir", args.outputDir + "/results");
        opt.SetByName("SameOutputDirectory", "0");
    } catch (const OptionError& error) {
        throw UsageError(std::string("report: ") + error.what());
    }
}

int RunReport(const CliGlobals& globals, const ReportArguments& args) {
    // Only a non-empty string of digits passes: "17" is accepted, while "17a" or an empty value
    // throws UsageError.
    if (args.reference.empty() || args.reference.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--reference " + args.reference + ": an instrument number is wanted");
    // Both directories are prepared before the session starts, so a bad --output fails before any
    // file is processed.
    PrepareOutputDirectory("--output", args.outputDir);
    PrepareOutputDirectory("--output", args.outputDir + "/results");
    CliSession session(globals);
    ApplyReportOptions(session.Opt(), args);

    // A progress line only when not quiet and standard error is a terminal; --quiet also hides
    // warnings.
    ReportConsole console(std::cerr, !args.quiet && isatty(STDERR_FILENO), !args.quiet);
    ConsoleProcessingRun processing(session, console, args.paths);
    ProcessedFiles files;
    CampaignSteps steps;
    const RunSummary summary = processing.Process(files, steps);
    // A stop signal during processing writes no report, and the exit status is derived from the
    // signal.
    if (const int signal = StopSignals::Received()) {
        console.PrintLine("stopped after " + std::to_string(summary.Begun) + " of " +
                          std::to_string(summary.Selected) + " files; no report written");
        console.PrintSummary();
        return StopSignals::ExitStatusFor(signal);
    }
    // Having no transfer is only a warning: the report is still written, and this alone does not
    // fail the exit status.
    if (steps.Transfers.empty())
        console.Report(RunMessage{Severity::Warning, "no calibration transfer in the report", "",
                                  "no direct-sun pairs of another instrument with the reference #" + args.reference});

    bool written = true;
    try {
        // The report gets the message entries collected so far, including the warning above.
        const CampaignReport report(
            {files, processing.Run(), steps, console.Messages().Entries(), std::string("quorvane-cli ") + ProgramVersion(),
             &console.Langley});
        const std::vector<std::string> paths = report.Write(args.outputDir);
        // The last path is printed as the report and the rest are counted as pictures: three paths
        // print "2 pictures", two print "1 picture".
        std::cout << "Report: " << paths.back() << " (" << paths.size() - 1
                  << (paths.size() == 2 ? " picture)" : " pictures)") << "\n";
    } catch (const FileWriteError& error) {
        // A write failure becomes an error of the run, so it is printed, raises ErrorsShown and
        // fails the exit status.
        console.Report(RunMessage{Severity::Error, "the report could not be written", error.Path(), error.Reason()});
        written = false;
    }
    console.PrintSummary();
    // Checked again because a signal can arrive while the report is being written.
    if (const int signal = StopSignals::Received()) return StopSignals::ExitStatusFor(signal);
    // Success needs every file processed, the report written and no error shown.
    return processing.AllProcessed() && written && console.ErrorsShown() == 0 ? kExitOk : kExitFailed;
}

}  // namespace

void RegisterReportCommand(CLI::App& app, CliGlobals& globals) {
    // The shared_ptr keeps the arguments alive in the callback after this function returns.
    auto args = std::make_shared<ReportArguments>();
    auto* command = app.add_subcommand(
        "report", "Process an intercomparison's B-files with the calibration transfer and write its report");
    command->add_option("--reference", args->reference, "The reference instrument's number")->required();
    command->add_option("--output", args->outputDir,
                        "Directory of the report: index.html, its pictures, and the result files in results/")
        ->required();
    command->add_flag("--quiet", args->quiet, "No progress line and no warnings (errors are always shown)");
    command->add_option("PATH", args->paths, "B-files, or directories whose B-files (b?????.*) are processed")
        ->required();
    // globals is captured by reference, so it must outlive the parse that runs this callback.
    command->callback([&globals, args] { globals.exitCode = RunReport(globals, *args); });
}

}  // namespace quorvane::cli
