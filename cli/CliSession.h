// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command starts from: the settings file resolved from the global flags, the options
// loaded from it and the --set values applied on top, in order.
#include <stdexcept>
#include <string>

#include "CliCommands.h"
#include "options/Options.h"
#include "options/SettingsFile.h"

namespace quorvane::cli {

// A mistake on the command line; RunCli prints it and exits with kExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CliSession {
public:
    // Throws UsageError for a bad --set name or value.
    explicit CliSession(const CliGlobals& globals);

    const std::string& SettingsPath() const { return settingsPath_; }
    SettingsFile& Settings() { return settings_; }
    Options& Opt() { return options_; }

private:
    std::string settingsPath_;
    SettingsFile settings_;
    Options options_;
};

}  // namespace quorvane::cli
