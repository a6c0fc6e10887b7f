// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line front end: global flags and the registration of each command.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace quorvane::cli {

struct CliGlobals {
    std::string settingsFile;           // --settings
    std::vector<std::string> settings;  // --set NAME=VALUE, in order
    int exitCode = 0;                   // set by the command that ran
};

// Exit statuses of quorvane-cli.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs the command line; returns the exit status.
int RunCli(int argc, char** argv);

// Each command registers itself on the application.
void RegisterOptionsCommand(CLI::App& app, CliGlobals& globals);
void RegisterSimulateCommand(CLI::App& app, CliGlobals& globals);
void RegisterDbCommand(CLI::App& app, CliGlobals& globals);
void RegisterProcessCommand(CLI::App& app, CliGlobals& globals);
void RegisterInspectCommand(CLI::App& app, CliGlobals& globals);
void RegisterReportCommand(CLI::App& app, CliGlobals& globals);

}  // namespace quorvane::cli
