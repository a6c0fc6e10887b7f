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

// The backup beside the settings file, named after it with the extension ".bak" in place of its own
// ("Quorvane.ini" gives "Quorvane.bak", "station.ini" "station.bak"), so that settings files sharing
// a folder keep their own backups. A name without an extension, or one already ending in ".bak",
// gets ".bak" added.
std::string BackupPathFor(const std::string& settingsPath);

// The directory part of a path ("." when it has none).
std::string DirectoryOf(const std::string& path);

// True when path names an existing directory.
bool DirectoryExists(const std::string& path);

// Creates the directory of the settings file and its missing parents; throws SettingsError naming the
// directory and the system's reason when it cannot.
void CreateSettingsDirectory(const std::string& directory);

}  // namespace quorvane
