// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command starts from: the settings file resolved from the global flags, the options
// loaded from it and the --set values applied on top, in order.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "options/Options.h"
#include "options/SettingsFile.h"

namespace quorvane::cli {

// A mistake on the command line; RunCli prints it and exits with kExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a command uses the settings file. A command that changes it holds the settings file's lock
// from reading it to saving it, so that no other program's save comes in between.
enum class SettingsAccess { Read, Update };

class CliSession {
public:
    // Throws UsageError for a bad --set name or value, SettingsError when the lock of an update
    // cannot be had.
    explicit CliSession(const CliGlobals& globals, SettingsAccess access = SettingsAccess::Read);

    const std::string& SettingsPath() const { return settingsPath_; }
    SettingsFile& Settings() { return settings_; }
    Options& Opt() { return options_; }

    // Prints lines about values of the settings file that cannot be read, as warnings.
    void Warn(const std::vector<std::string>& problems) const;

private:
    std::string settingsPath_;
    std::optional<SettingsLock> lock_;  // held by an update from before the reading to the end
    SettingsFile settings_;
    Options options_;
};

}  // namespace quorvane::cli
