// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSession.h"

#include <iostream>

#include "options/OptionsStore.h"

namespace quorvane::cli {

CliSession::CliSession(const CliGlobals& globals) : settingsPath_(ResolveSettingsPath(globals.settingsFile)) {
    if (DirectoryExists(settingsPath_))
        throw UsageError("the settings file " + settingsPath_ + " is a directory");
    if (!settings_.Load(settingsPath_)) {
        std::cerr << "quorvane-cli: warning: " << settings_.LoadProblem() << "\n";
    }
    for (const std::string& problem : LoadOptions(options_, settings_))
        std::cerr << "quorvane-cli: warning: " << settingsPath_ << ": " << problem << "\n";
    for (const std::string& assignment : globals.settings) {
        try {
            options_.SetAssignment(assignment, OptionSource::SetByName);
        } catch (const OptionError& error) {
            throw UsageError(std::string("--set ") + assignment + ": " + error.what());
        }
    }
}

}  // namespace quorvane::cli
