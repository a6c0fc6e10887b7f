// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSession.h"

#include <iostream>

#include "options/OptionsStore.h"

namespace quorvane::cli {

// Order matters: an Update takes the lock before the file is read, so no other save can come
// between this reading and the command's save. A load failure only warns and the run goes on. The
// --set values are applied last, in order, so they win over the file and a later one wins over an
// earlier one.
CliSession::CliSession(const CliGlobals& globals, SettingsAccess access)
    : settingsPath_(ResolveSettingsPath(globals.settingsFile)) {
    if (DirectoryExists(settingsPath_))
        throw UsageError("the settings file " + settingsPath_ + " is a directory");
    if (access == SettingsAccess::Update) lock_.emplace(settingsPath_);
    if (!settings_.Load(settingsPath_)) {
        std::cerr << "quorvane-cli: warning: " << settings_.LoadProblem() << "\n";
    }
    Warn(LoadOptions(options_, settings_));
    for (const std::string& assignment : globals.settings) {
        try {
            options_.SetAssignment(assignment, OptionSource::SetByName);
        } catch (const OptionError& error) {
            throw UsageError(std::string("--set ") + assignment + ": " + error.what());
        }
    }
}

// Each problem is printed on its own line, prefixed with the settings path.
void CliSession::Warn(const std::vector<std::string>& problems) const {
    for (const std::string& problem : problems)
        std::cerr << "quorvane-cli: warning: " << settingsPath_ << ": " << problem << "\n";
}

}  // namespace quorvane::cli
