// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <new>

#include "CliCommands.h"
#include "CliSession.h"
#include "StandardOutput.h"
#include "common/FileWriteError.h"
#include "common/Version.h"

namespace quorvane::cli {

namespace {

// Builds the application, lets each command add itself, then parses. Under CLI11 each command's
// callback runs inside app.parse, so anything a command throws and does not catch comes out here
// and is turned into an exit status; a command that finishes leaves its status in
// globals.exitCode.
int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Quorvane: Brewer B-file processing from the command line", "quorvane-cli"};
    app.set_version_flag("--version", std::string("quorvane-cli ") + ProgramVersion());
    // Zero or one command: none is allowed and leads to the help text printed below.
    app.require_subcommand(0, 1);
    // The global flags may also follow the command ("options --set MaxStd=2.3").
    app.fallthrough();

    CliGlobals globals;
    app.add_option("--settings", globals.settingsFile, "Settings file (default: $QUORVANE_SETTINGS, "
                                                       "else $XDG_CONFIG_HOME/quorvane/Quorvane.ini)");
    // allow_extra_args(false) makes each --set take exactly one NAME=VALUE, so a following word is
    // not taken as a second value; take_all keeps the values of every repetition in the order
    // given.
    app.add_option("--set", globals.settings, "Set an option by its control name, NAME=VALUE")
        ->allow_extra_args(false)
        ->take_all();

    RegisterOptionsCommand(app, globals);
    RegisterSimulateCommand(app, globals);
    RegisterDbCommand(app, globals);
    RegisterProcessCommand(app, globals);
    RegisterInspectCommand(app, globals);
    RegisterReportCommand(app, globals);

    // CallForHelp and CallForVersion derive from ParseError in CLI11, so they must be caught
    // before it; app.exit prints the help or version and returns 0 for them.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the parse message, but the status is always kExitUsage whatever app.exit
        // returns.
        app.exit(e);
        return kExitUsage;
    } catch (const UsageError& e) {
        std::cerr << "quorvane-cli: " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::cerr << "quorvane-cli: the input is too large to be held in memory\n";
        return kExitFailed;
    } catch (const std::exception& e) {
        std::cerr << "quorvane-cli: " << e.what() << "\n";
        return kExitFailed;
    }
    // No command given: the help goes to standard output with status 0.
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return kExitOk;
    }
    return globals.exitCode;
}

}  // namespace

int RunCli(int argc, char** argv) {
    StandardOutput out;
    int status = RunCommandLine(argc, argv);
    // A failure to write standard output turns a success into kExitFailed but leaves an existing
    // nonzero status as it is.
    if (const int error = out.Finish()) {
        std::cerr << "quorvane-cli: cannot write standard output: " << SystemReason(error) << "\n";
        if (status == kExitOk) status = kExitFailed;
    }
    return status;
}

}  // namespace quorvane::cli
