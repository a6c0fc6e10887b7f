// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli process: the Process command over B-files and directories of B-files.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"
#include "ConsoleProcessingRun.h"
#include "OutputDirectoryOption.h"
#include "ProcessConsole.h"
#include "ReplacedOutputFile.h"
#include "ResultsWriter.h"
#include "StopSignals.h"
#include "analyses/CalibrationPageView.h"
#include "analyses/ConstantFileWriter.h"
#include "analyses/NewCalibrationOffer.h"
#include "common/DateTime.h"
#include "common/FileWriteError.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/ConstantFileValues.h"
#include "files/ProcessedFiles.h"
#include "output/WoudcExport.h"
#include "options/SettingsError.h"
#include "options/SettingsPaths.h"

namespace quorvane::cli {

namespace {

struct ProcessArguments {
    std::vector<std::string> paths;
    std::string outputDir;
    std::string tableFile;
    std::string blocksFile;
    std::string saveConstantsDir;
    bool addCalibrations = false;
    std::string woudcDir;
    bool force = false;
    bool quiet = false;
};

// The --table or --blocks file, replaced whole at the end of the run. One that cannot be created is
// a usage error, found before anything is processed.
std::unique_ptr<ReplacedOutputFile> OpenOutput(const std::string& path, const char* flag) {
    if (path.empty()) return nullptr;
    try {
        return std::make_unique<ReplacedOutputFile>(path);
    } catch (const FileWriteError& error) {
        throw UsageError(std::string(flag) + " " + path + ": cannot be written: " + error.Reason());
    }
}

// Puts the --table or --blocks file in place; false, with a message, when it could not be written.
bool CommitOutput(ReplacedOutputFile* file, ProcessConsole& console) {
    if (file == nullptr) return true;
    try {
        file->Commit();
        return true;
    } catch (const FileWriteError& error) {
        console.PrintLine(std::string("quorvane-cli: ") + error.what());
        return false;
    }
}

void ApplyOutputDirectory(Options& opt, const std::string& outputDir) {
    if (outputDir.empty()) return;
    opt.SetByName("OutputDir", outputDir);
    opt.SetByName("SameOutputDirectory", "0");
}

// What the Calibration page shows for every instrument that received new constants.
void PrintNewConstants(std::ostream& out, const NewConstantsTable& table, const Options& opt) {
    if (table.Empty()) return;
    out << "\nCalibration transfer from reference instrument " << opt.ReferenceInstrN << "\n";
    for (const std::string& instrument : table.Instruments()) {
        const int number = IntegerValueOf(instrument);
        out << FormatCalibrationPage(ViewNewConstants(table, number, opt), instrument);
    }
}

// Each instrument's new ICF and ETC files into directory, entered in saved by instrument; false when
// one could not be written. Without addingCalibrations, the line that tells a single's stray light
// for its calibration.
bool SaveNewConstants(const NewConstantsTable& table, const std::string& directory, const Options& opt,
                      bool addingCalibrations, std::map<int, SavedConstantFiles>& saved, ProcessConsole& console) {
    if (table.Empty()) console.PrintLine("No new constants to save: the calibration transfer did not run");
    bool allSaved = true;
    for (const std::string& instrument : table.Instruments()) {
        SavedConstantFiles files;
        try {
            files = SaveNewConstantFiles(table, IntegerValueOf(instrument), directory);
        } catch (const FileWriteError& error) {
            console.PrintLine("Could not write the new constant files of instrument " + instrument + ": " +
                              error.Path() + ": " + error.Reason());
            allSaved = false;
            continue;
        } catch (const ConstantFileError& error) {
            console.PrintLine("Could not write the new constant files of instrument " + instrument + ": " + error.what());
            allSaved = false;
            continue;
        }
        saved[IntegerValueOf(instrument)] = files;
        // The stray-light model is no part of an ICF: it goes into the calibration that takes the files.
        const CalibrationPageView view = ViewNewConstants(table, IntegerValueOf(instrument), opt);
        if (!addingCalibrations && !view.StrayLight.empty()) {
            std::string values = view.StrayLight;
            std::replace(values.begin(), values.end(), ' ', ',');
            std::cout << "Instrument " << instrument << ": a calibration with " << files.IcfPath
                      << " takes its stray light with db add-calibration ... --stray-light=" << values << "\n";
        }
    }
    return allSaved;
}

// For each instrument whose new files were saved, the calibration that takes them (with a single's
// stray-light model) into the database, which is then saved; false when that could not be done.
bool AddCalibrations(const NewConstantsTable& table, const std::map<int, SavedConstantFiles>& saved,
                     AllInstruments& database, CliSession& session, ProcessConsole& console) {
    if (saved.empty()) return true;
    for (const auto& [instrument, files] : saved) {
        try {
            const NewCalibrationOffer offer = OfferNewCalibration(table, instrument, files, database);
            AddNewCalibration(database, offer);
            std::cout << offer.AddedText() << "\n";
        } catch (const std::invalid_argument& refusal) {
            console.PrintLine("No calibration added for instrument " + std::to_string(instrument) + ": " +
                              refusal.what());
            return false;
        }
    }
    try {
        session.Warn(database.SaveDatabase(session.Settings(), console));
    } catch (const SettingsError& error) {
        console.PrintLine(std::string("The database could not be saved: ") + error.what());
        return false;
    }
    std::cout << "saved " << session.SettingsPath() << "\n";
    return true;
}

// The WOUDC TotalOzone files of the run's days into directory, listed on standard output; days left
// out on standard error. False when they could not be written (nothing is written then).
bool ExportWoudc(const ProcessedFiles& files, CliSession& session, const ProcessArguments& args,
                 ProcessConsole& console) {
    std::vector<const BFileContent*> contents;
    for (int number = 1; number <= files.List.Count(); ++number) contents.push_back(files.List.At(number));
    const WoudcExportPlan plan = PlanWoudcExport(contents, session.Settings(), session.Opt(), args.woudcDir, Today());
    for (const std::string& note : plan.Notes) console.PrintLine("WOUDC: " + note);
    try {
        if (!args.force && plan.Problems.empty() && !ExistingWoudcFiles(plan).empty()) {
            for (const std::string& path : ExistingWoudcFiles(plan)) {
                console.PrintLine("WOUDC: " + path + " exists already for this month; a resubmission must raise "
                                  "the data version (db woudc N --version X.Y), and --force replaces the file");
            }
            return false;
        }
        const std::vector<std::string> written = WriteWoudcExport(plan, args.force);
        if (written.empty()) console.PrintLine("WOUDC: no day with total ozone, no file written");
        if (!written.empty()) std::cout << "\nWOUDC TotalOzone files:\n";
        for (std::size_t f = 0; f < written.size(); ++f) {
            std::cout << written[f] << "  (" << plan.Files[f].Days << (plan.Files[f].Days == 1 ? " day" : " days")
                      << ")\n";
        }
        return true;
    } catch (const WoudcExportError& error) {
        console.PrintLine("WOUDC: no file written:\n" + std::string(error.what()));
        return false;
    }
}

int RunProcess(const CliGlobals& globals, const ProcessArguments& args) {
    if (!args.outputDir.empty()) PrepareOutputDirectory("--output", args.outputDir);
    if (!args.saveConstantsDir.empty() && !DirectoryExists(args.saveConstantsDir))
        throw UsageError("--save-constants " + args.saveConstantsDir + ": no such directory");
    if (!args.woudcDir.empty() && !DirectoryExists(args.woudcDir))
        throw UsageError("--woudc " + args.woudcDir + ": no such directory");
    CliSession session(globals);
    try {
        ApplyOutputDirectory(session.Opt(), args.outputDir);
    } catch (const OptionError& error) {
        throw UsageError(std::string("--output: ") + error.what());
    }
    const std::unique_ptr<ReplacedOutputFile> tableFile = OpenOutput(args.tableFile, "--table");
    const std::unique_ptr<ReplacedOutputFile> blocksFile = OpenOutput(args.blocksFile, "--blocks");

    ProcessConsole console(std::cerr, !args.quiet && isatty(STDERR_FILENO), !args.quiet);
    // Each file is evaluated and its results written on a second core while the next ones are read.
    ConsoleProcessingRun processing(session, console, args.paths);
    ProcessedFiles files;
    ResultsWriter writer(tableFile ? tableFile->Stream() : std::cout, blocksFile ? &blocksFile->Stream() : nullptr);
    const RunSummary summary = processing.Process(files, writer);
    const bool tableWritten = CommitOutput(tableFile.get(), console);
    const bool blocksWritten = CommitOutput(blocksFile.get(), console);
    if (const int signal = StopSignals::Received()) {
        // What comes after the run would be made of part of the files: left out.
        console.PrintLine("stopped after " + std::to_string(summary.Begun) + " of " +
                          std::to_string(summary.Selected) + " files");
        console.PrintSummary();
        return StopSignals::ExitStatusFor(signal);
    }
    PrintNewConstants(std::cout, files.NewConstants, session.Opt());
    std::map<int, SavedConstantFiles> saved;
    const bool constantsSaved =
        args.saveConstantsDir.empty() || (SaveNewConstants(files.NewConstants, args.saveConstantsDir, session.Opt(),
                                                           args.addCalibrations, saved, console) &&
                                          (!args.addCalibrations || AddCalibrations(files.NewConstants, saved,
                                                                                    processing.Database(), session,
                                                                                    console)));
    const bool woudcWritten = args.woudcDir.empty() || ExportWoudc(files, session, args, console);
    console.PrintSummary();

    // A signal after the last file: what the run began is done, and the exit status says it was stopped.
    if (const int signal = StopSignals::Received()) return StopSignals::ExitStatusFor(signal);
    const bool allWritten = tableWritten && blocksWritten && constantsSaved && woudcWritten;
    return processing.AllProcessed() && allWritten && console.ErrorsShown() == 0 ? kExitOk : kExitFailed;
}

}  // namespace

void RegisterProcessCommand(CLI::App& app, CliGlobals& globals) {
    auto args = std::make_shared<ProcessArguments>();
    auto* command = app.add_subcommand("process", "Process B-files and print the results table");
    command->add_option("--output", args->outputDir, "Output directory (turns SameOutputDirectory off)");
    command->add_option("--table", args->tableFile, "Write the results table to this file instead of standard output");
    command->add_option("--blocks", args->blocksFile, "Write one CSV row per observation block to this file");
    auto* saveConstants = command->add_option("--save-constants", args->saveConstantsDir,
                                              "After a calibration transfer, write each instrument's new ICF and ETC files here");
    command
        ->add_flag("--add-calibrations", args->addCalibrations,
                   "Add to the database, for each instrument, a calibration that takes its saved files and a single's "
                   "stray light, from midnight of its first day in the transfer")
        ->needs(saveConstants);
    auto* woudc = command->add_option("--woudc", args->woudcDir,
                                      "After the run, write WOUDC TotalOzone files (one per instrument and month) here");
    command->add_flag("--force", args->force, "Overwrite existing WOUDC files")->needs(woudc);
    command->add_flag("--quiet", args->quiet, "No progress line and no warnings (errors are always shown)");
    command->add_option("PATH", args->paths, "B-files, or directories whose B-files (b?????.*) are processed")
        ->required();
    command->callback([&globals, args] { globals.exitCode = RunProcess(globals, *args); });
}

}  // namespace quorvane::cli
