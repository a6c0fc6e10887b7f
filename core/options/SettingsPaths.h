// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the settings file and its companions live.
#include <string>

namespace quorvane {

// The user's home directory ($HOME, else the password database, else "/").
std::string HomeDirectory();

// The settings file: explicitPath (from --settings) when not empty, else $QUORVANE_SETTINGS, else
// $XDG_CONFIG_HOME/quorvane/Quorvane.ini with XDG_CONFIG_HOME defaulting to ~/.config.
std::string ResolveSettingsPath(const std::string& explicitPath);

// The processing error log "bfilelog.txt" beside the settings file.
std::string ErrorLogPath(const std::string& settingsPath);

// "Quorvane.bak" beside the settings file.
std::string BackupPathFor(const std::string& settingsPath);

// The directory part of a path ("." when it has none).
std::string DirectoryOf(const std::string& path);

// True when path names an existing directory.
bool DirectoryExists(const std::string& path);

}  // namespace quorvane
